/*
 * Passes each call on to the stages in list order, so one call reaches all of them before the next
 * is sent.
 */
#include "tickmark/drawing/internal/demux_flattener.hpp"

namespace tickmark::drawing {

void DemuxFlattener::MoveTo(double x, double y) {
  for (Flattener& f : Flatteners)
    f.MoveTo(x, y);
}

void DemuxFlattener::LineTo(double x, double y) {
  for (Flattener& f : Flatteners)
    f.LineTo(x, y);
}

// Without this override the base class would turn the skip into LineTo, and a dasher among the
// stages would lose length.
void DemuxFlattener::SkipTo(double x, double y, double length) {
  for (Flattener& f : Flatteners)
    f.SkipTo(x, y, length);
}

void DemuxFlattener::LineJoin() {
  for (Flattener& f : Flatteners)
    f.LineJoin();
}

void DemuxFlattener::Close() {
  for (Flattener& f : Flatteners)
    f.Close();
}

void DemuxFlattener::End() {
  for (Flattener& f : Flatteners)
    f.End();
}

}  // namespace tickmark::drawing
