/*
 * Supplies the steps a render shares across chart kinds: making a renderer of the right size,
 * building the context that elements draw with, taking their reserved space off the layout bounds,
 * and drawing them. Sizes are checked when the renderer is made, and the later steps rely on the
 * image sides being positive.
 */
#include "tickmark/chart/internal/render_frame.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tickmark/backend/internal/scaled_renderer.hpp"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {

std::unique_ptr<Renderer> NewChartRenderer(const RendererProvider& rp, std::int64_t width,
                                           std::int64_t height) {
  if (width <= 0 || height <= 0) throw Error("chart width and height must be positive");
  constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max();
  if (width > kMaxSide || height > kMaxSide) {
    throw Error("chart width and height must be at most 2147483647");
  }
  // The checks above keep both casts within int. An empty provider gives null and so ends in the
  // same error as one that returns null.
  std::unique_ptr<Renderer> r =
      rp ? rp(static_cast<int>(width), static_cast<int>(height)) : nullptr;
  if (!r) throw Error("renderer provider returned no renderer");
  return r;
}

std::unique_ptr<Renderer> NewScaledChartRenderer(const RendererProvider& rp, std::int64_t width,
                                                 std::int64_t height, double scale) {
  if (scale == 1) return NewChartRenderer(rp, width, height);
  if (!std::isfinite(scale) || scale <= 0) throw Error("chart scale must be finite and positive");
  // Checked before scaling, because the minimum of 1 below would turn a zero or negative side into
  // a valid one.
  if (width <= 0 || height <= 0) throw Error("chart width and height must be positive");
  // At scale 1.5 a side of 101 gives 151.5, rounded to 152; at scale 0.1 a side of 3 rounds to 0
  // and is raised to 1. A scaled side past the int range is refused by NewChartRenderer.
  const auto scaled = [scale](std::int64_t side) {
    return std::max<std::int64_t>(1,
                                  util::TruncInt64(std::round(static_cast<double>(side) * scale)));
  };
  return std::make_unique<ScaledRenderer>(NewChartRenderer(rp, scaled(width), scaled(height)),
                                          scale);
}

std::shared_ptr<const TrueTypeFont> FontInUse(const std::shared_ptr<const TrueTypeFont>& font) {
  return font ? font : GetDefaultFont();
}

Style BackgroundDefaults(const ColorPalette& palette) {
  return {.StrokeColor = palette.BackgroundStrokeColor(), .FillColor = palette.BackgroundColor()};
}

ElementContext BaseElementContext(const RenderContext& context, const Box& canvasBox,
                                  const Box& chartBox) {
  const Box image{0, 0, context.Width, context.Height, true};
  // Box lists top, left, right, bottom. In an 800 pixel wide image, a chart box from -5 to 820
  // becomes 0 to 800. std::clamp needs its low bound no greater than its high one, which positive
  // image sides ensure.
  const Box inImage{std::clamp(chartBox.Top, image.Top, image.Bottom),
                    std::clamp(chartBox.Left, image.Left, image.Right),
                    std::clamp(chartBox.Right, image.Left, image.Right),
                    std::clamp(chartBox.Bottom, image.Top, image.Bottom), true};
  return {.CanvasBox = canvasBox,
          .Defaults = {.Font = context.Font},
          .ChartBox = inImage,
          .PlotArea = inImage};
}

Box ElementsReservedBounds(const std::vector<Renderable>& elements, Renderer& r,
                           const ElementContext& context, const Box& bounds) {
  Box reduced = bounds;
  for (const auto& element : elements) {
    if (!element || !element.Reserves()) continue;
    // Each element is asked with the same context, not with the bounds already reduced, so
    // reservations add up: 20 and 30 at the top move it down by 50. A negative reservation counts
    // as 0 and cannot widen the bounds.
    const Box reserved = element.Reserved(r, context);
    r.ResetStyle();
    reduced.Top = (Pixels{reduced.Top} + std::max<std::int64_t>(0, reserved.Top)).Value();
    reduced.Left = (Pixels{reduced.Left} + std::max<std::int64_t>(0, reserved.Left)).Value();
    reduced.Right = (Pixels{reduced.Right} - std::max<std::int64_t>(0, reserved.Right)).Value();
    reduced.Bottom = (Pixels{reduced.Bottom} - std::max<std::int64_t>(0, reserved.Bottom)).Value();
  }
  return reduced;
}

void DrawElements(const std::vector<Renderable>& elements, Renderer& r,
                  const ElementContext& context) {
  for (const auto& element : elements) {
    if (element) element(r, context);
  }
}

void SaveAndThrow(Renderer& r, std::ostream& w, const Error& err) {
  try {
    // Only an Error from Save is dropped, so that err stays the one reported; an exception of
    // another type, such as std::bad_alloc, leaves here in place of err.
    r.Save(w);
  } catch (const Error&) {
  }
  throw err;
}

}  // namespace tickmark::internal
