#pragma once
// The capability of series that colour their points or cells by value (ScatterSeries,
// HeatmapSeries): the colour bar reads their scale through it.

#include <optional>

#include "tickmark/backend/color_scale.hpp"

namespace tickmark {

// A series whose colours come from a colour scale.
class ColorScaleProvider {
 public:
  virtual ~ColorScaleProvider() = default;
  // The scale the series draws with, map and norm bounds resolved from its values; nothing when
  // it colours nothing by value (a scatter series without ColorValues).
  [[nodiscard]] virtual std::optional<ColorScale> GetColorScale() const = 0;
};

// The map a colour scale without one uses: Viridis().
[[nodiscard]] ColorMap DefaultColorMap();

}  // namespace tickmark
