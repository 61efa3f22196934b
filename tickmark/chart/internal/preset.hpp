#pragma once
// The publication preset resolved into render-time records, and the room it reserves. Internal
// to the library: each chart's Render renders the resolved copy when its Preset asks for it.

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

// The grid lines the preset draws: 1 pixel, light grey.
[[nodiscard]] Style PresetGridStyle();

// c with every zero field the preset covers filled in (see preset.hpp). Shares c's series, ranges,
// fonts and elements; candle series are replaced by copies that colour by direction.
[[nodiscard]] Chart WithPublicationDefaults(const Chart& c);
// Every panel resolved as its chart with the preset, except that a panel without a palette keeps
// none (it takes the stacked chart's, ColorBlindSafePalette unless set).
[[nodiscard]] StackedChart WithPublicationDefaults(const StackedChart& c);
[[nodiscard]] BarChart WithPublicationDefaults(const BarChart& c);
[[nodiscard]] PieChart WithPublicationDefaults(const PieChart& c);

// The side of the canvas a line chart draws the y axis of the given slot on: the primary axis on
// the right and the secondary on the left by default, swapped by the preset.
[[nodiscard]] YAxisType YAxisSide(const Chart& c, YAxisType slot) noexcept;

// Draws axis on the given side of canvasBox; with the preset, a name on the left reads bottom to
// top beside the labels, in the room MeasureYAxis keeps for it (the plain drawing turns it the
// other way, over the labels).
void RenderYAxis(const Chart& c, const YAxis& axis, Renderer& r, const Box& canvasBox,
                 const Range& range, const Style& defaults, const std::vector<Tick>& ticks,
                 YAxisType side);

// The height of the tallest line of the labels wrapped to width with style: the preset's bar
// labels all hang their lines from baselines this far apart, so that they share one baseline.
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

// chartBox (a line or stacked chart's Box()) below title as the preset draws it: wrapped at words,
// centred in chartBox's width from the title's top padding (10 unless set), font size 18 unless
// set.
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
