#pragma once
// The affine transform from user coordinates to pixels.
//
//   Matrix tr = NewIdentityMatrix();
//   tr.Translate(100, 50);                 // in the matrix's local coordinates
//   tr.Rotate(std::numbers::pi / 2);       // applied before the translation
//   auto [px, py] = tr.TransformPoint(1, 0);   // (100, 51)
//   tr.GetScale();                         // about 1, the arc tolerance scale

#include <array>
#include <utility>

namespace tickmark::drawing {

// Six floats [a, b, c, d, e, f] mapping (x, y) to (a x + c y + e, b x + d y + f). Index them like
// an array (m[4] is e). A default-constructed matrix is all zeros (it maps every point to the
// origin); use NewIdentityMatrix for the identity.
class Matrix : public std::array<double, 6> {
 public:
  constexpr Matrix() noexcept : std::array<double, 6>{} {}
  // The matrix [a, b, c, d, e, f]: (x, y) maps to (a x + c y + e, b x + d y + f).
  constexpr Matrix(double a, double b, double c, double d, double e, double f) noexcept
      : std::array<double, 6>{a, b, c, d, e, f} {}

  // Rotates by radians (clockwise on screen) in the matrix's local coordinates, that is before the
  // existing transform: with co, si the cosine and sine, a' = co a + si c, b' = si d + co b,
  // c' = co c - si a, d' = co d - si b; e and f are unchanged.
  void Rotate(double radians) noexcept;
  // Translates by (tx, ty) in local coordinates: e' = a tx + c ty + e, f' = d ty + b tx + f.
  void Translate(double tx, double ty) noexcept;
  // Scales by (sx, sy) in local coordinates: a and b times sx, c and d times sy.
  void Scale(double sx, double sy) noexcept;

  // The length of the image of the vector (k, k), k = 0.707106781 (nine decimals, so the identity
  // gives 0.99999999974, not exactly 1): with x = k a + k b and y = k c + k d, sqrt(x^2 + y^2).
  // Flattening uses it as the pixels per user unit that set the arc tolerance.
  [[nodiscard]] double GetScale() const noexcept;

  // (x a + y c + e, x b + y d + f).
  [[nodiscard]] std::pair<double, double> TransformPoint(double x, double y) const noexcept {
    const auto& m = *this;
    return {x * m[0] + y * m[2] + m[4], x * m[1] + y * m[3] + m[5]};
  }
};

// [1, 0, 0, 1, 0, 0].
[[nodiscard]] constexpr Matrix NewIdentityMatrix() noexcept {
  return Matrix(1, 0, 0, 1, 0, 0);
}

}  // namespace tickmark::drawing
