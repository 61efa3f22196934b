/*
 * Decides what a style means: which fields count as set, what an unset one falls back to, and how
 * the result reaches a renderer. The isSet overloads hold the rule, and the getters apply it,
 * mostly through orElse. InheritFrom uses the getters to merge a style with its defaults, the
 * options methods cut out the part one kind of drawing needs, and the write methods pass the
 * values to the renderer, so merging has to come before writing. No separate record is kept of
 * what was set, so zero and unset are the same.
 */
#include "tickmark/backend/style.hpp"

#include <type_traits>

#include "absl/strings/str_format.h"
#include "tickmark/backend/internal/renderer_settings.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {
namespace {

constexpr int kDefaultTextLineSpacing = 5;

// The set rules of the fields: a colour when not all zero; a float when not 0 (NaN counts as
// set); the padding when not IsZero; a font when present; an enumeration or integer when not 0; the
// dash array when not empty.
bool isSet(Color c) noexcept {
  return !c.IsZero();
}
bool isSet(double v) noexcept {
  return v != 0;
}
bool isSet(const Box& b) noexcept {
  return !b.IsZero();
}
bool isSet(const std::shared_ptr<const TrueTypeFont>& f) noexcept {
  return f != nullptr;
}
bool isSet(const std::vector<double>& v) noexcept {
  return !v.empty();
}
template <typename Enum>
requires std::is_enum_v<Enum> || std::is_same_v<Enum, int>
bool isSet(Enum v) noexcept {
  return v != Enum{};
}

// The field when set, else the fallback.
template <typename T>
T orElse(const T& field, const T& fallback) noexcept {
  // Because zero means unset, a caller cannot override a default with zero: a width of 0 with a
  // fallback of 2 gives 2.
  return isSet(field) ? field : fallback;
}

// Appends s with '"', '\' and control characters escaped JSON-style, so that a caller's font name
// cannot break the quoted one-line form.
void appendEscaped(std::string& out, const std::string& s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      absl::StrAppendFormat(&out, "\\u%04x", static_cast<unsigned>(u));
    } else {
      out.push_back(c);
    }
  }
}

void appendColor(std::string& out, Color c) {
  if (isSet(c)) {
    out += c.String();
  } else {
    out += "null";
  }
}

// A width entry: printed when >= 0 (0 included, NaN and negatives excluded).
void appendWidth(std::string& out, double w) {
  if (w >= 0) {
    absl::StrAppendFormat(&out, "%0.2f", w);
  } else {
    out += "null";
  }
}

}  // namespace

bool Style::IsZero() const noexcept {
  // Show, Padding, the dash array, the text layout fields and the dot providers are not looked at,
  // so a style with only those set counts as zero, and String prints it as empty braces.
  return !(isSet(StrokeColor) || isSet(StrokeWidth) || isSet(DotColor) || isSet(DotWidth) ||
           isSet(FillColor) || isSet(FontColor) || isSet(FontSize) || isSet(Font));
}

bool Style::ShouldDrawStroke() const noexcept {
  // A width of NaN counts as set but fails the comparison with 0, so it draws no stroke.
  return isSet(StrokeColor) && StrokeWidth > 0;
}

bool Style::ShouldDrawFill() const noexcept {
  return isSet(FillColor);
}

bool Style::ShouldDrawDot() const noexcept {
  // Either provider is enough by itself, even when DotColor and DotWidth are unset.
  return (isSet(DotColor) && DotWidth > 0) || static_cast<bool>(DotColorProvider) ||
         static_cast<bool>(DotWidthProvider);
}

