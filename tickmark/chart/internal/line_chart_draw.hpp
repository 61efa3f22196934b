#pragma once
// The drawing steps of a line chart, given its layout: the canvas, axes and series, the title, and
// the context its elements get. Internal to the library; a lone chart and each panel of a stacked
// chart are drawn with them.

#include <cstdint>
#include <string>

#include "tickmark/backend/style.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/series/element.hpp"

namespace tickmark::internal {

// Draws c's canvas, its shown axes with the layout's ticks, and its visible series.
void DrawLineChartBody(const LineChartSettings& c, const RenderContext& context,
                       const LineChartLayout& layout);

// The y just below title drawn at the top of the image (its top padding, 10 unless set, plus its
// height), or 0 when title is empty or titleStyle not shown. Leaves the renderer's font set.
[[nodiscard]] std::int64_t LineChartTitleBottom(const RenderContext& context,
                                                const std::string& title, const Style& titleStyle);

// Draws title centred at the top of the image (font size 18 and the palette's text colour unless
// titleStyle sets them) when not empty and titleStyle is shown.
void DrawLineChartTitle(const RenderContext& context, const std::string& title,
                        const Style& titleStyle);

// The context c's elements are asked for their reserved space with: canvas and chartBox (the
// chart's area cut to the image), the font in use, c's series and their default styles.
[[nodiscard]] ElementContext LineChartSeriesElementContext(const LineChartSettings& c,
                                                           const RenderContext& context,
                                                           const Box& canvas, const Box& chartBox);

// The context c's elements are drawn with: as LineChartSeriesElementContext for the layout's
// canvas, and ToPixels mapping a series' values through the layout's ranges.
[[nodiscard]] ElementContext LineChartElementContext(const LineChartSettings& c,
                                                     const RenderContext& context,
                                                     const LineChartLayout& layout,
                                                     const Box& chartBox);

}  // namespace tickmark::internal
