#pragma once
// The style record of every chart element. Every field's zero value means "unset"; getters fall
// back to a caller default, else to a built-in default. Styles cascade with InheritFrom.
//
//   tickmark::Style s{.StrokeWidth = 2, .StrokeColor = tickmark::ColorBlack};
//   s.GetStrokeWidth(1);                        // 2 (set)
//   s.GetFontSize();                            // 10 (built-in default)
//   s.InheritFrom(defaults).WriteToRenderer(r); // own fields win, defaults fill the rest

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tickmark/backend/text_enums.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/drawing/color.hpp"

namespace tickmark {

class Range;
class Renderer;
class TrueTypeFont;
using drawing::Color;

// The colour of the dot at one point: (xrange, yrange, index, x, y) -> colour.
using DotColorProvider =
    std::function<Color(const Range& xrange, const Range& yrange, int index, double x, double y)>;
// The dot width (radius in pixels) at one point: (xrange, yrange, index, x, y) -> width.
using SizeProvider =
    std::function<double(const Range& xrange, const Range& yrange, int index, double x, double y)>;

// Stroke, fill, dot and text settings. A colour is set when not all channels are 0; a float when
// it is not 0 (negative values and NaN count as set); the dash array when it is not empty; the font
// and the providers when present; the padding when its IsZero is false; an enumeration or integer
// when it is not 0. Every field has a default member initializer, so designated initializers may
// name any subset without -Wmissing-field-initializers warnings.
struct Style {
  // Whether the element is drawn at all; false by default.
  bool Show = false;
  // Space between the element's box and its content.
  Box Padding{};
  // Line width in pixels.
  double StrokeWidth = 0;
  // Line colour.
  Color StrokeColor{};
  // Dash pattern (on, off, ...) in pixels; empty draws solid lines.
  std::vector<double> StrokeDashArray{};
  // Colour of the dots drawn at the points.
  Color DotColor{};
  // Dot radius in pixels.
  double DotWidth = 0;
  // Per-point dot radius; wins over DotWidth when present.
  SizeProvider DotWidthProvider{};
  // Per-point dot colour; wins over DotColor when present.
  tickmark::DotColorProvider DotColorProvider{};
  // Fill colour.
  Color FillColor{};
  // Font size in points.
  double FontSize = 0;
  // Text colour.
  Color FontColor{};
  // The font; absent means the renderer's default font.
  std::shared_ptr<const TrueTypeFont> Font{};
  // Horizontal placement of text in its box.
  tickmark::TextHorizontalAlign TextHorizontalAlign = TextHorizontalAlignUnset;
  // Vertical placement of text in its box.
  tickmark::TextVerticalAlign TextVerticalAlign = TextVerticalAlignUnset;
  // Wrapping of text to its box's width.
  tickmark::TextWrap TextWrap = TextWrapUnset;
  // Pixels between wrapped lines.
  int TextLineSpacing = 0;
  // Text rotation in degrees.
  double TextRotationDegrees = 0;
  // Draw every point of a dense line series; by default a series of more than eight points per
  // pixel column is drawn through the first, lowest, highest and last point of each column.
  bool KeepAllPoints = false;

  // True when none of StrokeColor, StrokeWidth, DotColor, DotWidth, FillColor, FontColor, FontSize
  // and Font is set (the other fields are not consulted).
  [[nodiscard]] bool IsZero() const noexcept;
  // StrokeColor set and StrokeWidth > 0.
  [[nodiscard]] bool ShouldDrawStroke() const noexcept;
  // FillColor set.
  [[nodiscard]] bool ShouldDrawFill() const noexcept;
  // (DotColor set and DotWidth > 0) or a dot provider present.
  [[nodiscard]] bool ShouldDrawDot() const noexcept;

