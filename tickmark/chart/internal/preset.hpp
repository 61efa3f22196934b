#pragma once
// The publication preset resolved into render-time records, and the room it reserves. Internal
// to the library: each chart's Render renders the resolved copy when its Preset asks for it.

#include <cstdint>
#include <string>

#include "tickmark/backend/style.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/yaxis.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// The grid lines the preset draws: 1 pixel, light grey.
[[nodiscard]] Style PresetGridStyle();

// c with every zero field the preset covers filled in (see preset.hpp). Shares c's series, ranges,
// fonts and elements; candle series are replaced by copies that colour by direction.
[[nodiscard]] Chart WithPublicationDefaults(const Chart& c);
[[nodiscard]] BarChart WithPublicationDefaults(const BarChart& c);
[[nodiscard]] PieChart WithPublicationDefaults(const PieChart& c);

// The side of the canvas a line chart draws the y axis of the given slot on: the primary axis on
// the right and the secondary on the left by default, swapped by the preset.
[[nodiscard]] YAxisType YAxisSide(const Chart& c, YAxisType slot) noexcept;

// bounds with its top moved below a title drawn from titleTop (the text's top) down by height,
// plus a margin; bounds unchanged when the title is empty or hidden.
[[nodiscard]] Box BelowTitle(const Box& bounds, const std::string& title, const Style& titleStyle,
                             std::int64_t titleBottom);

// The bottom of a line chart's title: its top padding plus its measured height.
[[nodiscard]] std::int64_t LineChartTitleBottom(const RenderContext& context, const Chart& c,
                                                std::int64_t titleTop, double fontSize);

// The bottom of a bar or pie chart's wrapped title drawn inside box.
[[nodiscard]] std::int64_t ValuesChartTitleBottom(const RenderContext& context,
                                                  const std::string& title, const Style& titleStyle,
                                                  const Box& box);

}  // namespace tickmark::internal
