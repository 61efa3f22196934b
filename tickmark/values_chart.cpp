/*
 * Guards inputs and builds default styles for charts of labelled values. The functions keep no
 * state and do not call one another, so the caller decides their order. Bad input is reported by
 * throwing Error, while the sizing and index helpers are noexcept and clamp or fall back instead.
 */
#include "tickmark/values_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "absl/strings/str_format.h"
#include "tickmark/error.hpp"

namespace tickmark::detail {

void CheckFiniteValues(const Values& values, std::string_view kind) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i].Value)) {
      // The reported index is zero-based, and the loop stops at the first bad value; an empty list
      // passes.
      throw Error(absl::StrFormat("%s value %d is not a finite number",
                                  absl::string_view(kind.data(), kind.size()), i));
    }
  }
}

std::unique_ptr<Renderer> NewChartRenderer(const RendererProvider& rp, std::int64_t width,
                                           std::int64_t height) {
  // Zero is refused as well as negative sides.
  if (width <= 0 || height <= 0) throw Error("chart width and height must be positive");
  constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max();
  // Must precede the casts below, which would otherwise change a side that int cannot hold.
  if (width > kMaxSide || height > kMaxSide) {
    throw Error("chart width and height must be at most 2147483647");
  }
  // Calling an empty std::function would throw std::bad_function_call, so an empty provider
  // becomes null and shares the Error below.
  std::unique_ptr<Renderer> r =
      rp ? rp(static_cast<int>(width), static_cast<int>(height)) : nullptr;
  if (!r) throw Error("renderer provider returned no renderer");
  return r;
}

double TitleFontSize(std::int64_t minSide) noexcept {
  // Tests run from largest to smallest and the first match wins: 1500 fails 2048, passes 1024 and
  // gives 24.
  if (minSide >= 2048) return 48;
  if (minSide >= 1024) return 24;
  if (minSide >= 512) return 18;
  if (minSide >= 256) return 12;
  return 10;
}

int PaletteIndex(std::size_t i) noexcept {
  // The minimum is taken in size_t, before narrowing, so a huge position cannot turn negative.
  return static_cast<int>(std::min<std::size_t>(i, std::numeric_limits<int>::max()));
}

Style BackgroundDefaults(const ColorPalette& palette) {
  return {.StrokeColor = palette.BackgroundStrokeColor(), .FillColor = palette.BackgroundColor()};
}

Style TitleDefaults(const ColorPalette& palette, std::shared_ptr<const TrueTypeFont> font,
                    double fontSize) {
  return {.FontSize = fontSize,
          .FontColor = palette.TextColor(),
          .Font = std::move(font),
          .TextHorizontalAlign = TextHorizontalAlignCenter,
          .TextVerticalAlign = TextVerticalAlignTop,
          .TextWrap = TextWrapWord};
}

void DrawElements(const std::vector<Renderable>& elements, Renderer& r,
                  const tickmark::Box& canvasBox, const Style& defaults) {
  for (const auto& element : elements) {
    // Empty entries are skipped because invoking one would throw and abandon the elements after
    // it.
    if (element) element(r, canvasBox, defaults);
  }
}

}  // namespace tickmark::detail
