#pragma once
// The drawing state of a graphic context: transform, current path, line and dash settings,
// colours, fill rule and font, with Save and Restore of everything but the path.
//
//   gc.SetLineWidth(2);
//   gc.Save();                       // push a copy of the state
//   gc.Translate(10, 10);
//   gc.SetStrokeColor(ColorRed);
//   gc.MoveTo(0, 0);                 // path commands go to the current path
//   gc.LineTo(5, 5);
//   gc.Restore();                    // back to width 2, identity, black; the path is kept
//
// StackGraphicContext holds the state only; RasterGraphicContext (raster_graphic_context.hpp)
// paints it. A context is used by one thread.

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "tickmark/drawing/color.hpp"
#include "tickmark/drawing/internal/matrix.hpp"
#include "tickmark/drawing/internal/path.hpp"
#include "tickmark/drawing/internal/stroker.hpp"

namespace tickmark {
class TrueTypeFont;
}

namespace tickmark::drawing {

// How fills decide what is inside overlapping or nested contours.
enum class FillRule : int {
  FillRuleEvenOdd = 0,  // inside where an odd number of contours surround the point
  FillRuleWinding = 1,  // inside where the contours' signed windings do not sum to 0
};

// The drawing state. Fields in this order, with these initial values.
struct ContextStack {
  // User-to-pixel transform applied to every path at fill and stroke time.
  Matrix Tr = NewIdentityMatrix();
  // The current path; every paint consumes it.
  drawing::Path Path{};
  // Stroke width in user units.
  double LineWidth = 1;
  // Dash pattern in user units (on, off, ...); empty means solid.
  std::vector<double> Dash{};
  double DashOffset = 0;
  Color StrokeColor = ColorBlack;
  // Colour of fills and of text.
  Color FillColor = ColorWhite;
  drawing::FillRule FillRule = FillRule::FillRuleEvenOdd;
  // Handed to the stroker, which draws butt ends and no joins whatever they are.
  LineCap Cap = LineCap::RoundCap;
  drawing::LineJoin Join = LineJoin::RoundJoin;
  // Font size in points.
  double FontSizePoints = 10;
  std::shared_ptr<const TrueTypeFont> Font{};
  // The font scale, FontSizePoints * DPI: truncated, it is the outline scale in 26.6 units per em.
  double Scale = 0;
  // The state that Restore returns to; null at the outermost level.
  std::unique_ptr<ContextStack> Previous{};
};

// The state half of a graphic context: every operation reads or writes the current ContextStack.
// Path commands (the PathBuilder operations) go to the current path. Subclasses supply the
// resolution that turns font sizes into the font scale.
class StackGraphicContext : public PathBuilder {
 public:
  ~StackGraphicContext() override;
  StackGraphicContext(const StackGraphicContext&) = delete;
  StackGraphicContext& operator=(const StackGraphicContext&) = delete;

  // The state in force.
  [[nodiscard]] const ContextStack& Current() const noexcept { return current; }

  // Resolution in dots per inch; setting it recomputes the font scale.
  [[nodiscard]] virtual double GetDPI() const = 0;
  // Sets the resolution and rescales the font (Scale = DPI * font size).
  virtual void SetDPI(double dpi) = 0;

  // The user-to-pixel transform.
  [[nodiscard]] const Matrix& GetMatrixTransform() const noexcept { return current.Tr; }
  // Replaces the user-to-pixel transform.
  void SetMatrixTransform(const Matrix& tr) noexcept { current.Tr = tr; }
  // These three act in the transform's local coordinates, before the existing transform.
  void Rotate(double radians) noexcept { current.Tr.Rotate(radians); }
  // Translates the transform in its local coordinates.
  void Translate(double tx, double ty) noexcept { current.Tr.Translate(tx, ty); }
  // Scales the transform in its local coordinates.
  void Scale(double sx, double sy) noexcept { current.Tr.Scale(sx, sy); }

  // The colour of later strokes.
  void SetStrokeColor(Color c) noexcept { current.StrokeColor = c; }
  // The colour of later fills and text.
  void SetFillColor(Color c) noexcept { current.FillColor = c; }
  // The rule of later fills.
  void SetFillRule(FillRule rule) noexcept { current.FillRule = rule; }
  // The width of later strokes, in user units.
  void SetLineWidth(double width) noexcept { current.LineWidth = width; }
  // The cap handed to later strokers.
  void SetLineCap(LineCap cap) noexcept { current.Cap = cap; }
  // The join handed to later strokers.
  void SetLineJoin(drawing::LineJoin join) noexcept { current.Join = join; }
  // The dash pattern (empty for solid) and its starting offset, in user units.
  void SetLineDash(std::span<const double> dash, double offset);

  // The font of later text; null makes text operations fail.
  void SetFont(std::shared_ptr<const TrueTypeFont> font) noexcept {
    current.Font = std::move(font);
  }
  // The font of later text (may be null).
  [[nodiscard]] const std::shared_ptr<const TrueTypeFont>& GetFont() const noexcept {
    return current.Font;
  }
  // FontSizePoints = points and Scale = points * GetDPI().
  void SetFontSize(double points);
  // The font size in points.
  [[nodiscard]] double GetFontSize() const noexcept { return current.FontSizePoints; }

  // Path commands on the current path (see Path).
  [[nodiscard]] std::pair<double, double> LastPoint() const override {
    return current.Path.LastPoint();
  }
  void MoveTo(double x, double y) override { current.Path.MoveTo(x, y); }
  void LineTo(double x, double y) override { current.Path.LineTo(x, y); }
  void QuadCurveTo(double cx, double cy, double x, double y) override {
    current.Path.QuadCurveTo(cx, cy, x, y);
  }
  void CubicCurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) override {
    current.Path.CubicCurveTo(cx1, cy1, cx2, cy2, x, y);
  }
  void ArcTo(double cx, double cy, double rx, double ry, double startAngle, double angle) override {
    current.Path.ArcTo(cx, cy, rx, ry, startAngle, angle);
  }
  void Close() override { current.Path.Close(); }
  // Empties the current path (its storage is kept for the next one).
  void BeginPath() noexcept { current.Path.Clear(); }
  // The current path has no commands.
  [[nodiscard]] bool IsEmpty() const noexcept { return current.Path.IsEmpty(); }

  // Pushes a copy of the state. The path is not part of what is saved: it stays as it is.
  void Save();
  // Returns to the state of the matching Save, keeping the current path, with Scale recomputed
  // for the current resolution; does nothing when no Save is pending.
  void Restore();

 protected:
  // The initial state, with the empty path (its capacity from this thread's SparePool, where it
  // returns when the context is destroyed).
  StackGraphicContext() noexcept;
  // Scale = FontSizePoints * GetDPI().
  void recalc();

  // The drawing state in force.
  ContextStack current{};
};

}  // namespace tickmark::drawing
