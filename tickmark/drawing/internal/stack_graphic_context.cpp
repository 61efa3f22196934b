/*
 * Keeps the state in force in current and the saved ones in a linked list behind current.Previous,
 * newest first. Save pushes onto that list and Restore pops it, while the path stays in current
 * throughout. The path's two vectors come from this thread's pools and go back to them on
 * destruction.
 */
#include "tickmark/drawing/internal/stack_graphic_context.hpp"

#include "tickmark/drawing/internal/spare_buffers.hpp"

namespace tickmark::drawing {

// Scale stays 0 here: GetDPI is pure virtual in this class, so recalc cannot run until a subclass
// is constructed.
StackGraphicContext::StackGraphicContext() noexcept {
  current.Path.Components = SparePool<PathComponent>::Take();
  current.Path.Points = SparePool<double>::Take();
}

StackGraphicContext::~StackGraphicContext() {
  // Unlinks the saved levels one by one: a long chain of Saves must not recurse in destructors.
  while (current.Previous)
    current.Previous = std::move(current.Previous->Previous);
  SparePool<PathComponent>::Give(current.Path.Components);
  SparePool<double>::Give(current.Path.Points);
}

void StackGraphicContext::SetLineDash(std::span<const double> dash, double offset) {
  current.Dash.assign(dash.begin(), dash.end());
  current.DashOffset = offset;
}

void StackGraphicContext::SetFontSize(double points) {
  current.FontSizePoints = points;
  recalc();
}

// For example, 10 points at 72 dots per inch give 720.
void StackGraphicContext::recalc() {
  current.Scale = current.FontSizePoints * GetDPI();
}

void StackGraphicContext::Save() {
  auto outer = std::make_unique<ContextStack>(ContextStack{
      .Tr = current.Tr,
      .Path = {},
      .LineWidth = current.LineWidth,
      .Dash = current.Dash,
      .DashOffset = current.DashOffset,
      .StrokeColor = current.StrokeColor,
      .FillColor = current.FillColor,
      .FillRule = current.FillRule,
      .Cap = current.Cap,
      .Join = current.Join,
      .FontSizePoints = current.FontSizePoints,
      .Font = current.Font,
      .Scale = current.Scale,
      .Previous = std::move(current.Previous),
  });
  current.Previous = std::move(outer);
}

void StackGraphicContext::Restore() {
  if (!current.Previous) return;
  // Detached first, so that overwriting current, Previous included, does not destroy the level
  // being read.
  std::unique_ptr<ContextStack> outer = std::move(current.Previous);
  // Must come before the assignment below, which replaces the path along with everything else.
  outer->Path = std::move(current.Path);
  current = std::move(*outer);
  recalc();  // the resolution may have changed since the Save
}

}  // namespace tickmark::drawing
