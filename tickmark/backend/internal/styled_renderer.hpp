#pragma once
// What both back-ends share: the style state the Renderer setters write, and the last steps of a
// measured text box. Internal to the library.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tickmark/backend/internal/renderer_settings.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// A renderer whose colour, stroke and font setters write into one Style. A font size that is not
// finite and positive, and a dash pattern that cannot be drawn, are written as unset (10 points,
// solid), the rule of renderer_settings.hpp.
class StyledRenderer : public Renderer {
 public:
  void SetFillColor(Color c) override { s.FillColor = c; }
  void SetFont(std::shared_ptr<const TrueTypeFont> f) override { s.Font = std::move(f); }
  void SetFontColor(Color c) override { s.FontColor = c; }
  void SetFontSize(double size) override { s.FontSize = FontSizeOrDefault(size); }
  void SetStrokeColor(Color c) override { s.StrokeColor = c; }
  void SetStrokeDashArray(const std::vector<double>& dashArray) override {
    s.StrokeDashArray = DashOrSolid(dashArray);
  }
  void SetStrokeWidth(double width) override { s.StrokeWidth = width; }

  // The current style (all setters write into it).
  [[nodiscard]] const Style& style() const noexcept { return s; }

 protected:
  // Empties the style, keeping only the font.
  void resetStyleKeepingFont() noexcept;

  Style s{};
};

// A text rotation in degrees: the angle in radians taken within one turn (keeping its sign).
[[nodiscard]] double TurnDegrees(double radians) noexcept;

// A measured text box turned about its centre when a rotation is set, then each side clamped to the
// int range: a huge font size or DPI measures as far as pixel coordinates reach and no further, so
// that the layout arithmetic over a few such boxes stays far from the int64 limits.
[[nodiscard]] Box FinishTextBox(Box box, const std::optional<double>& rotationRadians);

}  // namespace tickmark::internal
