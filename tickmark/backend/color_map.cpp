#include "tickmark/backend/color_map.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/internal/color_map_tables.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark {
namespace {

std::uint8_t ToByte(double unit) {
  return static_cast<std::uint8_t>(util::Trunc<int>(std::clamp(unit, 0.0, 1.0) * 255 + 0.5));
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
  // Points of Moreland's cool-warm map at 0, 1/8, ..., 1.
  constexpr std::array<Color, 9> stops{{{59, 76, 192, 255},
                                        {98, 130, 234, 255},
                                        {141, 176, 254, 255},
                                        {184, 208, 249, 255},
                                        {221, 221, 221, 255},
                                        {245, 196, 173, 255},
                                        {244, 154, 123, 255},
                                        {222, 96, 77, 255},
                                        {180, 4, 38, 255}}};
  return InterpolatedColorMap(stops);
}

struct Named {
  std::string_view Name;
  const ColorMap& (*Get)();
};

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

const std::array<std::string_view, kNamed.size()> kNames = [] {
  std::array<std::string_view, kNamed.size()> names{};
  for (std::size_t i = 0; i < kNamed.size(); ++i)
    names[i] = kNamed[i].Name;
  return names;
}();

}  // namespace

ColorMap::ColorMap(std::vector<Color> colors) {
  if (colors.size() > kMaxColorMapSize) throw Error("color map has more than 65536 colors");
  if (!colors.empty()) colors_ = std::make_shared<const std::vector<Color>>(std::move(colors));
}

std::span<const Color> ColorMap::Colors() const noexcept {
  if (!colors_) return {};
  return {colors_->data(), colors_->size()};
}

Color ColorMap::At(double t) const noexcept {
  const std::size_t n = Size();
  if (n == 0) return {};
  if (!(t > 0)) return (*colors_)[0];
  if (t >= 1) return (*colors_)[n - 1];
  const auto i = static_cast<std::size_t>(util::Trunc<std::int64_t>(t * static_cast<double>(n)));
  return (*colors_)[std::min(i, n - 1)];
}

ColorMap ColorMap::Reversed() const {
  const std::span<const Color> c = Colors();
  return ColorMap({c.rbegin(), c.rend()});
}

bool operator==(const ColorMap& a, const ColorMap& b) noexcept {
  const std::span<const Color> x = a.Colors();
  const std::span<const Color> y = b.Colors();
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const Color& p, const Color& q) {
    return p.R == q.R && p.G == q.G && p.B == q.B && p.A == q.A;
  });
}

ColorMap InterpolatedColorMap(std::span<const Color> stops, int n) {
  if (stops.size() < 2) throw Error("an interpolated color map needs at least two stops");
  if (n < 2 || static_cast<std::size_t>(n) > ColorMap::kMaxColorMapSize) {
    throw Error("an interpolated color map has 2 to 65536 colors");
  }
  const auto lerp = [](std::uint8_t a, std::uint8_t b, double f) {
    return static_cast<std::uint8_t>(util::Trunc<int>(a + (b - a) * f + 0.5));
  };
  std::vector<Color> colors(static_cast<std::size_t>(n));
  const double segments = static_cast<double>(stops.size() - 1);
  for (int i = 0; i < n; ++i) {
    const double at = segments * i / (n - 1);
    const auto k = std::min(static_cast<std::size_t>(util::Trunc<int>(at)), stops.size() - 2);
    const double f = at - static_cast<double>(k);
    const Color& a = stops[k];
    const Color& b = stops[k + 1];
    colors[static_cast<std::size_t>(i)] = {lerp(a.R, b.R, f), lerp(a.G, b.G, f), lerp(a.B, b.B, f),
                                           lerp(a.A, b.A, f)};
  }
  return ColorMap(std::move(colors));
}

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
  const bool reversed = name.size() > 2 && name.substr(name.size() - 2) == "_r";
  const std::string_view base = reversed ? name.substr(0, name.size() - 2) : name;
  for (const Named& n : kNamed) {
    if (n.Name == base) return reversed ? n.Get().Reversed() : n.Get();
  }
  return std::nullopt;
}

std::span<const std::string_view> ColorMapNames() noexcept {
  return kNames;
}

}  // namespace tickmark
