/*
 * Records drawing commands as a list of tags and a flat list of numbers, and prints them back as
 * text. Each drawing method appends one tag together with the numbers that tag calls for, then
 * moves the current point. The numbers carry no separators, so a reader such as String can find a
 * command's values only by adding up the counts of those before it; tags and numbers must
 * therefore be appended in step.
 */
#include "tickmark/drawing/internal/path.hpp"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "absl/strings/str_format.h"

namespace tickmark::drawing {
namespace {

// push_back per value: a range insert of a few doubles costs a memmove call.
void append(std::vector<double>& points, std::initializer_list<double> values) {
  for (const double v : values)
    points.push_back(v);
}

}  // namespace

void Path::MoveTo(double x, double y) {
  Components.push_back(PathComponent::MoveToComponent);
  append(Points, {x, y});
  x_ = x;
  y_ = y;
}

// Has to run before the caller pushes its own tag: afterwards Components would no longer be empty
// and the starting MoveTo would be skipped.
void Path::ensureStarted() {
  if (Components.empty()) MoveTo(0, 0);
}

void Path::LineTo(double x, double y) {
  ensureStarted();
  Components.push_back(PathComponent::LineToComponent);
  append(Points, {x, y});
  x_ = x;
  y_ = y;
}

void Path::QuadCurveTo(double cx, double cy, double x, double y) {
  ensureStarted();
  Components.push_back(PathComponent::QuadCurveToComponent);
  append(Points, {cx, cy, x, y});
  x_ = x;
  y_ = y;
}

void Path::CubicCurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) {
  ensureStarted();
  Components.push_back(PathComponent::CubicCurveToComponent);
  append(Points, {cx1, cy1, cx2, cy2, x, y});
  x_ = x;
  y_ = y;
}

void Path::ArcTo(double cx, double cy, double rx, double ry, double startAngle, double angle) {
  const double startX = cx + std::cos(startAngle) * rx;
  const double startY = cy + std::sin(startAngle) * ry;
  if (Components.empty()) {
    MoveTo(startX, startY);
  } else {
    // The segment is added even when the current point is already the arc's start, which then
    // gives a line of zero length.
    LineTo(startX, startY);
  }
  Components.push_back(PathComponent::ArcToComponent);
  append(Points, {cx, cy, rx, ry, startAngle, angle});
  // The end point is computed here because an arc's stored values end in angles, not in a point.
  // With centre (50, 50), radii 10, start 0 and a sweep of pi / 2, the arc runs from (60, 50) to
  // (50, 60).
  x_ = cx + std::cos(startAngle + angle) * rx;
  y_ = cy + std::sin(startAngle + angle) * ry;
}

void Path::Close() {
  Components.push_back(PathComponent::CloseComponent);
}

void Path::Clear() noexcept {
  Components.clear();
  Points.clear();
  // LastPoint reads these fields rather than Points, so emptying the vectors alone would leave the
  // old point behind.
  x_ = 0;
  y_ = 0;
}

std::string Path::String() const {
  std::string out;
  std::size_t i = 0;
  for (const PathComponent c : Components) {
    const int n = ComponentPointCount(c);
    // The subtraction cannot wrap, since i advances only by counts that passed this test. With
    // three numbers stored, a MoveTo takes two and a following LineTo finds one left, so the loop
    // ends there.
    if (n < 0 || static_cast<std::size_t>(n) > Points.size() - i) break;
    const double* p = Points.data() + i;
    switch (c) {
      case PathComponent::MoveToComponent:
        absl::StrAppendFormat(&out, "MoveTo: %f, %f\n", p[0], p[1]);
        break;
      case PathComponent::LineToComponent:
        absl::StrAppendFormat(&out, "LineTo: %f, %f\n", p[0], p[1]);
        break;
      case PathComponent::QuadCurveToComponent:
        absl::StrAppendFormat(&out, "QuadCurveTo: %f, %f, %f, %f\n", p[0], p[1], p[2], p[3]);
        break;
      case PathComponent::CubicCurveToComponent:
        absl::StrAppendFormat(&out, "CubicCurveTo: %f, %f, %f, %f, %f, %f\n", p[0], p[1], p[2],
                              p[3], p[4], p[5]);
        break;
      case PathComponent::ArcToComponent:
        absl::StrAppendFormat(&out, "ArcTo: %f, %f, %f, %f, %f, %f\n", p[0], p[1], p[2], p[3], p[4],
                              p[5]);
        break;
      case PathComponent::CloseComponent:
        out += "Close\n";
        break;
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace tickmark::drawing
