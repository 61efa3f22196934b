#pragma once
// Grid lines across the canvas at tick values, alternating major and minor.
//
//   auto lines = tickmark::GenerateGridLines(ticks, majorStyle, minorStyle);
//   lines[0].Render(*r, canvas, *xrange, /*isVertical=*/true, lines[0].Style);

#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"

namespace tickmark {

// One grid line at a data value.
struct GridLine {
  bool IsMinor = false;     // minor (true) or major (false)
  tickmark::Style Style{};  // its own style; unset fields fall back to the axis's grid style
  double Value = 0;         // the data value the line marks

  // !IsMinor.
  [[nodiscard]] bool Major() const noexcept { return !IsMinor; }
  // IsMinor.
  [[nodiscard]] bool Minor() const noexcept { return IsMinor; }

  // Strokes the line across canvasBox: vertical at canvas left + ra.Translate(Value) when
  // isVertical, else horizontal at canvas bottom - ra.Translate(Value). Sets only the stroke
  // colour, width and dashes (Style's, else defaults'), and does not reset the renderer's style.
  void Render(Renderer& r, const Box& canvasBox, const Range& ra, bool isVertical,
              const tickmark::Style& defaults) const;
};

// One line per tick except the first and the last, in tick order, alternating major and minor
// starting with major, each with that kind's style. Fewer than 3 ticks give none.
[[nodiscard]] std::vector<GridLine> GenerateGridLines(const std::vector<Tick>& ticks,
                                                      const Style& majorStyle,
                                                      const Style& minorStyle);

}  // namespace tickmark