  // Getters: the field when set; else the fallback when given (even if it is unset itself); else
  // the built-in default shown.
  [[nodiscard]] Color GetStrokeColor() const noexcept;  // transparent
  // The field when set, else fallback.
  [[nodiscard]] Color GetStrokeColor(Color fallback) const noexcept;
  [[nodiscard]] Color GetFillColor() const noexcept;  // transparent
  // The field when set, else fallback.
  [[nodiscard]] Color GetFillColor(Color fallback) const noexcept;
  [[nodiscard]] Color GetDotColor() const noexcept;  // transparent
  // The field when set, else fallback.
  [[nodiscard]] Color GetDotColor(Color fallback) const noexcept;
  [[nodiscard]] Color GetFontColor() const noexcept;  // transparent
  // The field when set, else fallback.
  [[nodiscard]] Color GetFontColor(Color fallback) const noexcept;
  [[nodiscard]] double GetStrokeWidth() const noexcept;  // 0
  // The field when set, else fallback.
  [[nodiscard]] double GetStrokeWidth(double fallback) const noexcept;
  [[nodiscard]] double GetDotWidth() const noexcept;  // 0
  // The field when set, else fallback.
  [[nodiscard]] double GetDotWidth(double fallback) const noexcept;
  [[nodiscard]] double GetFontSize() const noexcept;  // 10
  // The field when set, else fallback.
  [[nodiscard]] double GetFontSize(double fallback) const noexcept;
  [[nodiscard]] std::vector<double> GetStrokeDashArray() const;  // empty
  // The field when set, else fallback.
  [[nodiscard]] std::vector<double> GetStrokeDashArray(const std::vector<double>& fallback) const;
  [[nodiscard]] std::shared_ptr<const TrueTypeFont> GetFont() const noexcept;  // null
  // The field when set, else fallback.
  [[nodiscard]] std::shared_ptr<const TrueTypeFont> GetFont(
      std::shared_ptr<const TrueTypeFont> fallback) const noexcept;
  [[nodiscard]] Box GetPadding() const noexcept;  // the zero box
  // The field when set, else fallback.
  [[nodiscard]] Box GetPadding(Box fallback) const noexcept;
  [[nodiscard]] tickmark::TextHorizontalAlign GetTextHorizontalAlign() const noexcept;  // unset
  // The field when set, else fallback.
  [[nodiscard]] tickmark::TextHorizontalAlign GetTextHorizontalAlign(
      tickmark::TextHorizontalAlign fallback) const noexcept;
  [[nodiscard]] tickmark::TextVerticalAlign GetTextVerticalAlign() const noexcept;  // unset
  // The field when set, else fallback.
  [[nodiscard]] tickmark::TextVerticalAlign GetTextVerticalAlign(
      tickmark::TextVerticalAlign fallback) const noexcept;
  [[nodiscard]] tickmark::TextWrap GetTextWrap() const noexcept;  // unset
  // The field when set, else fallback.
  [[nodiscard]] tickmark::TextWrap GetTextWrap(tickmark::TextWrap fallback) const noexcept;
  [[nodiscard]] int GetTextLineSpacing() const noexcept;  // 5
  // The field when set, else fallback.
  [[nodiscard]] int GetTextLineSpacing(int fallback) const noexcept;
  [[nodiscard]] double GetTextRotationDegrees() const noexcept;  // 0
  // The field when set, else fallback.
  [[nodiscard]] double GetTextRotationDegrees(double fallback) const noexcept;

  // Option subsets: a new style holding only the listed fields of the receiver.
  // StrokeDashArray, StrokeColor, StrokeWidth.
  [[nodiscard]] Style GetStrokeOptions() const;
  // FillColor.
  [[nodiscard]] Style GetFillOptions() const;
  // StrokeDashArray, FillColor, StrokeColor, StrokeWidth.
  [[nodiscard]] Style GetFillAndStrokeOptions() const;
  // FillColor = StrokeColor = DotColor, StrokeWidth = 1, no dashes.
  [[nodiscard]] Style GetDotOptions() const;
  // FontColor, FontSize, Font, the three text enumerations, TextLineSpacing, TextRotationDegrees.
  [[nodiscard]] Style GetTextOptions() const;

  // Each field is the receiver's when set, else defaults' (whatever that is); the dot providers
  // come from the receiver alone; Show is always false.
  [[nodiscard]] Style InheritFrom(const Style& defaults) const;

  // Calls, in this order: SetStrokeColor, SetStrokeWidth, SetStrokeDashArray, SetFillColor,
  // SetFont, SetFontColor, SetFontSize, ClearTextRotation, then SetTextRotation (in radians) only
  // when TextRotationDegrees is not 0. Values come from the getters without defaults, so unset
  // colours go out as the zero colour, an absent font as null and the font size as 10.
  void WriteToRenderer(Renderer& r) const;
  // SetStrokeColor, SetStrokeWidth, SetStrokeDashArray, SetFillColor, in this order.
  void WriteDrawingOptionsToRenderer(Renderer& r) const;
  // SetFont, SetFontColor, SetFontSize, in this order (an absent font is passed on as null).
  void WriteTextOptionsToRenderer(Renderer& r) const;

  // A JSON-like one-line description; "{}" when IsZero (even with Show set). Otherwise eleven
  // "key": value entries joined by ", " in braces, in this order: show, padding (Box::String),
  // stroke_width (two decimals; null when negative or NaN), stroke_color, stroke_dash_array
  // ([1.00, 2.00]), dot_width (like stroke_width), dot_color, fill_color, font_size (two decimals
  // and "pt", in double quotes), font_color, font (the family name in double quotes, with '"', '\'
  // and control characters escaped JSON-style). Unset values print null:
  //   {"show": false, "padding": null, "stroke_width": 5.00, "stroke_color": null, ...}
  // Numbers never depend on the process locale.
  [[nodiscard]] std::string String() const;
};

// A style whose only set field is Show = true.
[[nodiscard]] Style StyleShow();

}  // namespace tickmark
