#pragma once
// The outline of each marker shape at a size, and the path fallback for renderers that cannot
// stamp. Internal to the library.

#include "tickmark/backend/internal/marker_stamper.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/series/marker.hpp"

namespace tickmark::internal {

// The outline of shape at size pixels (marker.hpp), centred on (0, 0). An unknown shape is a
// circle.
[[nodiscard]] MarkerOutline OutlineOf(MarkerShape shape, double size);

// Adds outline centred at (x, y) to r's path: Circle for a circle, else the polygon's points
// rounded to whole pixels, closed.
void TraceOutline(Renderer& r, const MarkerOutline& outline, int x, int y);

}  // namespace tickmark::internal
