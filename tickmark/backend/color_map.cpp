/*
 * Builds colour maps, looks them up by name and picks colours from them by position. Tables and
 * stop lists are turned into a vector of byte colours, which a ColorMap holds as shared,
 * unchanging data. The named maps sit behind one table of names and getter functions: the
 * functions such as Viridis reach it by position and ColorMapNamed by searching it. A map is built
 * only when its getter is first called.
 */
#include "tickmark/backend/color_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/internal/color_map_tables.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark {
namespace {

// Rounds to the nearest byte by adding a half before truncating: 0.5 gives 127.5 + 0.5 = 128. The
// clamp keeps the result within 0 to 255, so the cast cannot wrap.
std::uint8_t ToByte(double unit) {
  return static_cast<std::uint8_t>(util::Trunc<int>(std::clamp(unit, 0.0, 1.0) * 255 + 0.5));
}

// Where entry i of n colours falls among evenly spaced stops: the stop before it and the fraction
// of the way to the next.
struct StopPlace {
  std::size_t Index = 0;
  double Fraction = 0;
};

// Needs n and stops of at least 2: n - 1 is a divisor, and stops - 2 would wrap below zero. For
// entry 17 of 256 over 11 stops, at is 10 * 17 / 255 = 0.667, so Index is 0 and Fraction 0.667.
StopPlace PlaceOf(std::size_t i, std::size_t n, std::size_t stops) {
  const double at =
      static_cast<double>(stops - 1) * static_cast<double>(i) / static_cast<double>(n - 1);
  // The last entry falls exactly on the last stop. Holding k at stops - 2 gives it a Fraction of 1
  // there, so callers may always read Index + 1.
  const auto k = std::min(static_cast<std::size_t>(util::Trunc<int>(at)), stops - 2);
  return {k, at - static_cast<double>(k)};
}

ColorMap FromTable(const std::array<internal::UnitRGB, 256>& table) {
  std::vector<Color> colors;
  colors.reserve(table.size());
  for (const auto& c : table)
    colors.push_back({ToByte(c.R), ToByte(c.G), ToByte(c.B), 255});
  return ColorMap(std::move(colors));
}

// Each named map is built once, on first use, and shared by every copy.
template <auto Build>
const ColorMap& Once() {
  // Each Build is a separate instantiation with its own static. The language makes its
  // initialisation safe when threads race, and the returned reference stays valid until static
  // objects are destroyed at exit.
  static const ColorMap map = Build();
  return map;
}

ColorMap BuildRdBu() {
  // ColorBrewer RdBu, 11 classes.
  constexpr std::array<Color, 11> stops{{{103, 0, 31, 255},
                                         {178, 24, 43, 255},
                                         {214, 96, 77, 255},
                                         {244, 165, 130, 255},
                                         {253, 219, 199, 255},
                                         {247, 247, 247, 255},
                                         {209, 229, 240, 255},
                                         {146, 197, 222, 255},
                                         {67, 147, 195, 255},
                                         {33, 102, 172, 255},
                                         {5, 48, 97, 255}}};
  return InterpolatedColorMap(stops);
}

ColorMap BuildCoolwarm() {
  // Interpolated between the published points as unit fractions, then rounded, so each entry is
  // the nearest byte of the map's exact colour.
  const std::span<const internal::UnitRGB> points = internal::kCoolwarmPoints;
  std::vector<Color> colors(256);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const StopPlace at = PlaceOf(i, colors.size(), points.size());
    const internal::UnitRGB& a = points[at.Index];
    const internal::UnitRGB& b = points[at.Index + 1];
    // Works on fractions and rounds once, at the end; rounding the points to bytes first could
    // shift an entry by one.
    const auto lerp = [&](double x, double y) { return ToByte(x + (y - x) * at.Fraction); };
    colors[i] = {lerp(a.R, b.R), lerp(a.G, b.G), lerp(a.B, b.B), 255};
  }
  return ColorMap(std::move(colors));
}

// Holds a function rather than a map, so filling the table builds no maps.
struct Named {
  std::string_view Name;
  const ColorMap& (*Get)();
};

// The order matters: Viridis to Qualitative below index this table by number, so a row that moves
// must have its index changed there too.
const std::array<Named, 8> kNamed{{
    {"viridis", Once<[] { return FromTable(internal::kViridisTable); }>},
    {"cividis", Once<[] { return FromTable(internal::kCividisTable); }>},
    {"magma", Once<[] { return FromTable(internal::kMagmaTable); }>},
    {"inferno", Once<[] { return FromTable(internal::kInfernoTable); }>},
    {"plasma", Once<[] { return FromTable(internal::kPlasmaTable); }>},
    {"RdBu", Once<BuildRdBu>},
    {"coolwarm", Once<BuildCoolwarm>},
    {"qualitative", Once<[] {
       return ColorMap({ColorBlindSafeColors.begin(), ColorBlindSafeColors.end()});
     }>},
}};

