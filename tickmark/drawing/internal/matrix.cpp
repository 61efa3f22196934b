/*
 * Updates the transform in place so that each new step acts on a point before the steps already
 * there. Rotate and Scale therefore leave the translation alone, while Translate sends its offset
 * through the linear part.
 */
#include "tickmark/drawing/internal/matrix.hpp"

#include <cmath>

namespace tickmark::drawing {

void Matrix::Rotate(double radians) noexcept {
  const double co = std::cos(radians);
  const double si = std::sin(radians);
  auto& m = *this;
  // Copies are needed because m[2] and m[3] use the old a and b.
  const double a = m[0], b = m[1], c = m[2], d = m[3];
  m[0] = co * a + si * c;
  m[1] = si * d + co * b;
  m[2] = co * c - si * a;
  m[3] = co * d - si * b;
}

void Matrix::Translate(double tx, double ty) noexcept {
  auto& m = *this;
  m[4] = m[0] * tx + m[2] * ty + m[4];
  m[5] = m[3] * ty + m[1] * tx + m[5];
}

void Matrix::Scale(double sx, double sy) noexcept {
  auto& m = *this;
  m[0] *= sx;
  m[1] *= sx;
  m[2] *= sy;
  m[3] *= sy;
}

double Matrix::GetScale() const noexcept {
  constexpr double k = 0.707106781;
  const auto& m = *this;
  const double x = k * m[0] + k * m[1];
  const double y = k * m[2] + k * m[3];
  return std::sqrt(x * x + y * y);
}

}  // namespace tickmark::drawing
