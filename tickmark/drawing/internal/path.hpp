#pragma once
// Vector paths in floating-point pixels: move, line, quadratic and cubic Bézier, elliptical arc and
// close commands, recorded in order for later flattening.
//
//   tickmark::drawing::Path p;
//   p.MoveTo(0, 0);
//   p.LineTo(10, 0);
//   p.ArcTo(10, 10, 10, 10, -std::numbers::pi / 2, std::numbers::pi);  // half a circle
//   p.Close();
//   p.String();  // "MoveTo: 0.000000, 0.000000\nLineTo: 10.000000, 0.000000\n..."
//
// Coordinates are pixels, origin top left, y down; angles are radians growing toward +y (clockwise
// on screen).

#include <string>
#include <utility>
#include <vector>

namespace tickmark::drawing {

// A path command. Each command stores a fixed number of floats (ComponentPointCount).
enum class PathComponent : int {
  MoveToComponent = 0,        // x, y: starts a sub-path
  LineToComponent = 1,        // x, y: straight segment
  QuadCurveToComponent = 2,   // cx, cy, x, y: quadratic Bézier from the current point
  CubicCurveToComponent = 3,  // cx1, cy1, cx2, cy2, x, y: cubic Bézier from the current point
  ArcToComponent = 4,         // cx, cy, rx, ry, startAngle, angle: elliptical arc
  CloseComponent = 5,         // closes the sub-path; no floats
};

// The number of floats a command stores: 2, 2, 4, 6, 6 and 0 in enumeration order; -1 for a value
// outside the enumeration.
[[nodiscard]] constexpr int ComponentPointCount(PathComponent c) noexcept {
  switch (c) {
    case PathComponent::MoveToComponent:
    case PathComponent::LineToComponent:
      return 2;
    case PathComponent::QuadCurveToComponent:
      return 4;
    case PathComponent::CubicCurveToComponent:
    case PathComponent::ArcToComponent:
      return 6;
    case PathComponent::CloseComponent:
      return 0;
  }
  return -1;
}

// Anything that accepts path commands: a Path, or a graphic context that forwards to its path.
class PathBuilder {
 public:
  virtual ~PathBuilder() = default;

  // The current point (the end of the last command).
  [[nodiscard]] virtual std::pair<double, double> LastPoint() const = 0;
  // Starts a new sub-path at (x, y).
  virtual void MoveTo(double x, double y) = 0;
  // A straight segment from the current point to (x, y).
  virtual void LineTo(double x, double y) = 0;
  // A quadratic Bézier with control point (cx, cy), ending at (x, y).
  virtual void QuadCurveTo(double cx, double cy, double x, double y) = 0;
  // A cubic Bézier with control points (cx1, cy1) and (cx2, cy2), ending at (x, y).
  virtual void CubicCurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) = 0;
  // An elliptical arc around (cx, cy) with radii rx, ry, from startAngle sweeping angle radians
  // (positive sweeps turn clockwise on screen).
  virtual void ArcTo(double cx, double cy, double rx, double ry, double startAngle,
                     double angle) = 0;
  // Closes the current sub-path.
  virtual void Close() = 0;

 protected:
  PathBuilder() = default;
  PathBuilder(const PathBuilder&) = default;
  PathBuilder& operator=(const PathBuilder&) = default;
};

// A recorded path: the commands in order and their floats concatenated in command order.
//
// Guarantees (for paths built through the member functions): walking Components and consuming
// ComponentPointCount floats for each ends exactly at the end of Points, and the first command is a
// MoveToComponent. The fields are public; every reader (String, Flatten) stops at the first
// command whose floats are missing or whose value is unknown, so a hand-edited path that breaks the
// invariant is never read out of bounds.
class Path final : public PathBuilder {
 public:
  // The commands in order.
  std::vector<PathComponent> Components{};
  // The floats of all commands, concatenated in command order.
  std::vector<double> Points{};

  // The current point; (0, 0) for a new or cleared path. Close leaves it unchanged.
  [[nodiscard]] std::pair<double, double> LastPoint() const override { return {x_, y_}; }
  // Appends MoveToComponent; the current point becomes (x, y).
  void MoveTo(double x, double y) override;
  // On an empty path first MoveTo(0, 0); appends LineToComponent; current point (x, y).
  void LineTo(double x, double y) override;
  // On an empty path first MoveTo(0, 0); appends QuadCurveToComponent; current point (x, y).
  void QuadCurveTo(double cx, double cy, double x, double y) override;
  // On an empty path first MoveTo(0, 0); appends CubicCurveToComponent; current point (x, y).
  void CubicCurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) override;
  // Goes to the arc's start point (cx + cos(startAngle) rx, cy + sin(startAngle) ry), with LineTo
  // when the path has commands and MoveTo when it is empty, then appends ArcToComponent with the
  // six values. The current point becomes the arc's end point, at startAngle + angle.
  void ArcTo(double cx, double cy, double rx, double ry, double startAngle, double angle) override;
  // Appends CloseComponent; the current point is unchanged.
  void Close() override;

  // No commands.
  [[nodiscard]] bool IsEmpty() const noexcept { return Components.empty(); }
  // Removes every command and resets the current point to (0, 0); keeps the storage.
  void Clear() noexcept;

  // One line per command, numbers printed with "%f": "MoveTo: %f, %f\n", "LineTo: %f, %f\n",
  // "QuadCurveTo: %f, %f, %f, %f\n", "CubicCurveTo: " and "ArcTo: " with six numbers, "Close\n".
  // The empty path gives "". Stops at the first command whose floats are missing.
  [[nodiscard]] std::string String() const;

 private:
  void ensureStarted();

  double x_ = 0;
  double y_ = 0;
};

}  // namespace tickmark::drawing
