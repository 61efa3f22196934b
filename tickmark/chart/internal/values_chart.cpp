/*
 * Rejects non-finite values by throwing, and draws the title by laying the caller's style over
 * defaults whose font size follows the image's smaller side.
 */
#include "tickmark/chart/internal/values_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "absl/strings/str_format.h"
#include "tickmark/error.hpp"
#include "tickmark/series/draw.hpp"

namespace tickmark::internal {

void CheckFiniteValues(const Values& values, std::string_view kind) {
  // An empty list passes, and the scan stops at the first bad value, so later ones go unreported.
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i].Value)) {
      // The message carries the full zero-based index, while ValueIndex is an int and is capped.
      throw Error(absl::StrFormat("%s value %d is not a finite number",
                                  absl::string_view(kind.data(), kind.size()), i),
                  {.SeriesName = values[i].Label,
                   .SeriesIndex = -1,
                   .ValueIndex =
                       static_cast<int>(std::min<std::size_t>(i, std::numeric_limits<int>::max())),
                   .SeriesError = {},
                   .PanelIndex = -1});
    }
  }
}

double TitleFontSize(std::int64_t minSide) noexcept {
  // Tested from the largest down, so the first match wins: an 800 by 600 image has minSide 600,
  // fails 2048 and 1024, and gets 18.
  if (minSide >= 2048) return 48;
  if (minSide >= 1024) return 24;
  if (minSide >= 512) return 18;
  if (minSide >= 256) return 12;
  return 10;
}

int PaletteIndex(std::size_t i) noexcept {
  // The cap is applied while still unsigned, so the narrowing cast cannot overflow.
  return static_cast<int>(std::min<std::size_t>(i, std::numeric_limits<int>::max()));
}

void DrawValuesChartTitle(const RenderContext& context, const std::string& title,
                          const Style& titleStyle, const tickmark::Box& box) {
  if (title.empty() || !titleStyle.Show) return;
  const double size = TitleFontSize(std::min(context.Width, context.Height));
  Draw::TextWithin(context.R, title, box,
                   titleStyle.InheritFrom(TitleDefaults(context.Palette, context.Font, size)));
}

Style TitleDefaults(const ColorPalette& palette, std::shared_ptr<const TrueTypeFont> font,
                    double fontSize) {
  // The font was taken by value, so moving it here avoids another reference count change.
  return {.FontSize = fontSize,
          .FontColor = palette.TextColor(),
          .Font = std::move(font),
          .TextHorizontalAlign = TextHorizontalAlignCenter,
          .TextVerticalAlign = TextVerticalAlignTop,
          .TextWrap = TextWrapWord};
}

}  // namespace tickmark::internal
