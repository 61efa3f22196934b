#include "tickmark/series/internal/marker_outline.hpp"

#include <cmath>
#include <numbers>

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {
namespace {

using Points = std::vector<std::pair<double, double>>;

// The regular polygon of n corners at radius r, the first at angle start (radians, clockwise
// from +x on screen).
Points Regular(int n, double r, double start) {
  Points p;
  for (int i = 0; i < n; ++i) {
    const double a = start + 2 * std::numbers::pi * i / n;
    p.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return p;
}

// A plus of bars length long and thick wide, turned by angle.
Points Bars(double length, double thick, double angle) {
  const double h = length / 2, t = thick / 2;
  const Points plus{{t, -h}, {t, -t}, {h, -t}, {h, t},   {t, t},   {t, h},
                    {-t, h}, {-t, t}, {-h, t}, {-h, -t}, {-t, -t}, {-t, -h}};
  Points out;
  const double c = std::cos(angle), s = std::sin(angle);
  for (const auto& [x, y] : plus)
    out.emplace_back(x * c - y * s, x * s + y * c);
  return out;
}

}  // namespace

MarkerOutline OutlineOf(MarkerShape shape, double size) {
  const double area = std::numbers::pi * size * size / 4;
  constexpr double up = -std::numbers::pi / 2;  // screen y grows downwards
  switch (shape) {
    case MarkerShape::Square: {
      const double h = std::sqrt(area) / 2;
      return {.Points = {{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
    }
    case MarkerShape::Diamond:
      return {.Points = Regular(4, std::sqrt(area / 2), up)};
    case MarkerShape::TriangleUp:
    case MarkerShape::TriangleDown: {
      // An equilateral triangle of area A has circumradius sqrt(4 A / (3 sqrt 3)).
      const double r = std::sqrt(4 * area / (3 * std::sqrt(3.0)));
      return {.Points = Regular(3, r, shape == MarkerShape::TriangleUp ? up : -up)};
    }
    case MarkerShape::Star: {
      // Inner corners at 0.381966 of the outer radius (a regular pentagram); the area of such a
      // star of outer radius R is 5 R r sin(36 degrees).
      constexpr double kInner = 0.381966;
      const double outer = std::sqrt(area / (5 * kInner * std::sin(std::numbers::pi / 5)));
      Points p;
      for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : outer * kInner;
        const double a = up + std::numbers::pi * i / 5;
        p.emplace_back(r * std::cos(a), r * std::sin(a));
      }
      return {.Points = std::move(p)};
    }
    case MarkerShape::Plus:
      return {.Points = Bars(size, size / 5, 0)};
    case MarkerShape::Cross:
      return {.Points = Bars(size, size / 5, std::numbers::pi / 4)};
    case MarkerShape::Circle:
      break;
  }
  return {.Radius = size / 2};
}

void TraceOutline(Renderer& r, const MarkerOutline& outline, int x, int y) {
  if (outline.Radius > 0) {
    r.Circle(outline.Radius, x, y);
    return;
  }
  bool first = true;
  for (const auto& [px, py] : outline.Points) {
    const int ix = util::TruncInt(std::round(x + px));
    const int iy = util::TruncInt(std::round(y + py));
    if (first) {
      r.MoveTo(ix, iy);
    } else {
      r.LineTo(ix, iy);
    }
    first = false;
  }
  if (!first) r.Close();
}

}  // namespace tickmark::internal
