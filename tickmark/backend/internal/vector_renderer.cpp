#include "tickmark/backend/internal/vector_renderer.hpp"

#include <absl/strings/str_cat.h>
#include <absl/strings/str_format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/backend/internal/renderer_settings.hpp"
#include "tickmark/backend/internal/xml_text.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/shaped_text.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

constexpr double kPi = std::numbers::pi;

// Appends a font family name for a single-quoted CSS string inside a double-quoted XML attribute:
// quotes, backslashes and control characters become CSS hex escapes, & < > entity references.
void appendCssStringInAttribute(std::string& out, std::string_view s) {
  util::ForEachCodePoint(s, [&](char32_t c) {
    if (c == '\'' || c == '"' || c == '\\' || c < 0x20 || c == 0x7F || !IsXmlChar(c)) {
      absl::StrAppendFormat(&out, "\\%x ", static_cast<std::uint32_t>(c));
    } else {
      AppendXmlChar(out, c);
    }
  });
}

// The two digits of every number from 0 to 99: "00", "01", ..., "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the two digits of u (below 100) at out.
char* writePair(char* out, unsigned u) {
  out[0] = kDigitPairs[2 * u];
  out[1] = kDigitPairs[2 * u + 1];
  return out + 2;
}

// Writes v as std::to_chars does; the pixel coordinates of a chart (0 to 9999) two digits at a
// time, which is several times faster.
char* writeInt(char* out, char* last, std::int64_t v) {
  if (v < 0 || v >= 10000) return std::to_chars(out, last, v).ptr;
  const auto u = static_cast<unsigned>(v);
  if (u < 10) {
    *out = static_cast<char>('0' + u);
    return out + 1;
  }
  if (u < 100) return writePair(out, u);
  if (u < 1000) {
    *out++ = static_cast<char>('0' + u / 100);
  } else {
    out = writePair(out, u / 100);
  }
  return writePair(out, u % 100);
}

// The most bytes a command of N integer arguments takes: a line feed, the letter, and for each
// argument a separator and up to 20 characters.
template <std::size_t N>
constexpr std::size_t kCommandBytes = 2 + N * 21;

// Writes a path command of a letter and integer arguments at out and returns its end: "L 1 2" for
// (' ', ' ') separators, "Q1,2 3,4" for ('\0', ',', ' ', ','), after a line feed when newLine.
// Path building is the hot path of long series, so numbers are printed with writeInt
// (locale-independent, the same digits as "%d"). Writes at most kCommandBytes<N> bytes.
template <std::size_t N>
char* writeCommand(char* out, bool newLine, char letter, const char (&separators)[N],
                   const std::array<std::int64_t, N>& args) {
  char* const last = out + kCommandBytes<N>;
  if (newLine) *out++ = '\n';
  *out++ = letter;
  for (std::size_t i = 0; i < N; ++i) {
    if (separators[i] != '\0') *out++ = separators[i];
    out = writeInt(out, last, args[i]);
  }
  return out;
}

// The room reserved at the end of the pending path at a time: commands are written into it in
// place, and it is made part of the string (zero-filled) a piece at a time.
constexpr std::size_t kPathRoom = std::size_t{64} << 10;

}  // namespace

void SvgCanvas::Start(int w, int h) {
  StartShownAt(w, h, w, h);
}

void SvgCanvas::StartShownAt(int w, int h, int shownWidth, int shownHeight) {
  width = w;
  height = h;
  absl::StrAppendFormat(w_,
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%d\" "
                        "height=\"%d\"",
                        shownWidth, shownHeight);
  // A document shown at its own size has no viewBox.
  if (shownWidth != w || shownHeight != h) {
    absl::StrAppendFormat(w_, " viewBox=\"0 0 %d %d\"", w, h);
  }
  w_->append(">\n");
}