// Must stay below kNamed, because objects at namespace scope in one source file are initialised in
// order of definition.
const std::array<std::string_view, kNamed.size()> kNames = [] {
  std::array<std::string_view, kNamed.size()> names{};
  for (std::size_t i = 0; i < kNamed.size(); ++i)
    names[i] = kNamed[i].Name;
  return names;
}();

}  // namespace

// An empty list leaves colors_ null, exactly like a default constructed map, so a non-null colors_
// always has at least one entry.
ColorMap::ColorMap(std::vector<Color> colors) {
  if (colors.size() > kMaxColorMapSize) throw Error("color map has more than 65536 colors");
  if (!colors.empty()) colors_ = std::make_shared<const std::vector<Color>>(std::move(colors));
}

// The span points into the shared vector and is valid only while some copy of the map still holds
// it.
std::span<const Color> ColorMap::Colors() const noexcept {
  if (!colors_) return {};
  return {colors_->data(), colors_->size()};
}

Color ColorMap::At(double t) const noexcept {
  const std::size_t n = Size();
  if (n == 0) return {};
  // Written as a negated comparison so that NaN, for which every ordering test is false, takes the
  // first entry too and never reaches the conversion to an integer.
  if (!(t > 0)) return (*colors_)[0];
  if (t >= 1) return (*colors_)[n - 1];
  // Here t lies strictly between 0 and 1. With 4 colours, 0.2499 gives 0.9996 and entry 0, while
  // 0.25 gives entry 1.
  const auto i = static_cast<std::size_t>(util::Trunc<std::int64_t>(t * static_cast<double>(n)));
  return (*colors_)[std::min(i, n - 1)];
}

// Copies the colours into a new list, so the result shares nothing with this map. An empty map
// reverses to an empty one.
ColorMap ColorMap::Reversed() const {
  const std::span<const Color> c = Colors();
  return ColorMap({c.rbegin(), c.rend()});
}

// Compares contents, not shared pointers. The four-iterator form of equal also requires equal
// lengths, and two empty maps are equal.
bool operator==(const ColorMap& a, const ColorMap& b) noexcept {
  const std::span<const Color> x = a.Colors();
  const std::span<const Color> y = b.Colors();
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const Color& p, const Color& q) {
    return p.R == q.R && p.G == q.G && p.B == q.B && p.A == q.A;
  });
}

ColorMap InterpolatedColorMap(std::span<const Color> stops, int n) {
  if (stops.size() < 2) throw Error("an interpolated color map needs at least two stops");
  // Testing n < 2 first means a negative n is never cast to an unsigned size. Together the two
  // checks meet what PlaceOf needs.
  if (n < 2 || static_cast<std::size_t>(n) > ColorMap::kMaxColorMapSize) {
    throw Error("an interpolated color map has 2 to 65536 colors");
  }
  // The bytes are promoted to int, so b - a may be negative for a falling channel. The result lies
  // between a and b, so no clamp is needed.
  const auto lerp = [](std::uint8_t a, std::uint8_t b, double f) {
    return static_cast<std::uint8_t>(util::Trunc<int>(a + (b - a) * f + 0.5));
  };
  std::vector<Color> colors(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const StopPlace at = PlaceOf(i, colors.size(), stops.size());
    const double f = at.Fraction;
    const Color& a = stops[at.Index];
    const Color& b = stops[at.Index + 1];
    colors[i] = {lerp(a.R, b.R, f), lerp(a.G, b.G, f), lerp(a.B, b.B, f), lerp(a.A, b.A, f)};
  }
  return ColorMap(std::move(colors));
}

// Returns a copy that shares the cached colours, as do the functions below.
ColorMap Viridis() {
  return kNamed[0].Get();
}
ColorMap Cividis() {
  return kNamed[1].Get();
}
ColorMap Magma() {
  return kNamed[2].Get();
}
ColorMap Inferno() {
  return kNamed[3].Get();
}
ColorMap Plasma() {
  return kNamed[4].Get();
}
ColorMap RdBu() {
  return kNamed[5].Get();
}
ColorMap Coolwarm() {
  return kNamed[6].Get();
}
ColorMap Qualitative() {
  return kNamed[7].Get();
}

std::optional<ColorMap> ColorMapNamed(std::string_view name) {
  // The size test keeps a bare "_r" from being read as an empty name reversed. Only one suffix is
  // removed, so "viridis_r_r" looks for "viridis_r" and finds nothing.
  const bool reversed = name.size() > 2 && name.substr(name.size() - 2) == "_r";
  const std::string_view base = reversed ? name.substr(0, name.size() - 2) : name;
  for (const Named& n : kNamed) {
    // Reversed maps are not cached: each "_r" lookup builds a new list.
    if (n.Name == base) return reversed ? n.Get().Reversed() : n.Get();
  }
  return std::nullopt;
}

std::span<const std::string_view> ColorMapNames() noexcept {
  return kNames;
}

}  // namespace tickmark
