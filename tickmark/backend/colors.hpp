#pragma once
// The chart colours: named colours, defaults, the series colour sequences and palettes.

#include <array>
#include <memory>

#include "tickmark/core/box.hpp"
#include "tickmark/drawing/color.hpp"

namespace tickmark {

using drawing::Color;

// Named colours of the chart layer (not the same values as drawing's colours of the same names).
inline constexpr Color ColorWhite{255, 255, 255, 255};
inline constexpr Color ColorBlack{51, 51, 51, 255};
inline constexpr Color ColorLightGray{239, 239, 239, 255};
inline constexpr Color ColorRed{217, 0, 116, 255};
inline constexpr Color ColorAlternateGreen{42, 190, 137, 255};

// Built-in chart colours: background fill and stroke, canvas fill and stroke, axes, text, grid and
// series strokes, annotation fill.
inline constexpr Color DefaultBackgroundColor{255, 255, 255, 255};
inline constexpr Color DefaultBackgroundStrokeColor{255, 255, 255, 255};
inline constexpr Color DefaultCanvasColor{255, 255, 255, 255};
inline constexpr Color DefaultCanvasStrokeColor{255, 255, 255, 255};
inline constexpr Color DefaultAxisColor{51, 51, 51, 255};
inline constexpr Color DefaultTextColor{51, 51, 51, 255};
inline constexpr Color DefaultStrokeColor{239, 239, 239, 255};
inline constexpr Color DefaultAnnotationFillColor{255, 255, 255, 255};

// Padding around the chart's canvas: 5 on every side, not marked set.
inline constexpr Box DefaultBackgroundPadding{5, 5, 5, 5, false};
// Padding inside an annotation callout: 5 on every side, not marked set.
inline constexpr Box DefaultAnnotationPadding{5, 5, 5, 5, false};

// Series colours: 0074d9, 00d965, d90074, 00d9d2, d96500.
inline constexpr std::array<Color, 5> DefaultColors{{
    {0, 116, 217, 255},
    {0, 217, 101, 255},
    {217, 0, 116, 255},
    {0, 217, 210, 255},
    {217, 101, 0, 255},
}};

// Alternate series colours: 6ac3cb, 2abe89, 6e808b, f0ae5a, then the five DefaultColors.
inline constexpr std::array<Color, 9> DefaultAlternateColors{{
    {106, 195, 203, 255},
    {42, 190, 137, 255},
    {110, 128, 139, 255},
    {240, 174, 90, 255},
    {0, 116, 217, 255},
    {0, 217, 101, 255},
    {217, 0, 116, 255},
    {0, 217, 210, 255},
    {217, 101, 0, 255},
}};

// Colour-blind-safe series colours, each at least 3:1 in contrast with white: blue 0072b2,
// vermillion d55e00, bluish green 009e73, reddish purple cc79a7, indigo 332288, wine 882255, olive
// 999933, near-black 222222. They stay apart as seen with protanopia or deuteranopia.
inline constexpr std::array<Color, 8> ColorBlindSafeColors{{
    {0, 114, 178, 255},
    {213, 94, 0, 255},
    {0, 158, 115, 255},
    {204, 121, 167, 255},
    {51, 34, 136, 255},
    {136, 34, 85, 255},
    {153, 153, 51, 255},
    {34, 34, 34, 255},
}};

// DefaultColors[index mod 5]; negative indexes wrap too.
[[nodiscard]] Color GetDefaultColor(int index) noexcept;
// DefaultAlternateColors[index mod 9]; negative indexes wrap too.
[[nodiscard]] Color GetAlternateColor(int index) noexcept;

// Where a chart gets its background, canvas, axis, text and series colours.
class ColorPalette {
 public:
  virtual ~ColorPalette() = default;
  // Axes, ticks and their labels.
  [[nodiscard]] virtual Color AxisStrokeColor() const = 0;
  // The fill behind the whole chart.
  [[nodiscard]] virtual Color BackgroundColor() const = 0;
  // The outline of the background.
  [[nodiscard]] virtual Color BackgroundStrokeColor() const = 0;
  // The fill of the plotting area.
  [[nodiscard]] virtual Color CanvasColor() const = 0;
  // The outline of the plotting area.
  [[nodiscard]] virtual Color CanvasStrokeColor() const = 0;
  // The colour of the series at index (any int, palettes wrap around).
  [[nodiscard]] virtual Color GetSeriesColor(int index) const = 0;
  // Titles and legend text.
  [[nodiscard]] virtual Color TextColor() const = 0;
};

// The default palette: the Default* colours and GetDefaultColor for series. Immutable, shared.
extern const std::shared_ptr<const ColorPalette> DefaultColorPalette;
// Like DefaultColorPalette, with GetAlternateColor for series.
extern const std::shared_ptr<const ColorPalette> AlternateColorPalette;
// Like DefaultColorPalette, with ColorBlindSafeColors[index mod 8] for series.
extern const std::shared_ptr<const ColorPalette> ColorBlindSafePalette;

}  // namespace tickmark