void SvgCanvas::Path(std::string_view d, const Style& style) {
  absl::StrAppendFormat(w_, "<path %s d=\"%s\" style=\"%s\"/>", getStrokeDashArray(style),
                        absl::string_view(d.data(), d.size()), styleAsSVG(style));
}

void SvgCanvas::PathTaking(std::string& d, const Style& style) {
  if (d.size() <= w_->size()) {
    Path(d, style);
  } else {
    // Everything written so far and the element's head go in front of d, inside d's own buffer
    // (a move within memory already in use), and the buffers trade places.
    std::string head = *w_;
    absl::StrAppendFormat(&head, "<path %s d=\"", getStrokeDashArray(style));
    d.insert(0, head);
    absl::StrAppendFormat(&d, "\" style=\"%s\"/>", styleAsSVG(style));
    w_->swap(d);
  }
  d.clear();
}

void SvgCanvas::Text(int x, int y, std::string_view body, const Style& style) {
  absl::StrAppendFormat(w_, "<text x=\"%d\" y=\"%d\" style=\"%s\"", x, y, styleAsSVG(style));
  if (textTheta) {
    absl::StrAppendFormat(w_, " transform=\"rotate(%0.2f,%d,%d)\"",
                          internal::TurnDegrees(*textTheta), x, y);
  }
  w_->push_back('>');
  AppendXmlText(*w_, body);
  w_->append("</text>");
}

void SvgCanvas::Circle(int x, int y, int r, const Style& style) {
  absl::StrAppendFormat(w_, "<circle cx=\"%d\" cy=\"%d\" r=\"%d\" style=\"%s\"/>", x, y, r,
                        styleAsSVG(style));
}

void SvgCanvas::End() {
  w_->append("</svg>");
}

std::string SvgCanvas::styleAsSVG(const Style& style) const {
  std::string out;
  absl::StrAppendFormat(&out, "stroke-width:%d", util::TruncInt(style.StrokeWidth));
  if (style.StrokeColor.IsZero()) {
    out.append(";stroke:none");
  } else {
    absl::StrAppend(&out, ";stroke:", style.StrokeColor.String());
  }
  if (!style.FontColor.IsZero()) {
    absl::StrAppend(&out, ";fill:", style.FontColor.String());
  } else if (!style.FillColor.IsZero()) {
    absl::StrAppend(&out, ";fill:", style.FillColor.String());
  } else {
    out.append(";fill:none");
  }
  if (style.FontSize != 0) {
    absl::StrAppendFormat(
        &out, ";font-size:%.1fpx",
        internal::PointsToPixelsSaturating(dpi, internal::FontSizeOrDefault(style.FontSize)));
  }
  if (style.Font) absl::StrAppend(&out, ";", getFontFace(style));
  return out;
}

std::string SvgCanvas::getFontFace(const Style& style) const {
  const std::string* name = style.Font ? &style.Font->FamilyName() : nullptr;
  if (style.Font == nullptr || style.Font->FallbackChain().empty()) {
    if (name == nullptr || name->empty()) return "font-family:sans-serif";
    std::string out = "font-family:'";
    appendCssStringInAttribute(out, *name);
    out.append("',sans-serif");
    return out;
  }
  // Every family in fallback order (the embedded default font last), each once, so a viewer
  // falls back as the other back-ends do.
  std::string out = "font-family:";
  std::vector<std::string_view> named;
  const internal::FontList fonts(style.Font);
  for (std::size_t i = 0; i < fonts.Size(); ++i) {
    const std::string& family = fonts.At(i)->FamilyName();
    if (family.empty() || std::find(named.begin(), named.end(), family) != named.end()) continue;
    named.push_back(family);
    out.push_back('\'');
    appendCssStringInAttribute(out, family);
    out.append("',");
  }
  out.append("sans-serif");
  return out;
}

std::string SvgCanvas::getStrokeDashArray(const Style& style) const {
  if (style.StrokeDashArray.empty()) return {};
  std::string out = "stroke-dasharray=\"";
  for (std::size_t i = 0; i < style.StrokeDashArray.size(); ++i) {
    if (i > 0) out.append(", ");
    absl::StrAppendFormat(&out, "%0.1f", style.StrokeDashArray[i]);
  }
  out.push_back('"');
  return out;
}

