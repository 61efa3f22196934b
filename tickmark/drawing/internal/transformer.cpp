/*
 * Maps each point through Tr as it stands at that call, so reassigning Tr affects only later
 * points.
 */
#include "tickmark/drawing/internal/transformer.hpp"

namespace tickmark::drawing {

void Transformer::MoveTo(double x, double y) {
  const auto [tx, ty] = Tr.TransformPoint(x, y);
  next_->MoveTo(tx, ty);
}

void Transformer::LineTo(double x, double y) {
  const auto [tx, ty] = Tr.TransformPoint(x, y);
  next_->LineTo(tx, ty);
}

}  // namespace tickmark::drawing
