/*
 * Walks a path's commands and its flat array of floats in step, turning each command into calls on
 * the given stage. Curves and arcs go through the tracers, after which the loop sends the end
 * point itself and keeps it as the start of the next curve.
 */
#include "tickmark/drawing/internal/flattener.hpp"

#include <cstddef>

#include "tickmark/drawing/internal/curve.hpp"

namespace tickmark::drawing {

void Flatten(const Path& path, Flattener& flattener, double scale, const ClipRect* clip,
             CurveClip curves) {
  // A null clip turns clipping off for quadratics and cubics, while arcs still get clip.
  const ClipRect* bezierClip = curves == CurveClip::All ? clip : nullptr;
  const std::vector<double>& points = path.Points;
  std::size_t i = 0;
  // The sub-path start (the target of Close) and the current point (the start of a curve).
  double startX = 0, startY = 0;
  double curX = 0, curY = 0;
  for (const PathComponent c : path.Components) {
    const int n = ComponentPointCount(c);
    // i never passes points.size(), so the subtraction cannot wrap. With 6 floats and i at 4, a
    // cubic needs 6, finds 2 and ends the loop.
    if (n < 0 || static_cast<std::size_t>(n) > points.size() - i) break;
    const double* p = points.data() + i;
    switch (c) {
      case PathComponent::MoveToComponent:
        startX = curX = p[0];
        startY = curY = p[1];
        // i is 0 until a command has consumed floats, so a leading MoveTo sends no End.
        if (i != 0) flattener.End();
        flattener.MoveTo(startX, startY);
        break;
      case PathComponent::LineToComponent:
        curX = p[0];
        curY = p[1];
        flattener.LineTo(curX, curY);
        flattener.LineJoin();
        break;
      case PathComponent::QuadCurveToComponent:
        TraceQuad(flattener, {curX, curY, p[0], p[1], p[2], p[3]}, kCurveFlatteningThreshold,
                  bezierClip);
        curX = p[2];
        curY = p[3];
        flattener.LineTo(curX, curY);
        break;
      case PathComponent::CubicCurveToComponent:
        TraceCubic(flattener, {curX, curY, p[0], p[1], p[2], p[3], p[4], p[5]},
                   kCurveFlatteningThreshold, bezierClip);
        curX = p[4];
        curY = p[5];
        flattener.LineTo(curX, curY);
        break;
      case PathComponent::ArcToComponent: {
        // The command holds a centre, radii and angles, so the end point has to come from
        // TraceArc.
        const auto [lastX, lastY] =
            TraceArc(flattener, p[0], p[1], p[2], p[3], p[4], p[5], scale, clip);
        curX = lastX;
        curY = lastY;
        flattener.LineTo(curX, curY);
        break;
      }
      case PathComponent::CloseComponent:
        flattener.LineTo(startX, startY);
        flattener.Close();
        break;
    }
    i += static_cast<std::size_t>(n);
  }
  flattener.End();
}

}  // namespace tickmark::drawing
