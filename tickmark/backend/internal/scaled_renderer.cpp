/*
 * Multiplies pixel quantities by the scale on their way to the target renderer and divides text
 * measures on their way back. Positions are rounded to whole pixels, while radii, widths and dash
 * lengths stay fractional. Marker calls go through only when the target is itself a MarkerStamper.
 */
#include "tickmark/backend/internal/scaled_renderer.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {
namespace {

std::int64_t Divided(std::int64_t v, double scale) {
  return util::TruncInt64(std::round(static_cast<double>(v) / scale));
}

}  // namespace

ScaledRenderer::ScaledRenderer(std::unique_ptr<Renderer> target, double scale)
    : t_(std::move(target)), scale_(scale) {}

// Rounds halves away from zero: 3 at scale 1.5 is 4.5 and becomes 5. Positions are scaled one by
// one, so shapes sharing a coordinate still meet after rounding.
int ScaledRenderer::Scaled(int v) const noexcept {
  return util::TruncInt(std::round(v * scale_));
}

void ScaledRenderer::ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) {
  // Angles are the same at any scale.
  t_->ArcTo(Scaled(cx), Scaled(cy), rx * scale_, ry * scale_, startAngle, delta);
}

void ScaledRenderer::Circle(double radius, int x, int y) {
  t_->Circle(radius * scale_, Scaled(x), Scaled(y));
}

void ScaledRenderer::LineTo(int x, int y) {
  t_->LineTo(Scaled(x), Scaled(y));
}

Box ScaledRenderer::MeasureText(std::string_view body) {
  // The target already measures at the scaled font size, which SetFontSize passed on.
  const Box b = t_->MeasureText(body);
  return Box{Divided(b.Top, scale_), Divided(b.Left, scale_), Divided(b.Right, scale_),
             Divided(b.Bottom, scale_), b.IsSet};
}

void ScaledRenderer::MoveTo(int x, int y) {
  t_->MoveTo(Scaled(x), Scaled(y));
}

void ScaledRenderer::QuadCurveTo(int cx, int cy, int x, int y) {
  t_->QuadCurveTo(Scaled(cx), Scaled(cy), Scaled(x), Scaled(y));
}

void ScaledRenderer::SetStrokeDashArray(const std::vector<double>& dashArray) {
  dashes_.assign(dashArray.begin(), dashArray.end());
  for (double& d : dashes_)
    d *= scale_;
  t_->SetStrokeDashArray(dashes_);
}

void ScaledRenderer::Text(std::string_view body, int x, int y) {
  t_->Text(body, Scaled(x), Scaled(y));
}

int ScaledRenderer::AddMarkerStamp(const MarkerOutline& outline, double edgeWidth) {
  auto* target = dynamic_cast<MarkerStamper*>(t_.get());
  if (target == nullptr) return -1;
  // Scales a copy; the caller's outline stays as it is.
  MarkerOutline scaled{.Radius = outline.Radius * scale_, .Points = outline.Points};
  for (auto& [x, y] : scaled.Points) {
    x *= scale_;
    y *= scale_;
  }
  return target->AddMarkerStamp(scaled, edgeWidth * scale_);
}

void ScaledRenderer::StampMarker(int id, int x, int y, Color fill, Color edge) {
  // Does nothing for a target that cannot stamp, for which AddMarkerStamp returned -1.
  if (auto* target = dynamic_cast<MarkerStamper*>(t_.get())) {
    target->StampMarker(id, Scaled(x), Scaled(y), fill, edge);
  }
}

}  // namespace tickmark::internal
