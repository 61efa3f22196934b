/*
 * Style reset, angle conversion and the last step of text measuring: FinishTextBox gets its angle
 * from TurnDegrees and clamps after turning, so the limits hold for the turned box.
 */
#include "tickmark/backend/internal/styled_renderer.hpp"

#include <cmath>

#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark::internal {

void StyledRenderer::resetStyleKeepingFont() noexcept {
  Style fresh;
  // The font must leave s before the next line overwrites it.
  fresh.Font = std::move(s.Font);
  s = std::move(fresh);
}

double TurnDegrees(double radians) noexcept {
  // fmod keeps the sign: -5π/2 becomes -π/2, so -90 degrees.
  return util::Math::RadiansToDegrees(std::fmod(radians, util::Math::kTwoPi));
}

Box FinishTextBox(Box box, const std::optional<double>& rotationRadians) {
  if (rotationRadians) box = box.Corners().Rotate(TurnDegrees(*rotationRadians)).Box();
  box.Top = util::ClampInt(box.Top);
  box.Left = util::ClampInt(box.Left);
  box.Right = util::ClampInt(box.Right);
  box.Bottom = util::ClampInt(box.Bottom);
  return box;
}

}  // namespace tickmark::internal
