#pragma once
// The flattening pipeline: a path streamed as straight segments through a chain of stages.
//
//   Path p;
//   p.MoveTo(0, 0);
//   p.QuadCurveTo(50, 100, 100, 0);
//   MyRasterSink sink;                 // a Flattener
//   Transformer toPixels(tr, sink);    // transformer.hpp: applies a Matrix
//   Flatten(p, toPixels, tr.GetScale());
//
// A stage receives, for each sub-path: MoveTo, then LineTo calls (each straight path command is
// followed by LineJoin, marking a corner between two path commands), then Close when the sub-path
// is closed, and End when it is finished. Stages (Transformer, DemuxFlattener, LineStroker,
// DashVertexConverter) forward to the next stage; the last stage feeds a rasteriser.

#include "tickmark/drawing/internal/clip.hpp"
#include "tickmark/drawing/internal/path.hpp"

namespace tickmark::drawing {

// Something that takes straight segments from its current point to (x, y).
class Liner {
 public:
  virtual ~Liner() = default;
  // A straight segment from the current point to (x, y), which becomes the current point.
  virtual void LineTo(double x, double y) = 0;
  // A stretch of a curve, length units long along its flattened segments, from the current point
  // to (x, y), that lies wholly outside the clip rectangle the tracer was given, sent as one
  // segment. Stages that draw take it as LineTo(x, y), the default; a dasher advances its pattern
  // by length, so the dashes after it stay where they would be without the clip.
  virtual void SkipTo(double x, double y, double length) {
    (void)length;
    LineTo(x, y);
  }

 protected:
  Liner() = default;
  Liner(const Liner&) = default;
  Liner& operator=(const Liner&) = default;
};

// A stage of the flattening pipeline (see the file comment for the order of calls).
class Flattener : public Liner {
 public:
  // Opens a sub-path at (x, y).
  virtual void MoveTo(double x, double y) = 0;
  // Marks the vertex just added as a corner between two path commands.
  virtual void LineJoin() = 0;
  // Closes the current sub-path (the segment back to its start has already been sent).
  virtual void Close() = 0;
  // Finishes the current sub-path.
  virtual void End() = 0;
};

// The flatness threshold of quadratic and cubic curves, whatever the transform: a curve is split
// until its control points lie within about 0.7 pixel (the threshold's square root) of its chord.
inline constexpr double kCurveFlatteningThreshold = 0.5;

// Streams path into flattener:
// - MoveTo: End() first unless it is the path's first command, then MoveTo.
// - LineTo: LineTo, then LineJoin().
// - QuadCurveTo and CubicCurveTo: TraceQuad or TraceCubic from the current point with threshold
//   kCurveFlatteningThreshold, then LineTo(end point) again, so every curve ends with a
//   zero-length segment; no LineJoin.
// - ArcTo: TraceArc with scale (the transform's GetScale(), which sets the arc tolerance), then
//   LineTo(arc end point); no LineJoin.
// - Close: LineTo(sub-path start), then Close().
// After the last command, End(). A curve starts at the path's current point: the end of the
// previous command (after an arc, the arc's end point; after Close, the point before it). Reading
// stops at the first command whose floats are missing or whose value is unknown; End() is still
// sent. Every curve emits a bounded number of segments (curve.hpp), so Flatten always ends.
// With clip, the pieces of curves and arcs outside it become straight lines (curve.hpp); straight
// segments are sent as they are. With CurveClip::ArcsOnly only arcs are clipped (their skipped
// stretches sent with SkipTo and their length, for a dasher; a Bézier piece's flattened length
// is not known without flattening it).
// Which curves Flatten clips: all of them, or only arcs.
enum class CurveClip { All, ArcsOnly };
void Flatten(const Path& path, Flattener& flattener, double scale, const ClipRect* clip = nullptr,
             CurveClip curves = CurveClip::All);

}  // namespace tickmark::drawing
