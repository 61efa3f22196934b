/*
 * Turns each marker outline into two lists of coverage spans, one for the fill and one for the
 * edge, and replays them wherever a marker is wanted. Add draws the outline on a small canvas
 * whose painter collects spans instead of colouring pixels, then makes them relative to the
 * centre. Stamp looks the lists up by id and shifts copies into one shared buffer, so calls on the
 * same object must not overlap.
 */
#include "tickmark/backend/internal/raster_marker_stamps.hpp"

#include <cmath>
#include <memory>
#include <numbers>

#include "tickmark/drawing/internal/raster_graphic_context.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {
namespace {

// Keeps the spans a rasterisation hands it.
class SpanCollector final : public drawing::Painter {
 public:
  explicit SpanCollector(std::vector<drawing::Span>& out) : out_(&out) {}
  void Paint(std::span<const drawing::Span> spans, bool /*done*/) override {
    out_->insert(out_->end(), spans.begin(), spans.end());
  }
  void SetColor(drawing::Color /*c*/) override {}
  // Redirects later spans, so one context can record the fill and then the edge into separate
  // lists.
  void Into(std::vector<drawing::Span>& out) { out_ = &out; }

 private:
  std::vector<drawing::Span>* out_;
};

// For a polygon this is the largest absolute coordinate, not the distance to a corner, because the
// canvas is a square: (3, -4) gives 4, not 5.
double Reach(const MarkerOutline& o) {
  if (o.Radius > 0) return o.Radius;
  double r = 0;
  for (const auto& [x, y] : o.Points)
    r = std::max({r, std::abs(x), std::abs(y)});
  return r;
}

void Trace(drawing::RasterGraphicContext& gc, const MarkerOutline& o, double c) {
  if (o.Radius > 0) {
    gc.MoveTo(c + o.Radius, c);
    gc.ArcTo(c, c, o.Radius, o.Radius, 0, 2 * std::numbers::pi);
    gc.Close();
    return;
  }
  if (o.Points.empty()) return;
  gc.MoveTo(c + o.Points[0].first, c + o.Points[0].second);
  for (std::size_t i = 1; i < o.Points.size(); ++i) {
    gc.LineTo(c + o.Points[i].first, c + o.Points[i].second);
  }
  gc.Close();
}

}  // namespace

int RasterMarkerStamps::Add(const MarkerOutline& outline, double edgeWidth) {
  Stamp_ stamp;
  const double edge = edgeWidth > 0 && std::isfinite(edgeWidth) ? edgeWidth : 0;
  // Half the edge width falls outside the outline, and 2 pixels are spare. A radius of 5 with an
  // edge of 1 gives 7.5, so Extent is 8 and the canvas 17 pixels wide.
  const double reach = Reach(outline) + edge / 2 + 2;
  if (std::isfinite(reach) && reach <= kMaxStampExtent) {
    stamp.Extent = util::CeilInt(reach);
    const int side = 2 * stamp.Extent + 1;
    auto collector = std::make_unique<SpanCollector>(stamp.Fill);
    // The context takes over the collector, so this pointer is good only while gc lives.
    SpanCollector* spans = collector.get();
    auto gc = drawing::NewRasterGraphicContextWithPainter(side, side, std::move(collector));
    // The outline centred on the point (Extent, Extent), a pixel corner, as a path drawn at the
    // integer centre in the picture would be.
    const double c = stamp.Extent;
    gc->SetFillColor({0, 0, 0, 255});
    Trace(*gc, outline, c);
    gc->Fill();
    if (edge > 0) {
      spans->Into(stamp.Edge);
      gc->SetStrokeColor({0, 0, 0, 255});
      gc->SetLineWidth(edge);
      // The outline is traced again because filling consumed the first path.
      Trace(*gc, outline, c);
      gc->Stroke();
    }
    for (auto* list : {&stamp.Fill, &stamp.Edge}) {
      for (drawing::Span& s : *list) {
        s.Y -= stamp.Extent;
        s.X0 -= stamp.Extent;
        s.X1 -= stamp.Extent;
      }
    }
  }
  // An outline that was refused is still stored, as an empty stamp, so that ids keep matching
  // positions in the list.
  stamps_.push_back(std::move(stamp));
  return static_cast<int>(stamps_.size() - 1);
}

void RasterMarkerStamps::Stamp(drawing::Painter& painter, int id, int x, int y, drawing::Color fill,
                               drawing::Color edge) {
  if (id < 0 || static_cast<std::size_t>(id) >= stamps_.size()) return;
  const Stamp_& s = stamps_[static_cast<std::size_t>(id)];
  // Outside the picture by more than the stamp's reach: nothing shows (and the shifted
  // coordinates below cannot overflow).
  if (x < -s.Extent || y < -s.Extent || x > width_ + s.Extent || y > height_ + s.Extent) return;
  paintShifted(painter, s.Fill, x, y, fill);
  paintShifted(painter, s.Edge, x, y, edge);
}

void RasterMarkerStamps::paintShifted(drawing::Painter& painter,
                                      const std::vector<drawing::Span>& spans, int x, int y,
                                      drawing::Color color) {
  if (spans.empty() || color.A == 0) return;
  // The buffer keeps its capacity between calls, so it allocates only when a stamp has more spans
  // than any before it.
  shifted_.resize(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const drawing::Span& s = spans[i];
    shifted_[i] = {s.Y + y, s.X0 + x, s.X1 + x, s.Alpha};
  }
  painter.SetColor(color);
  painter.Paint(shifted_, true);
}

}  // namespace tickmark::internal
