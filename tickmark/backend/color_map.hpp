#pragma once
// Colour maps: lists of colours that a position from 0 to 1 picks from, and the named maps that
// come with the library.
//
//   const tickmark::ColorMap map = tickmark::Viridis();
//   map.At(0);     // 440154, the first entry
//   map.At(0.5);   // 21918c, entry 128
//   map.At(1);     // fde725, the last entry
//   tickmark::ColorMapNamed("cividis_r");   // a named map, "_r" reversed; nothing when unknown
//
// Positions usually come from a colour norm (color_scale.hpp), which turns data values into them.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tickmark/drawing/color.hpp"

namespace tickmark {

using drawing::Color;

// A colour map of N colours: position t picks entry floor(t * N), t = 1 the last. A default
// constructed map is empty, which records read as "the chart's default map". Copies share the
// colours, so a map is cheap to copy.
//
// Guarantees: at most kMaxColorMapSize entries (a map is a lookup table, not an image).
class ColorMap {
 public:
  // The largest number of entries a map holds.
  static constexpr std::size_t kMaxColorMapSize = 65536;

  ColorMap() = default;
  // A map of the given colours, in order. Throws Error "color map has more than 65536 colors" for
  // a longer list.
  explicit ColorMap(std::vector<Color> colors);

  // Whether the map has no colours.
  [[nodiscard]] bool Empty() const noexcept { return Size() == 0; }
  // The number of colours.
  [[nodiscard]] std::size_t Size() const noexcept { return colors_ ? colors_->size() : 0; }
  // The colours, in order.
  [[nodiscard]] std::span<const Color> Colors() const noexcept;
  // The colour at t: entry floor(t * Size()) clamped to the first and last entries (t below 0
  // gives the first, t of 1 or more the last, NaN the first). The zero colour for an empty map.
  [[nodiscard]] Color At(double t) const noexcept;
  // The same colours, last first.
  [[nodiscard]] ColorMap Reversed() const;

  friend bool operator==(const ColorMap& a, const ColorMap& b) noexcept;

 private:
  std::shared_ptr<const std::vector<Color>> colors_{};
};

// A map of n colours (2 to kMaxColorMapSize) running through stops at even spacing, each channel
// (alpha too) interpolated linearly and rounded. Throws Error when stops has fewer than two
// colours or n is out of range.
[[nodiscard]] ColorMap InterpolatedColorMap(std::span<const Color> stops, int n = 256);

// The perceptually uniform maps, 256 entries each from their published tables (each channel
// rounded to the nearest of 0..255): dark blue through green to yellow (viridis, the library's
// default), blue through grey to yellow for readers with colour vision deficiency (cividis), and
// black through purple and red to light yellow (magma, inferno, plasma).
[[nodiscard]] ColorMap Viridis();
// cividis, from its published 256-entry table.
[[nodiscard]] ColorMap Cividis();
// magma, from its published 256-entry table.
[[nodiscard]] ColorMap Magma();
// inferno, from its published 256-entry table.
[[nodiscard]] ColorMap Inferno();
// plasma, from its published 256-entry table.
[[nodiscard]] ColorMap Plasma();
// Diverging maps of 256 entries for values around a centre (returns, correlations): red through
// white to blue from the ColorBrewer RdBu scheme (Cynthia A. Brewer), and blue through light grey
// to red through the 33 published points of Kenneth Moreland's cool-warm map ("Diverging Color
// Maps for Scientific Visualization", 2009). Both equal matplotlib's maps of those names.
[[nodiscard]] ColorMap RdBu();
// coolwarm, interpolated between the 33 published points of the cool-warm map.
[[nodiscard]] ColorMap Coolwarm();
// A qualitative map of eight distinct colours for categories: ColorBlindSafeColors.
[[nodiscard]] ColorMap Qualitative();

// The map of a name: "viridis", "cividis", "magma", "inferno", "plasma", "RdBu", "coolwarm",
// "qualitative", each also with "_r" for the reversed map. Nothing for any other name.
[[nodiscard]] std::optional<ColorMap> ColorMapNamed(std::string_view name);
// The names ColorMapNamed knows, without their "_r" forms.
[[nodiscard]] std::span<const std::string_view> ColorMapNames() noexcept;

}  // namespace tickmark
