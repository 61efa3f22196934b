#pragma once
// Markers drawn by stamping: a renderer that can paint one prepared marker shape at many places
// offers this capability, and scatter series use it instead of building a path per point.
// Internal to the library.
//
//   if (auto* stamper = dynamic_cast<internal::MarkerStamper*>(&r)) {
//     const int id = stamper->AddMarkerStamp(outline, edgeWidth);
//     for (...) stamper->StampMarker(id, x, y, fill, edge);
//   }

#include <utility>
#include <vector>

#include "tickmark/drawing/color.hpp"

namespace tickmark::internal {

// A marker's outline around its centre (0, 0), in pixels (y down): a circle when Radius is above
// 0, else the closed polygon through Points.
struct MarkerOutline {
  double Radius = 0;
  std::vector<std::pair<double, double>> Points{};
};

// A renderer that paints a prepared marker at any number of centres, each in its own colours,
// as filling and stroking the outline there would (within a pixel's rounding of the edge).
class MarkerStamper {
 public:
  virtual ~MarkerStamper() = default;
  // Prepares outline, filled and edged by a stroke of edgeWidth pixels (none when 0 or less);
  // returns the stamp's id for StampMarker on this renderer, or -1 when this renderer cannot stamp
  // after all (a wrapper around one that cannot): the caller then draws paths.
  virtual int AddMarkerStamp(const MarkerOutline& outline, double edgeWidth) = 0;
  // Paints stamp id centred at (x, y): its fill in fill, then its edge in edge (a transparent
  // colour paints nothing). An id this renderer did not return paints nothing.
  virtual void StampMarker(int id, int x, int y, drawing::Color fill, drawing::Color edge) = 0;
};

}  // namespace tickmark::internal
