#pragma once
// The layout and drawing of the rules a preset may ask for (settings.hpp): the wrapped title and
// the room under it, a y axis name beside its labels, bar labels on shared baselines. Internal to
// the library.

#include <cstdint>
#include <string>
#include <vector>

#include "tickmark/axis/yaxis.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// The grid lines the publication preset draws: 1 pixel, light grey.
[[nodiscard]] Style PresetGridStyle();

// Draws axis on the given side of canvasBox; with nameOnItsSide, a name on the left reads bottom to
// top beside the labels, in the room MeasureYAxis keeps for it (the plain drawing turns it the
// other way, over the labels).
void RenderYAxis(const YAxis& axis, bool nameOnItsSide, Renderer& r, const Box& canvasBox,
                 const Range& range, const Style& defaults, const std::vector<Tick>& ticks,
                 YAxisType side);

// The height of the tallest line of the labels wrapped to width with style: bar labels on shared
// baselines all hang their lines from baselines this far apart, so that they share one baseline.
[[nodiscard]] std::int64_t TallestLabelLine(Renderer& r, const Values& bars, std::int64_t width,
                                            const Style& style);

// Draws text wrapped inside box like Draw::TextWithin with the top alignment, except that line k's
// baseline is (k + 1) lineHeight plus k line spacings below the box top, whatever its glyphs.
void TextOnBaselines(Renderer& r, const std::string& text, const Box& box, const Style& style,
                     std::int64_t lineHeight);

// bounds with its top moved below titleBottom (where the drawn title ends) plus a 10 pixel margin;
// bounds unchanged when the title is empty or hidden.
[[nodiscard]] Box BelowTitle(const Box& bounds, const std::string& title, const Style& titleStyle,
                             std::int64_t titleBottom);

// chartBox (a line or stacked chart's Box()) below title as the reserved title rule draws it:
// wrapped at words, centred in chartBox's width from the title's top padding (10 unless set), font
// size 18 unless set.
[[nodiscard]] Box BelowWrappedTitle(const RenderContext& context, const std::string& title,
                                    const Style& titleStyle, const Box& chartBox);

// Draws title that way, when it is not empty and shown.
void DrawWrappedTitle(const RenderContext& context, const std::string& title,
                      const Style& titleStyle, const Box& chartBox);

// The bottom of a bar or pie chart's wrapped title drawn inside box.
[[nodiscard]] std::int64_t ValuesChartTitleBottom(const RenderContext& context,
                                                  const std::string& title, const Style& titleStyle,
                                                  const Box& box);

}  // namespace tickmark::internal
