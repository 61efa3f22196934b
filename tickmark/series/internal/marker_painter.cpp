/*
 * Paints markers by stamp while the renderer can, keeping stamp ids by size, and otherwise by
 * tracing the outline once for the fill and again for the edge.
 */
#include "tickmark/series/internal/marker_painter.hpp"

#include <cmath>

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {

MarkerPainter::MarkerPainter(Renderer& r, MarkerShape shape, double edgeWidth)
    : r_(r),
      stamper_(dynamic_cast<MarkerStamper*>(&r)),
      shape_(shape),
      edgeWidth_(edgeWidth > 0 && std::isfinite(edgeWidth) ? edgeWidth : 0) {}

int MarkerPainter::stampOf(double size) {
  // Size 5.1 gives 20.4, so key 20 and a stamp of 5.0; nearby sizes share it.
  const long long key = util::Trunc<long long>(std::round(size * 4));
  if (const auto it = stamps_.find(key); it != stamps_.end()) return it->second;
  const int id =
      stamper_->AddMarkerStamp(OutlineOf(shape_, static_cast<double>(key) / 4), edgeWidth_);
  if (id < 0) stamper_ = nullptr;  // a wrapper whose target cannot stamp: paths from now on
  stamps_.emplace(key, id);
  return id;
}

void MarkerPainter::Paint(int x, int y, double size, Color fill, Color edge) {
  // Written as a negation so that NaN is turned away too.
  if (!(size > 0) || !std::isfinite(size)) return;
  if (stamper_ != nullptr) {
    const int id = stampOf(size);
    // Tested again because stampOf clears stamper_ when the renderer refuses; this marker then
    // falls through to the path.
    if (stamper_ != nullptr) {
      stamper_->StampMarker(id, x, y, fill, edge);
      return;
    }
  }
  const MarkerOutline outline = OutlineOf(shape_, size);
  if (fill.A != 0) {
    r_.SetFillColor(fill);
    TraceOutline(r_, outline, x, y);
    r_.Fill();
  }
  if (edgeWidth_ > 0 && edge.A != 0) {
    r_.SetStrokeColor(edge);
    r_.SetStrokeWidth(edgeWidth_);
    // Clears any dash pattern set by earlier drawing, so the edge is solid.
    r_.SetStrokeDashArray({});
    TraceOutline(r_, outline, x, y);
    r_.Stroke();
  }
}

}  // namespace tickmark::internal