Color Style::GetStrokeColor() const noexcept {
  return GetStrokeColor(Color{});
}
Color Style::GetStrokeColor(Color fallback) const noexcept {
  return orElse(StrokeColor, fallback);
}
Color Style::GetFillColor() const noexcept {
  return GetFillColor(Color{});
}
Color Style::GetFillColor(Color fallback) const noexcept {
  return orElse(FillColor, fallback);
}
Color Style::GetDotColor() const noexcept {
  return GetDotColor(Color{});
}
Color Style::GetDotColor(Color fallback) const noexcept {
  return orElse(DotColor, fallback);
}
Color Style::GetFontColor() const noexcept {
  return GetFontColor(Color{});
}
Color Style::GetFontColor(Color fallback) const noexcept {
  return orElse(FontColor, fallback);
}
double Style::GetStrokeWidth() const noexcept {
  return GetStrokeWidth(0.0);
}
double Style::GetStrokeWidth(double fallback) const noexcept {
  return orElse(StrokeWidth, fallback);
}
double Style::GetDotWidth() const noexcept {
  return GetDotWidth(0.0);
}
double Style::GetDotWidth(double fallback) const noexcept {
  return orElse(DotWidth, fallback);
}
double Style::GetFontSize() const noexcept {
  // An unset size gives the default size here, whereas InheritFrom passes the other style's raw
  // field and so can return 0.
  return GetFontSize(internal::kDefaultFontSizePoints);
}
double Style::GetFontSize(double fallback) const noexcept {
  return orElse(FontSize, fallback);
}
std::shared_ptr<const TrueTypeFont> Style::GetFont() const noexcept {
  return GetFont(nullptr);
}
std::shared_ptr<const TrueTypeFont> Style::GetFont(
    std::shared_ptr<const TrueTypeFont> fallback) const noexcept {
  return orElse(Font, fallback);
}
Box Style::GetPadding() const noexcept {
  return GetPadding(Box{});
}
Box Style::GetPadding(Box fallback) const noexcept {
  return orElse(Padding, fallback);
}
TextHorizontalAlign Style::GetTextHorizontalAlign() const noexcept {
  return GetTextHorizontalAlign(TextHorizontalAlignUnset);
}
// The parameter type is qualified because inside the class the plain name means the field.
TextHorizontalAlign Style::GetTextHorizontalAlign(
    tickmark::TextHorizontalAlign fallback) const noexcept {
  return orElse(TextHorizontalAlign, fallback);
}
TextVerticalAlign Style::GetTextVerticalAlign() const noexcept {
  return GetTextVerticalAlign(TextVerticalAlignUnset);
}
TextVerticalAlign Style::GetTextVerticalAlign(tickmark::TextVerticalAlign fallback) const noexcept {
  return orElse(TextVerticalAlign, fallback);
}
TextWrap Style::GetTextWrap() const noexcept {
  return GetTextWrap(TextWrapUnset);
}
TextWrap Style::GetTextWrap(tickmark::TextWrap fallback) const noexcept {
  return orElse(TextWrap, fallback);
}
int Style::GetTextLineSpacing() const noexcept {
  return GetTextLineSpacing(kDefaultTextLineSpacing);
}
int Style::GetTextLineSpacing(int fallback) const noexcept {
  return orElse(TextLineSpacing, fallback);
}
double Style::GetTextRotationDegrees() const noexcept {
  return GetTextRotationDegrees(0.0);
}
double Style::GetTextRotationDegrees(double fallback) const noexcept {
  return orElse(TextRotationDegrees, fallback);
}
std::vector<double> Style::GetStrokeDashArray() const {
  return StrokeDashArray;
}
std::vector<double> Style::GetStrokeDashArray(const std::vector<double>& fallback) const {
  return isSet(StrokeDashArray) ? StrokeDashArray : fallback;
}

Style Style::GetStrokeOptions() const {
  Style s;
  s.StrokeDashArray = StrokeDashArray;
  s.StrokeColor = StrokeColor;
  s.StrokeWidth = StrokeWidth;
  return s;
}

Style Style::GetFillOptions() const {
  Style s;
  s.FillColor = FillColor;
  return s;
}

Style Style::GetFillAndStrokeOptions() const {
  Style s = GetStrokeOptions();
  s.FillColor = FillColor;
  return s;
}

Style Style::GetDotOptions() const {
  Style s;
  s.FillColor = DotColor;
  s.StrokeColor = DotColor;
  s.StrokeWidth = 1.0;
  return s;
}

Style Style::GetTextOptions() const {
  Style s;
  s.FontColor = FontColor;
  s.FontSize = FontSize;
  s.Font = Font;
  s.TextHorizontalAlign = TextHorizontalAlign;
  s.TextVerticalAlign = TextVerticalAlign;
  s.TextWrap = TextWrap;
  s.TextLineSpacing = TextLineSpacing;
  s.TextRotationDegrees = TextRotationDegrees;
  return s;
}

