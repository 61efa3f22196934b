#pragma once
// Small geometric helpers of the drawing engine.

namespace tickmark::drawing {

// Font points to pixels at a resolution: dpi * points / 72.
[[nodiscard]] double PointsToPixels(double dpi, double points) noexcept;

// The length of the vector (dx, dy): sqrt(dx^2 + dy^2).
[[nodiscard]] double vectorDistance(double dx, double dy) noexcept;

// The distance from (x1, y1) to (x2, y2): vectorDistance(x2 - x1, y2 - y1).
[[nodiscard]] double distance(double x1, double y1, double x2, double y2) noexcept;

}  // namespace tickmark::drawing
