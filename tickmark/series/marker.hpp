#pragma once
// Marker shapes of scatter series, and how their sizes are measured.
//
// Every shape is sized by one number, its size in pixels: a circle of that diameter, and every
// other filled shape with the same area as that circle, so that a size-by-value scale reads the
// same whatever the shape. Plus and cross are bars of that length, a fifth of it thick.

namespace tickmark {

// The shape a scatter series draws at each point.
enum class MarkerShape {
  Circle = 0,
  Square = 1,
  TriangleUp = 2,
  TriangleDown = 3,
  Diamond = 4,
  Plus = 5,   // "+", two bars
  Cross = 6,  // "x", the plus turned by 45 degrees
  Star = 7,   // five points
};

}  // namespace tickmark
