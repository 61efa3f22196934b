#pragma once
// The raster back-end's marker stamps: each marker shape rasterised once, its coverage spans kept
// relative to its centre, then handed to the painter shifted to every centre. A million markers
// cost a million span copies, not a million paths through the flattener and rasteriser. Internal
// to the library.

#include <vector>

#include "tickmark/backend/internal/marker_stamper.hpp"
#include "tickmark/drawing/internal/painter.hpp"

namespace tickmark::internal {

// The stamps of one picture of width x height pixels.
class RasterMarkerStamps {
 public:
  RasterMarkerStamps(int width, int height) noexcept : width_(width), height_(height) {}

  // Rasterises outline (filled, and edged by edgeWidth when above 0) and returns its id. An
  // outline whose extent is not finite or exceeds kMaxStampExtent gets an id that paints nothing.
  int Add(const MarkerOutline& outline, double edgeWidth);
  // Paints stamp id at (x, y) through painter: the fill spans in fill, then the edge spans in
  // edge. Centres far enough outside the picture that nothing would show paint nothing.
  void Stamp(drawing::Painter& painter, int id, int x, int y, drawing::Color fill,
             drawing::Color edge);

  // The largest distance from the centre a stamp reaches, in pixels: a marker larger than a big
  // chart is a caller's mistake, and the cap keeps a stamp's rasterisation small.
  static constexpr double kMaxStampExtent = 4096;

 private:
  struct Stamp_ {
    int Extent = 0;  // every span lies within this many pixels of the centre
    std::vector<drawing::Span> Fill;
    std::vector<drawing::Span> Edge;
  };
  // Paints spans shifted by (x, y).
  void paintShifted(drawing::Painter& painter, const std::vector<drawing::Span>& spans, int x,
                    int y, drawing::Color color);

  int width_, height_;
  std::vector<Stamp_> stamps_;
  std::vector<drawing::Span> shifted_;  // reused for every stamp painted
};

}  // namespace tickmark::internal
