#pragma once
// What the charts of labelled values (bar and pie) share: input checks, obtaining the renderer,
// the title size and the extra elements. Internal to the library.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tickmark/box.hpp"
#include "tickmark/colors.hpp"
#include "tickmark/renderer.hpp"
#include "tickmark/series.hpp"
#include "tickmark/style.hpp"
#include "tickmark/value.hpp"

namespace tickmark::detail {

// Throws Error("<kind> value <index> is not a finite number") for the first NaN or infinite Value.
void CheckFiniteValues(const Values& values, std::string_view kind);

// The renderer rp makes for an image of width by height pixels. Throws Error when a side is
// negative or beyond the int range (rp takes ints), when rp is empty or returns null, or rp's own
// error.
[[nodiscard]] std::unique_ptr<Renderer> NewChartRenderer(const RendererProvider& rp,
                                                         std::int64_t width, std::int64_t height);

// The title size in points for a chart whose smaller side is minSide: 48 from 2048 pixels, 24 from
// 1024, 18 from 512, 12 from 256, else 10.
[[nodiscard]] double TitleFontSize(std::int64_t minSide) noexcept;

// The palette index of the value at position i, capped at the largest int (colours repeat long
// before that).
[[nodiscard]] int PaletteIndex(std::size_t i) noexcept;

// The background's defaults: the palette's background fill and stroke colours, no stroke width.
[[nodiscard]] Style BackgroundDefaults(const ColorPalette& palette);

// The title's defaults: the palette's text colour, font and size, centred at the top, wrapped at
// word boundaries.
[[nodiscard]] Style TitleDefaults(const ColorPalette& palette,
                                  std::shared_ptr<const TrueTypeFont> font, double fontSize);

// Calls each non-empty element with (r, canvasBox, defaults), in order.
void DrawElements(const std::vector<Renderable>& elements, Renderer& r,
                  const tickmark::Box& canvasBox, const Style& defaults);

}  // namespace tickmark::detail