Style Style::InheritFrom(const Style& defaults) const {
  // Each fallback is the raw field of the defaults and not its getter, so a field unset in both
  // stays unset and a further InheritFrom can still fill it. With a width of 0 here and 2 in the
  // defaults the result is 2; with 0 in both it is 0. Show is not copied.
  Style s;
  s.StrokeColor = GetStrokeColor(defaults.StrokeColor);
  s.StrokeWidth = GetStrokeWidth(defaults.StrokeWidth);
  s.StrokeDashArray = GetStrokeDashArray(defaults.StrokeDashArray);
  s.DotColor = GetDotColor(defaults.DotColor);
  s.DotWidth = GetDotWidth(defaults.DotWidth);
  // The providers come from this style alone; those of the defaults are dropped.
  s.DotWidthProvider = DotWidthProvider;
  s.DotColorProvider = DotColorProvider;
  s.FillColor = GetFillColor(defaults.FillColor);
  s.FontColor = GetFontColor(defaults.FontColor);
  s.FontSize = GetFontSize(defaults.FontSize);
  s.Font = GetFont(defaults.Font);
  s.Padding = GetPadding(defaults.Padding);
  s.TextHorizontalAlign = GetTextHorizontalAlign(defaults.TextHorizontalAlign);
  s.TextVerticalAlign = GetTextVerticalAlign(defaults.TextVerticalAlign);
  s.TextWrap = GetTextWrap(defaults.TextWrap);
  s.TextLineSpacing = GetTextLineSpacing(defaults.TextLineSpacing);
  s.TextRotationDegrees = GetTextRotationDegrees(defaults.TextRotationDegrees);
  // A flag has no unset state to tell from false, so either side can switch it on and neither can
  // switch it off for the other.
  s.KeepAllPoints = KeepAllPoints || defaults.KeepAllPoints;
  return s;
}

void Style::WriteToRenderer(Renderer& r) const {
  WriteDrawingOptionsToRenderer(r);
  WriteTextOptionsToRenderer(r);
  // The rotation is cleared first because it is only written when not 0; without this, an earlier
  // element's rotation would stay in force for this one's text.
  r.ClearTextRotation();
  if (const double degrees = GetTextRotationDegrees(); degrees != 0) {
    r.SetTextRotation(util::Math::DegreesToRadians(degrees));
  }
}

void Style::WriteDrawingOptionsToRenderer(Renderer& r) const {
  // Unset fields are written as well, as zero values, so that no colour or width from an earlier
  // style remains in the renderer.
  r.SetStrokeColor(GetStrokeColor());
  r.SetStrokeWidth(GetStrokeWidth());
  // The field itself: it is the getter's result without defaults, and passing it avoids a copy.
  r.SetStrokeDashArray(StrokeDashArray);
  r.SetFillColor(GetFillColor());
}

void Style::WriteTextOptionsToRenderer(Renderer& r) const {
  // With no font set this passes null, so the font of an earlier style is not kept.
  r.SetFont(GetFont());
  r.SetFontColor(GetFontColor());
  r.SetFontSize(GetFontSize());
}

std::string Style::String() const {
  if (IsZero()) return "{}";
  std::string out = "{\"show\": ";
  out += Show ? "true" : "false";

  out += ", \"padding\": ";
  out += isSet(Padding) ? Padding.String() : "null";

  out += ", \"stroke_width\": ";
  appendWidth(out, StrokeWidth);

  out += ", \"stroke_color\": ";
  appendColor(out, StrokeColor);

  out += ", \"stroke_dash_array\": ";
  if (isSet(StrokeDashArray)) {
    out += '[';
    for (std::size_t i = 0; i < StrokeDashArray.size(); ++i) {
      if (i > 0) out += ", ";
      // Dashes of 5 and 2.5 print as [5.00, 2.50].
      absl::StrAppendFormat(&out, "%.2f", StrokeDashArray[i]);
    }
    out += ']';
  } else {
    out += "null";
  }

  out += ", \"dot_width\": ";
  appendWidth(out, DotWidth);

  out += ", \"dot_color\": ";
  appendColor(out, DotColor);

  out += ", \"fill_color\": ";
  appendColor(out, FillColor);

  out += ", \"font_size\": ";
  if (isSet(FontSize)) {
    absl::StrAppendFormat(&out, "\"%0.2fpt\"", FontSize);
  } else {
    out += "null";
  }

  out += ", \"font_color\": ";
  appendColor(out, FontColor);

  out += ", \"font\": ";
  if (Font) {
    out += '"';
    appendEscaped(out, Font->FamilyName());
    out += '"';
  } else {
    out += "null";
  }
  out += '}';
  return out;
}

Style StyleShow() {
  Style s;
  // Show does not count in IsZero, so this style still counts as zero.
  s.Show = true;
  return s;
}

}  // namespace tickmark
