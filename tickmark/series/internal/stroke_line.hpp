#pragma once
// Stroking one straight segment in layout coordinates: shared by the axes, legends and chart parts
// that draw rules and tick marks.

#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/internal/pixels.hpp"

namespace tickmark::internal {

// Strokes the segment from (x0, y0) to (x1, y1) in the renderer's current style, as its own path.
// Coordinates beyond the range of int are clamped to it.
inline void StrokeLine(Renderer& r, Pixels x0, Pixels y0, Pixels x1, Pixels y1) {
  r.MoveTo(x0.ToInt(), y0.ToInt());
  r.LineTo(x1.ToInt(), y1.ToInt());
  r.Stroke();
}

}  // namespace tickmark::internal
