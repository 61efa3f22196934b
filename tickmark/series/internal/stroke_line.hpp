#pragma once
// Stroking one straight segment in layout coordinates: shared by the axes, legends and chart parts
// that draw rules and tick marks.

#include <cstdint>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/util/internal/int_clamp.hpp"

namespace tickmark::internal {

// Strokes the segment from (x0, y0) to (x1, y1) in the renderer's current style, as its own path.
// Coordinates beyond the range of int are clamped to it.
inline void StrokeLine(Renderer& r, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                       std::int64_t y1) {
  r.MoveTo(util::ClampInt(x0), util::ClampInt(y0));
  r.LineTo(util::ClampInt(x1), util::ClampInt(y1));
  r.Stroke();
}

}  // namespace tickmark::internal
