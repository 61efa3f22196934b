#pragma once
// What the charts of labelled values (bar and pie) share: the input check, the title and the
// palette index. Internal to the library.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/internal/render_frame.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::internal {

// Throws Error("<kind> value <index> is not a finite number") for the first NaN or infinite Value.
void CheckFiniteValues(const Values& values, std::string_view kind);

// The title size in points for a chart whose smaller side is minSide: 48 from 2048 pixels, 24 from
// 1024, 18 from 512, 12 from 256, else 10.
[[nodiscard]] double TitleFontSize(std::int64_t minSide) noexcept;

// The palette index of the value at position i, capped at the largest int (colours repeat long
// before that).
[[nodiscard]] int PaletteIndex(std::size_t i) noexcept;

// Draws a bar or pie chart's title, when it is not empty and titleStyle.Show, wrapped inside box
// with titleStyle over TitleDefaults (the size from the image's smaller side).
void DrawValuesChartTitle(const RenderContext& context, const std::string& title,
                          const Style& titleStyle, const tickmark::Box& box);

// The title's defaults: the palette's text colour, font and size, centred at the top, wrapped at
// word boundaries.
[[nodiscard]] Style TitleDefaults(const ColorPalette& palette,
                                  std::shared_ptr<const TrueTypeFont> font, double fontSize);

}  // namespace tickmark::internal
