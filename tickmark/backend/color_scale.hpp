#pragma once
// Colour by value: a norm turns data values into positions from 0 to 1, a colour map turns
// positions into colours, and a ColorScale holds both with the colours of values the map does not
// cover.
//
//   tickmark::ColorScale scale{.Map = tickmark::RdBu(),
//                              .Norm = {.Kind = tickmark::NormKind::TwoSlope, .Center = 0}};
//   const tickmark::ColorScale resolved = scale.Resolved(returns, tickmark::Viridis());
//   resolved.ColorOf(-0.02);   // a red; 0 is the map's middle, white
//
// A norm whose Min and Max are both 0 takes them from the data it is resolved with.

#include <optional>
#include <span>
#include <string>

#include "tickmark/backend/color_map.hpp"
#include "tickmark/error.hpp"

namespace tickmark {

// How a norm spaces values between its bounds.
enum class NormKind {
  Linear = 0,  // (v - Min) / (Max - Min)
  Log = 1,     // the same on log10 of the values and bounds; values must be positive
  // Min to Center onto 0 to 0.5 and Center to Max onto 0.5 to 1, each linearly: a diverging map's
  // middle colour stays at Center (0 for returns) however lopsided the data.
  TwoSlope = 2,
};

// A normalisation of data values onto colour map positions.
struct ColorNorm {
  // How values map to [0, 1] before the colour map.
  NormKind Kind = NormKind::Linear;
  // The values at positions 0 and 1; both 0 means "from the data" (the smallest and largest
  // finite values; positive ones for Log; for TwoSlope widened to include Center).
  double Min = 0;
  double Max = 0;
  // The value at position 0.5 of a TwoSlope norm.
  double Center = 0;

  // The position of v: below 0 under Min, above 1 over Max, NaN for NaN (and for values at or
  // below 0 on a Log norm). A norm whose Min equals Max puts every finite value at 0.
  [[nodiscard]] double Normalize(double v) const noexcept;
  // The value at position t, the inverse of Normalize (for the colour bar's strip).
  [[nodiscard]] double Value(double t) const noexcept;
};

// A colour map with its norm and the colours of values it does not map.
struct ColorScale {
  // Empty means the chart's default: Viridis(), or Cividis() under the publication preset.
  ColorMap Map{};
  ColorNorm Norm{};
  // NaN values, and values at or below 0 on a Log norm: transparent (nothing drawn) unless set.
  Color NaNColor{};
  // Values below Min and above Max: the map's first and last colours unless set.
  Color UnderColor{};
  Color OverColor{};

  // This scale with an empty Map replaced by fallback and the norm's bounds, when both are 0,
  // taken from values (see ColorNorm). A norm without a usable value in values gets 0 to 1.
  [[nodiscard]] ColorScale Resolved(std::span<const double> values, const ColorMap& fallback) const;
  // The colour of v under a resolved scale.
  [[nodiscard]] Color ColorOf(double v) const noexcept;
  // The first problem with values for this scale (the message names the values as what, "color
  // value" say, and where holds the index): no finite value at all, a Log norm's value at or
  // below 0, or bounds that are not finite or out of order.
  [[nodiscard]] std::optional<Error> Check(std::span<const double> values,
                                           const std::string& what) const;
};

}  // namespace tickmark
