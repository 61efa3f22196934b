#pragma once
// The layout of a stacked chart as values: each panel's chart with the shared x range, and its
// line-chart layout with the canvases aligned and the x ticks shared. Internal to the library;
// StackedChart::Render runs LayOutStackedChart through the render frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/internal/settings.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/error.hpp"

namespace tickmark::internal {

// Everything a stacked chart is drawn from, besides its record and settings.
struct StackedChartLayout {
  std::vector<LineChartSettings> Panels{};  // the panels' settings, the shared range on each x axis
  std::vector<LineChartLayout> Layouts{};   // one per panel: same canvas left and right, same x
                                            // ticks (labels only where they are drawn)
  std::vector<Box> Boxes{};                 // one per panel: the area it was laid out in, the
                                            // canvases' heights following the weights
};

// The record's own errors (no panels or too many, a negative gap, a bad weight, a panel's list
// past the record limits or its series error), or nothing.
[[nodiscard]] std::optional<Error> CheckStackedChart(const StackedChart& c);

// area cut top to bottom into one box per panel, heights in proportion to the weights (which must
// be positive and finite), gap pixels between neighbours. With around (one per panel: the room a
// box keeps around its canvas), each box is that room plus its weight's share of what the rooms
// and gaps leave, so that the canvases' heights follow the weights; rooms that leave nothing to
// share are not kept. The boxes and gaps cover area exactly when the gaps fit in it; else the
// boxes are empty (zero height) and run on below it.
[[nodiscard]] std::vector<Box> PanelBoxes(const Box& area, const std::vector<Panel>& panels,
                                          int gap, std::span<const std::int64_t> around = {});

// The range every panel shares: XRange (else a new one), its bounds the union of every panel's
// visible data when it is zero.
[[nodiscard]] std::shared_ptr<Range> SharedXRange(const StackedChart& c,
                                                  const StackedChartSettings& s);

// context with the panel's palette and font where it has its own.
[[nodiscard]] RenderContext PanelContext(const RenderContext& context,
                                         const LineChartSettings& panel);

// Gives every layout's canvas the innermost left and right edge of them all, and sets the ranges'
// domains to match (the x range, which the layouts share, from the first).
void AlignCanvases(std::vector<LineChartLayout>& layouts);

// The layout of c, or the range error that ends the render once the background is written: the
// shared x range's, else a panel's y range error prefixed "panel N: ". Sets the shared range's
// bounds and domain and the panels' y ranges'.
[[nodiscard]] LayoutOrError<StackedChartLayout> LayOutStackedChart(const StackedChart& c,
                                                                   const StackedChartSettings& s,
                                                                   const RenderContext& context);

}  // namespace tickmark::internal
