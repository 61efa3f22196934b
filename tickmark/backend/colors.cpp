/*
 * Turns any int index into a series colour and supplies the three shared palettes. The palettes
 * inherit their fixed colours from one base and differ only in the table their series lookup
 * passes to wrapped. The palette pointers are filled during dynamic initialization, so static
 * initializers in other source files must not rely on them.
 */
#include "tickmark/backend/colors.hpp"

namespace tickmark {
namespace {

// index mod size, wrapped into [0, size) for negative indexes too.
template <std::size_t N>
Color wrapped(const std::array<Color, N>& colors, int index) noexcept {
  // The size becomes an int first, because with an unsigned size a negative index would convert to
  // a huge value before the remainder is taken. For five colours, -1 % 5 is -1, and adding 5 gives
  // 4.
  constexpr int n = static_cast<int>(N);
  const int i = index % n;
  return colors[static_cast<std::size_t>(i < 0 ? i + n : i)];
}

// The colours both palettes share.
class basePalette : public ColorPalette {
 public:
  [[nodiscard]] Color AxisStrokeColor() const override { return DefaultAxisColor; }
  [[nodiscard]] Color BackgroundColor() const override { return DefaultBackgroundColor; }
  [[nodiscard]] Color BackgroundStrokeColor() const override {
    return DefaultBackgroundStrokeColor;
  }
  [[nodiscard]] Color CanvasColor() const override { return DefaultCanvasColor; }
  [[nodiscard]] Color CanvasStrokeColor() const override { return DefaultCanvasStrokeColor; }
  [[nodiscard]] Color TextColor() const override { return DefaultTextColor; }
};

class defaultColorPalette final : public basePalette {
 public:
  [[nodiscard]] Color GetSeriesColor(int index) const override { return GetDefaultColor(index); }
};

class alternateColorPalette final : public basePalette {
 public:
  [[nodiscard]] Color GetSeriesColor(int index) const override { return GetAlternateColor(index); }
};

class colorBlindSafePalette final : public basePalette {
 public:
  [[nodiscard]] Color GetSeriesColor(int index) const override;
};

}  // namespace

Color GetDefaultColor(int index) noexcept {
  return wrapped(DefaultColors, index);
}

Color GetAlternateColor(int index) noexcept {
  return wrapped(DefaultAlternateColors, index);
}

const std::shared_ptr<const ColorPalette> DefaultColorPalette =
    std::make_shared<const defaultColorPalette>();
const std::shared_ptr<const ColorPalette> AlternateColorPalette =
    std::make_shared<const alternateColorPalette>();

// Index 8 gives the first colour again and -1 the last, entry 7.
Color colorBlindSafePalette::GetSeriesColor(int index) const {
  return wrapped(ColorBlindSafeColors, index);
}

const std::shared_ptr<const ColorPalette> ColorBlindSafePalette =
    std::make_shared<const colorBlindSafePalette>();

}  // namespace tickmark
