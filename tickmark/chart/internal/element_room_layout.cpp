/*
 * Lays a line chart out in one or two passes: the elements' reservations bound the first layout,
 * whose result can change those reservations and so call for a second.
 */
#include "tickmark/chart/internal/element_room_layout.hpp"

#include <algorithm>

#include "tickmark/chart/internal/line_chart_draw.hpp"

namespace tickmark::internal {

LayoutOrError<LineChartLayout> LayOutLineChartAroundElements(const LineChartSettings& c,
                                                             const RenderContext& context,
                                                             const Box& chartBox) {
  const ElementContext reserving = LineChartSeriesElementContext(c, context, chartBox, chartBox);
  const Box bounds = ElementsReservedBounds(c.Elements, context.R, reserving, chartBox);
  auto laidOut = LayOutLineChart(c, context, bounds);
  const auto* layout = std::get_if<LineChartLayout>(&laidOut);
  // A range error returns as it is, and null elements count as reserving nothing.
  if (layout == nullptr || std::none_of(c.Elements.begin(), c.Elements.end(),
                                        [](const Renderable& e) { return e && e.Reserves(); })) {
    return laidOut;
  }
  const ElementContext placed = LineChartElementContext(c, context, *layout, chartBox);
  // Measured from the whole chartBox again, so room is not subtracted twice.
  const Box placedBounds = ElementsReservedBounds(c.Elements, context.R, placed, chartBox);
  if (placedBounds.Equals(bounds)) return laidOut;
  // Reservations are not asked for again, which ends the passes here.
  return LayOutLineChart(c, context, placedBounds);
}

}  // namespace tickmark::internal