VectorRenderer::VectorRenderer(int width, int height) : c(NewSvgCanvas(b)) {
  c.Start(width, height);
  bodyStart = b.size();
}

VectorRenderer::VectorRenderer(int width, int height, int shownWidth, int shownHeight)
    : c(NewSvgCanvas(b)) {
  c.StartShownAt(width, height, shownWidth, shownHeight);
  bodyStart = b.size();
}

void VectorRenderer::SetDPI(double d) {
  dpi = internal::DPIOrDefault(d);
  c.dpi = dpi;
}

void VectorRenderer::ResetStyle() {
  resetStyleKeepingFont();
}

std::string& VectorRenderer::settledPath() {
  p.resize(pathSize);
  return p;
}

void VectorRenderer::appendPoint(char letter, std::int64_t x, std::int64_t y) {
  constexpr std::size_t n = kCommandBytes<2>;
  if (p.size() - pathSize < n) {
    // Growing fourfold rather than twofold copies less on long paths; pages of the reserve that
    // are never written are never mapped.
    if (p.capacity() - pathSize < n)
      settledPath().reserve(std::max<std::size_t>(256, p.capacity() * 4));
    p.resize(std::min(p.capacity(), pathSize + kPathRoom));
  }
  char* const at = p.data() + pathSize;
  pathSize +=
      static_cast<std::size_t>(writeCommand<2>(at, pathSize != 0, letter, {' ', ' '}, {x, y}) - at);
}

void VectorRenderer::MoveTo(int x, int y) {
  appendPoint('M', x, y);
}

void VectorRenderer::LineTo(int x, int y) {
  appendPoint('L', x, y);
}

void VectorRenderer::QuadCurveTo(int cx, int cy, int x, int y) {
  std::array<char, kCommandBytes<4>> text;
  const char* const end =
      writeCommand<4>(text.data(), pathSize != 0, 'Q', {'\0', ',', ' ', ','}, {cx, cy, x, y});
  settledPath().append(text.data(), static_cast<std::size_t>(end - text.data()));
  pathSize = p.size();
}

void VectorRenderer::Close() {
  std::string& path = settledPath();
  if (!path.empty()) path.push_back('\n');
  path.push_back('Z');
  pathSize = path.size();
}

// The arc starts with a move (or a line, when the path has commands) to its start point, then one
// arc command whose rotation field carries the sweep in degrees. A sweep of a whole turn or more
// would end where it starts, which an SVG arc draws as nothing, so it is written as two half turns
// followed by an arc for what is left over.
void VectorRenderer::ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) {
  startAngle = internal::AngleOrZero(startAngle);
  delta = internal::AngleOrZero(delta);
  const double start = util::Math::RadianAdd(startAngle, kPi / 2);
  const double end = util::Math::RadianAdd(start, delta);
  // Offsets saturate at the int range, so adding them to an int centre never overflows.
  const auto pointAt = [&](double angle) {
    return std::pair<std::int64_t, std::int64_t>{
        std::int64_t{cx} + util::TruncInt(rx * std::sin(angle)),
        std::int64_t{cy} - util::TruncInt(ry * std::cos(angle))};
  };
  const auto [startX, startY] = pointAt(start);
  appendPoint(pathSize == 0 ? 'M' : 'L', startX, startY);
  std::string& path = settledPath();
  const int irx = util::TruncInt(rx), iry = util::TruncInt(ry);
  const double rest = std::fmod(delta, util::Math::kTwoPi);
  if (std::abs(delta) >= util::Math::kTwoPi) {
    const auto [oppositeX, oppositeY] = pointAt(util::Math::RadianAdd(start, kPi));
    absl::StrAppendFormat(&path, "\nA %d %d 0.00 0 1 %d %d\nA %d %d 0.00 0 1 %d %d", irx, iry,
                          oppositeX, oppositeY, irx, iry, startX, startY);
    pathSize = path.size();
    if (!std::isfinite(rest) || rest == 0) return;
  }
  const auto [endX, endY] = pointAt(end);
  absl::StrAppendFormat(&path, "\nA %d %d %.2f %d 1 %d %d", irx, iry,
                        util::Math::RadiansToDegrees(rest), rest > kPi ? 1 : 0, endX, endY);
  pathSize = path.size();
}

