#pragma once
// Paints markers through whichever way the renderer offers: stamps on a MarkerStamper (each
// distinct size rasterised once), else a path per marker. Internal to the library.

#include <unordered_map>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/series/internal/marker_outline.hpp"

namespace tickmark::internal {

// Markers of one shape and edge width on one renderer, any sizes and colours.
class MarkerPainter {
 public:
  // edgeWidth 0 draws no edge.
  MarkerPainter(Renderer& r, MarkerShape shape, double edgeWidth);
  // One marker of size pixels centred at (x, y): the fill, then the edge.
  void Paint(int x, int y, double size, Color fill, Color edge);

 private:
  // The stamp of size (sizes are kept to quarter pixels), or -1 without stamping.
  int stampOf(double size);

  Renderer& r_;
  MarkerStamper* stamper_;
  MarkerShape shape_;
  double edgeWidth_;
  std::unordered_map<long long, int> stamps_;
};

}  // namespace tickmark::internal
