#pragma once
// Extra chart elements (Chart::Elements, BarChart::Elements, PieChart::Elements): drawn after the
// chart's body, with what the render in progress tells them.
//
//   chart.Elements.push_back(tickmark::Legend(chart));
//   chart.Elements.push_back([](tickmark::Renderer& r, const tickmark::Box& canvas,
//                               const tickmark::Style& defaults) { /* draw over the canvas */ });
//   chart.Elements.push_back([](tickmark::Renderer& r, const tickmark::ElementContext& c) {
//     /* c.Series, c.SeriesDefaults(i): the series being drawn and their default styles */
//   });

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark {

class Series;

// What the chart being rendered tells each of its elements. Valid only during the call.
struct ElementContext {
  Box CanvasBox{};   // the final plotting area
  Style Defaults{};  // the chart's element defaults: a style carrying the font in use
  // The line chart's series, in order (empty pointers included); empty for bar and pie charts.
  std::span<const std::shared_ptr<tickmark::Series>> Series{};
  // The default style of the series at a position in Series: the palette's series colour, the
  // font in use. Empty for bar and pie charts.
  std::function<Style(int index)> SeriesDefaults{};
};

// An extra chart element: a callable taking (Renderer&, const ElementContext&), or one taking
// (Renderer&, const Box& canvasBox, const Style& defaults) for elements that need no more. An
// element keeps nothing of the render; a default-constructed one is skipped.
class Renderable {
 public:
  Renderable() = default;
  // An element drawn with the whole context.
  template <class F>
  requires std::invocable<const F&, Renderer&, const ElementContext&> Renderable(F draw)
      : draw_(std::move(draw)) {}  // NOLINT: implicit, as elements are lambdas
  // An element drawn with the canvas box and the element defaults.
  template <class F>
  requires std::invocable<const F&, Renderer&, const Box&, const Style&> &&
      (!std::invocable<const F&, Renderer&, const ElementContext&>)
          Renderable(F draw)  // NOLINT: implicit, as elements are lambdas
  {
    if constexpr (std::is_same_v<F, std::function<void(Renderer&, const Box&, const Style&)>>) {
      if (!draw) return;  // an empty function stays an empty element
    }
    draw_ = [draw = std::move(draw)](Renderer& r, const ElementContext& c) {
      draw(r, c.CanvasBox, c.Defaults);
    };
  }

  // False for a default-constructed element (or one made from an empty function).
  explicit operator bool() const noexcept { return static_cast<bool>(draw_); }
  // Draws the element; must not be called when empty.
  void operator()(Renderer& r, const ElementContext& context) const { draw_(r, context); }

 private:
  std::function<void(Renderer&, const ElementContext&)> draw_{};
};

}  // namespace tickmark