void VectorRenderer::drawPath(const Style& style) {
  c.PathTaking(settledPath(), style);
  pathSize = 0;
}

void VectorRenderer::Stroke() {
  drawPath(s.GetStrokeOptions());
}
void VectorRenderer::Fill() {
  drawPath(s.GetFillOptions());
}
void VectorRenderer::FillStroke() {
  drawPath(s.GetFillAndStrokeOptions());
}

void VectorRenderer::Circle(double radius, int x, int y) {
  c.Circle(x, y, util::TruncInt(radius), s.GetFillAndStrokeOptions());
}

void VectorRenderer::Text(std::string_view body, int x, int y) {
  internal::CheckTextLength(body);
  c.Text(x, y, body, s.GetTextOptions());
}

void VectorRenderer::SetTextRotation(double radians) {
  if (std::isfinite(radians)) {
    c.textTheta = radians;
  } else {
    c.textTheta.reset();
  }
}
void VectorRenderer::ClearTextRotation() {
  c.textTheta.reset();
}

Box VectorRenderer::MeasureText(std::string_view body) {
  internal::CheckTextLength(body);
  if (!s.Font) return Box{};
  std::int64_t advance = 0;
  if (internal::IsPlainAscii(*s.Font, body)) {
    advance = s.Font->MeasureString(body, s.FontSize, dpi);
  } else if (const internal::FontList fonts(s.Font); internal::NeedsShaping(fonts, body)) {
    // The scale MeasureString measures at: a face of the font size at this resolution.
    const std::int64_t scale = util::TruncInt64(std::round(s.FontSize * dpi * 64 / 72));
    internal::ShapedText shaped;
    internal::ShapeText(fonts, scale, body, shaped);
    advance = shaped.Advance();
  } else {
    advance = fonts.First().MeasureString(body, s.FontSize, dpi);
  }
  Box box;
  box.Right = advance / 64 + (advance % 64 > 0 ? 1 : 0);  // ceiling of whole pixels
  box.Bottom = util::TruncInt64(internal::PointsToPixelsSaturating(dpi, s.FontSize));
  return internal::FinishTextBox(box, c.textTheta);
}

void VectorRenderer::Save(std::ostream& w) {
  const std::size_t body = b.size();
  c.End();
  bool failed = false;
  try {
    w.write(b.data(), static_cast<std::streamsize>(b.size()));
    w.flush();
  } catch (...) {
    // A stream with exceptions enabled reports a failure by throwing: ios_base::failure, or
    // whatever its buffer threw. Either way the document is unfinished.
    failed = true;
  }
  b.resize(body);  // the closing tag is written again by a later Save
  if (failed || !w) throw Error("cannot write the SVG document: the output stream failed");
}

}  // namespace tickmark::internal

namespace tickmark {

std::unique_ptr<Renderer> SVG(int width, int height) {
  return std::make_unique<internal::VectorRenderer>(width, height);
}

RendererProvider SVGShownAt(double displayScale) {
  if (!std::isfinite(displayScale) || displayScale <= 0) displayScale = 1;
  return [displayScale](int width, int height) -> std::unique_ptr<Renderer> {
    const auto shown = [displayScale](int side) {
      return std::max(1, util::TruncInt(std::round(side / displayScale)));
    };
    return std::make_unique<internal::VectorRenderer>(width, height, shown(width), shown(height));
  };
}

}  // namespace tickmark
