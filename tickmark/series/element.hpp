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
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark {

class Series;

// A pixel position in the image (origin top left, y down).
struct ImagePoint {
  std::int64_t X = 0;  // the column
  std::int64_t Y = 0;  // the row
};

// How a line chart's preset asks Legend(chart), a legend without options of its own, to be drawn.
enum class LegendRule {
  Fixed,            // the plain legend at the canvas' top left, taking no room
  KeepClearOfData,  // placed at LegendBestOrOutside: the first inside corner that hides no data
                    // point, else right of the plot, which is laid out again with room for it
};

// What the chart being rendered tells each of its elements. Valid only during the call.
struct ElementContext {
  Box CanvasBox{};   // the final plotting area
  Style Defaults{};  // the chart's element defaults: a style carrying the font in use
  // The line chart's series, in order (empty pointers included); empty for bar and pie charts.
  std::span<const std::shared_ptr<tickmark::Series>> Series{};
  // The default style of the series at a position in Series: the palette's series colour, the
  // font in use. Empty for bar and pie charts.
  std::function<Style(int index)> SeriesDefaults{};
  // The chart's area inside its background padding, within the image: the canvas plus the space
  // its axes and the elements' reservations (Renderable::Reserved) take. Elements placed outside
  // the canvas stay inside it.
  Box ChartBox{};
  // Where the chart draws the value (x, y) of the series at a position in Series, or nothing when
  // the series is on no drawn axis. Empty for bar and pie charts, and while reservations are
  // measured (the canvas is not known yet).
  std::function<std::optional<ImagePoint>(int index, double x, double y)> ToPixels{};
  // How the chart's preset asks a legend made without options of its own (Legend(chart)) to be
  // drawn. Fixed for bar and pie charts.
  LegendRule Legend = LegendRule::Fixed;
  // The area the line chart laid its canvas, axes and their labels out in: ChartBox less every
  // element's reservation. An element placed beside the plot starts at its edge, so elements
  // reserving the same side do not overlap (the legend outside sits at ChartBox's edge). ChartBox
  // for bar and pie charts and while reservations are first measured.
  Box PlotArea{};
};

// An extra chart element: a callable taking (Renderer&, const ElementContext&), or one taking
// (Renderer&, const Box& canvasBox, const Style& defaults) for elements that need no more. An
// element keeps nothing of the render; a default-constructed one is skipped.
//
// An element drawn outside the canvas also gives a reservation: a callable taking (Renderer&,
// const ElementContext&) and returning a Box whose Top, Left, Right and Bottom are the pixels to
// keep free along each side of the chart box. The line chart shrinks the area its canvas and axes
// are laid out in by every element's reservation before laying them out. It then asks again with
// the laid-out canvas and ToPixels, and when the reservations have changed (an element that keeps
// clear of the data moves outside), lays the chart out once more with those.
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

  // An element drawn with the whole context that keeps the space reserve returns free.
  template <class F, class R>
  requires std::invocable<const F&, Renderer&, const ElementContext&> &&
      std::is_invocable_r_v<Box, const R&, Renderer&, const ElementContext&>
      Renderable(F draw, R reserve) : draw_(std::move(draw)), reserve_(std::move(reserve)) {}

  // False for a default-constructed element (or one made from an empty function).
  explicit operator bool() const noexcept { return static_cast<bool>(draw_); }
  // Draws the element; must not be called when empty.
  void operator()(Renderer& r, const ElementContext& context) const { draw_(r, context); }
  // Whether the element reserves space outside the canvas.
  [[nodiscard]] bool Reserves() const noexcept { return static_cast<bool>(reserve_); }
  // The space to keep free along each side of context.ChartBox; the zero box when the element
  // reserves none. First asked with context.CanvasBox the chart box and ToPixels empty, then (line
  // charts) with the laid-out canvas and ToPixels.
  [[nodiscard]] Box Reserved(Renderer& r, const ElementContext& context) const {
    return reserve_ ? reserve_(r, context) : Box{};
  }

 private:
  std::function<void(Renderer&, const ElementContext&)> draw_{};
  std::function<Box(Renderer&, const ElementContext&)> reserve_{};
};

}  // namespace tickmark
