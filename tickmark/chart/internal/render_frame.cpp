#include "tickmark/chart/internal/render_frame.hpp"

#include <limits>

namespace tickmark::internal {

std::unique_ptr<Renderer> NewChartRenderer(const RendererProvider& rp, std::int64_t width,
                                           std::int64_t height) {
  if (width <= 0 || height <= 0) throw Error("chart width and height must be positive");
  constexpr std::int64_t kMaxSide = std::numeric_limits<int>::max();
  if (width > kMaxSide || height > kMaxSide) {
    throw Error("chart width and height must be at most 2147483647");
  }
  std::unique_ptr<Renderer> r =
      rp ? rp(static_cast<int>(width), static_cast<int>(height)) : nullptr;
  if (!r) throw Error("renderer provider returned no renderer");
  return r;
}

std::shared_ptr<const TrueTypeFont> FontInUse(const std::shared_ptr<const TrueTypeFont>& font) {
  return font ? font : GetDefaultFont();
}

Style BackgroundDefaults(const ColorPalette& palette) {
  return {.StrokeColor = palette.BackgroundStrokeColor(), .FillColor = palette.BackgroundColor()};
}

ElementContext BaseElementContext(const RenderContext& context, const Box& canvasBox) {
  return {.CanvasBox = canvasBox, .Defaults = {.Font = context.Font}};
}

void DrawElements(const std::vector<Renderable>& elements, Renderer& r,
                  const ElementContext& context) {
  for (const auto& element : elements) {
    if (element) element(r, context);
  }
}

void SaveAndThrow(Renderer& r, std::ostream& w, const Error& err) {
  try {
    r.Save(w);
  } catch (const Error&) {
  }
  throw err;
}

}  // namespace tickmark::internal
