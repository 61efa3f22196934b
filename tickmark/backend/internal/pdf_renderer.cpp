#include "tickmark/backend/internal/pdf_renderer.hpp"

#include <absl/strings/str_cat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/backend/internal/pdf_numbers.hpp"
#include "tickmark/backend/internal/renderer_settings.hpp"
#include "tickmark/backend/internal/text_ink_box.hpp"
#include "tickmark/drawing/internal/glyph_layout.hpp"
#include "tickmark/drawing/internal/glyph_path.hpp"
#include "tickmark/drawing/internal/path.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

constexpr double kPi = std::numbers::pi;

// The PNG back-end's resolution, so that text is drawn alike until a chart sets its own.
constexpr double kPngDPI = 96;

// Sweeps past two turns draw the same as their remainder modulo two turns (an even-odd fill
// counts turns by parity), so at most 8 arc pieces are written whatever the angle.
constexpr double kMaxSweep = 4 * kPi;

// v as AppendPdfReal writes it, so that positions computed from written values stay exact.
double written(double v) {
  return std::round(v * 1000) / 1000;
}

void appendReals(std::string& out, std::initializer_list<double> values, std::string_view op) {
  for (const double v : values) {
    AppendPdfReal(out, v);
    out.push_back(' ');
  }
  out.append(op);
  out.push_back('\n');
}

void appendHexCode(std::string& out, std::uint16_t code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out.push_back(kHex[code >> 12]);
  out.push_back(kHex[(code >> 8) & 15]);
  out.push_back(kHex[(code >> 4) & 15]);
  out.push_back(kHex[code & 15]);
}

// Glyph outlines turned about the text's anchor, as path operators.
class OutlineWriter final : public drawing::PathBuilder {
 public:
  OutlineWriter(std::string& out, double x, double y, double cos, double sin)
      : out_(&out), x_(x), y_(y), cos_(cos), sin_(sin) {}

  [[nodiscard]] std::pair<double, double> LastPoint() const override { return last_; }
  void MoveTo(double x, double y) override { point({x, y}, "m"); }
  void LineTo(double x, double y) override { point({x, y}, "l"); }
  void QuadCurveTo(double cx, double cy, double x, double y) override {
    const auto [x0, y0] = last_;
    CubicCurveTo(x0 + (cx - x0) * 2 / 3, y0 + (cy - y0) * 2 / 3, x + (cx - x) * 2 / 3,
                 y + (cy - y) * 2 / 3, x, y);
  }
  void CubicCurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) override {
    point({cx1, cy1, cx2, cy2, x, y}, "c");
  }
  void ArcTo(double, double, double, double, double, double) override {
    throw Error("glyph outlines hold no arcs");
  }
  void Close() override { out_->append("h\n"); }

 private:
  // Writes the points (pairs of glyph coordinates) turned and moved to the anchor, then op.
  void point(std::initializer_list<double> xy, std::string_view op) {
    for (const double* p = xy.begin(); p != xy.end(); p += 2) {
      AppendPdfReal(*out_, x_ + p[0] * cos_ - p[1] * sin_);
      out_->push_back(' ');
      AppendPdfReal(*out_, y_ + p[0] * sin_ + p[1] * cos_);
      out_->push_back(' ');
    }
    out_->append(op);
    out_->push_back('\n');
    last_ = {*(xy.end() - 2), *(xy.end() - 1)};
  }

  std::string* out_;
  double x_, y_, cos_, sin_;
  std::pair<double, double> last_{0, 0};
};

}  // namespace

PdfRenderer::PdfRenderer(int width, int height, std::shared_ptr<PdfDocumentState> doc,
                         PDFOptions options)
    : document(std::move(doc)) {
  if (width <= 0 || height <= 0) {
    throw Error(absl::StrCat("PDF: the page size ", width, "x", height, " is not positive"));
  }
  own.Options = std::move(options);
  page.Width = width;
  page.Height = height;
  page.DPI = kPngDPI;
}

PdfFonts& PdfRenderer::fonts() noexcept {
  return document != nullptr ? document->Fonts : own.Fonts;
}

void PdfRenderer::ResetStyle() {
  resetStyleKeepingFont();
  rotateRadians.reset();
}

void PdfRenderer::SetTextRotation(double radians) {
  if (std::isfinite(radians)) {
    rotateRadians = radians;
  } else {
    rotateRadians.reset();
  }
}

void PdfRenderer::moveTo(double x, double y) {
  appendReals(path, {x, y}, "m");
  hasPoint = true;
  lastX = startX = x;
  lastY = startY = y;
}

void PdfRenderer::ensureStarted() {
  if (!hasPoint) moveTo(0, 0);
}

void PdfRenderer::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  appendReals(path, {x1, y1, x2, y2, x3, y3}, "c");
  lastX = x3;
  lastY = y3;
}

void PdfRenderer::MoveTo(int x, int y) {
  moveTo(x, y);
}

void PdfRenderer::LineTo(int x, int y) {
  ensureStarted();
  AppendPdfInt(path, x);
  path.push_back(' ');
  AppendPdfInt(path, y);
  path.append(" l\n");
  lastX = x;
  lastY = y;
}

void PdfRenderer::QuadCurveTo(int cx, int cy, int x, int y) {
  ensureStarted();
  // The cubic with the same curve: control points two thirds of the way to the quadratic's
  // (in doubles: the ends may lie the whole int range apart).
  const double ex = x, ey = y;
  curveTo(lastX + (cx - lastX) * 2 / 3, lastY + (cy - lastY) * 2 / 3, ex + (cx - ex) * 2 / 3,
          ey + (cy - ey) * 2 / 3, ex, ey);
}

void PdfRenderer::Close() {
  if (!hasPoint) return;
  path.append("h\n");
  lastX = startX;
  lastY = startY;
}

// The ellipse (cx + rx cos t, cy + ry sin t), y down, from startAngle sweeping delta, as cubic
// pieces of at most a quarter turn each: the standard approximation, whose control points lie
// along the tangents at 4/3 tan(piece / 4) of the radius, off by at most 0.03% of it.
void PdfRenderer::ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) {
  startAngle = AngleOrZero(startAngle);
  delta = AngleOrZero(delta);
  if (!std::isfinite(rx)) rx = 0;
  if (!std::isfinite(ry)) ry = 0;
  if (std::abs(delta) > kMaxSweep) delta = std::fmod(delta, kMaxSweep);
  const auto at = [&](double t) { return std::pair{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
  const auto [x0, y0] = at(startAngle);
  if (!hasPoint) {
    moveTo(x0, y0);
  } else {
    appendReals(path, {x0, y0}, "l");
    lastX = x0;
    lastY = y0;
  }
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9)));
  const double step = delta / pieces;
  const double k = 4.0 / 3 * std::tan(step / 4);
  double t = startAngle;
  for (int i = 0; i < pieces; ++i) {
    const double t1 = t + step;
    const auto [ax, ay] = at(t);
    const auto [bx, by] = at(t1);
    curveTo(ax - k * rx * std::sin(t), ay + k * ry * std::cos(t), bx + k * rx * std::sin(t1),
            by - k * ry * std::cos(t1), bx, by);
    t = t1;
  }
}

void PdfRenderer::Circle(double radius, int x, int y) {
  const double r = std::isfinite(radius) ? std::abs(radius) : 0;
  hasPoint = false;
  ArcTo(x, y, r, r, kPi, 2 * kPi);
  Close();
}

void PdfRenderer::setFill(Color c) {
  if (!fillColor || fillColor->A != c.A) {
    absl::StrAppend(&page.Content, "/f", c.A, " gs\n");
    page.FillAlphas.insert(c.A);
  }
  if (!fillColor || fillColor->R != c.R || fillColor->G != c.G || fillColor->B != c.B) {
    appendReals(page.Content, {c.R / 255.0, c.G / 255.0, c.B / 255.0}, "rg");
  }
  fillColor = c;
}

void PdfRenderer::setStroke(Color c) {
  if (!strokeColor || strokeColor->A != c.A) {
    absl::StrAppend(&page.Content, "/s", c.A, " gs\n");
    page.StrokeAlphas.insert(c.A);
  }
  if (!strokeColor || strokeColor->R != c.R || strokeColor->G != c.G || strokeColor->B != c.B) {
    appendReals(page.Content, {c.R / 255.0, c.G / 255.0, c.B / 255.0}, "RG");
  }
  strokeColor = c;
}

void PdfRenderer::setLineWidth(double width) {
  if (lineWidth && *lineWidth == width) return;
  appendReals(page.Content, {width}, "w");
  lineWidth = width;
}

void PdfRenderer::setDash(const std::vector<double>& pattern) {
  if (dash && *dash == pattern) return;
  page.Content.push_back('[');
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (i > 0) page.Content.push_back(' ');
    AppendPdfReal(page.Content, pattern[i]);
  }
  page.Content.append("] 0 d\n");
  dash = pattern;
}

void PdfRenderer::paint(bool fill, bool stroke) {
  const bool filled = fill && s.FillColor.A != 0;
  // A width of 0 draws nothing on the PNG back-end, where PDF would draw the thinnest line.
  const double width = std::abs(s.StrokeWidth);
  const bool stroked =
      stroke && s.StrokeColor.A != 0 && std::isfinite(width) && written(width) != 0;
  if (hasPoint && (filled || stroked)) {
    if (filled) setFill(s.FillColor);
    if (stroked) {
      setStroke(s.StrokeColor);
      setLineWidth(width);
      setDash(s.StrokeDashArray);
    }
    page.Content.append(path);
    page.Content.append(filled && stroked ? "B*\n" : filled ? "f*\n" : "S\n");
  }
  path.clear();
  hasPoint = false;
}

void PdfRenderer::Text(std::string_view body, int x, int y) {
  CheckTextLength(body);
  if (!s.Font || s.FontColor.A == 0 || body.empty()) return;
  const std::int64_t scale = drawing::OutlineScale(FontSizeOrDefault(s.FontSize), page.DPI);
  if (written(static_cast<double>(scale) / 64) <= 0) return;  // glyphs of no size
  setFill(s.FontColor);
  const FontList list(s.Font);
  glyphs.clear();
  try {
    drawing::LayoutGlyphs(list, scale, body,
                          [&](const drawing::PlacedGlyph& g) { glyphs.push_back(g); });
  } catch (const Error&) {
    // A glyph the font cannot load: the glyphs before it are drawn.
  }
  if (glyphs.empty()) return;
  // Text stays text when every font it uses can be embedded; else all of it is drawn as outlines.
  std::array<bool, kMaxFonts> used{};
  for (const drawing::PlacedGlyph& g : glyphs)
    used[g.Font] = true;
  std::array<std::size_t, kMaxFonts> embedded{};
  for (std::size_t i = 0; i < list.Size(); ++i) {
    if (!used[i]) continue;
    const std::optional<std::size_t> n = fonts().Embed(list.At(i));
    if (!n) return textOutlines(list, scale, x, y);
    embedded[i] = *n;
  }
  textRun(embedded, scale, body, x, y);
}

std::u32string_view PdfRenderer::clusterText(std::string_view body, std::size_t glyph) {
  // The characters of a cluster run from its first byte to the next cluster's; the cluster's
  // first glyph on the page stands for them, the others for nothing.
  if (glyph == 0) {
    clusters.clear();
    for (const drawing::PlacedGlyph& g : glyphs)
      clusters.push_back({g.Cluster, false});
    std::sort(clusters.begin(), clusters.end());
    clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
  }
  const auto it =
      std::lower_bound(clusters.begin(), clusters.end(), std::pair{glyphs[glyph].Cluster, false});
  chars.clear();
  if (it->second) return chars;
  it->second = true;
  const std::size_t end = std::next(it) != clusters.end() ? std::next(it)->first : body.size();
  for (std::size_t i = it->first; i < end;)
    chars.push_back(util::DecodeUtf8(body, i));
  return chars;
}

void PdfRenderer::textRun(const std::array<std::size_t, kMaxFonts>& embedded, std::int64_t scale,
                          std::string_view body, int x, int y) {
  PdfFonts& f = fonts();
  const double em = written(static_cast<double>(scale) / 64);
  std::string& out = page.Content;
  const auto selectFont = [&](std::size_t font) {
    page.Fonts.insert(font);
    absl::StrAppend(&out, "/F", font, " ");
    AppendPdfReal(out, em);
    out.append(" Tf\n");
  };
  std::size_t font = embedded[glyphs.front().Font];
  out.append("BT\n");
  selectFont(font);
  // Text space turned with the text: x along the baseline, y up from it, on a y-down page.
  const double cos = rotateRadians ? std::cos(*rotateRadians) : 1;
  const double sin = rotateRadians ? std::sin(*rotateRadians) : 0;
  appendReals(out, {cos, sin, sin, -cos, static_cast<double>(x), static_cast<double>(y)}, "Tm");
  out.push_back('[');
  bool open = false;  // inside a hex string
  double placed = 0;  // where the reader puts the next glyph, in pixels along the baseline
  double rise = 0;    // the text rise set, in pixels up from the baseline
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const drawing::PlacedGlyph& g = glyphs[i];
    const double glyphRise = written(g.Rise);
    if (embedded[g.Font] != font || glyphRise != rise) {
      // A fallback font's glyph or a raised mark: a new array after the font or rise it needs;
      // the text position carries on.
      if (open) out.push_back('>');
      open = false;
      out.append("] TJ\n");
      if (embedded[g.Font] != font) selectFont(font = embedded[g.Font]);
      if (glyphRise != rise) {
        AppendPdfReal(out, rise = glyphRise);
        out.append(" Ts\n");
      }
      out.push_back('[');
    }
    // The reader moves by each code's width; a number in the array moves it back by that many
    // thousandths of the font size, so the glyph lands on the layout's pen position.
    const double shift = written((placed - g.X) * 1000 / em);
    if (shift != 0) {
      if (open) out.push_back('>');
      open = false;
      AppendPdfReal(out, shift);
      placed -= shift * em / 1000;
    }
    if (!open) out.push_back('<');
    open = true;
    const std::uint16_t code = f.Cid(font, g.Glyph, clusterText(body, i));
    appendHexCode(out, code);
    placed += f.Width(font, code) * em / 1000;
  }
  if (open) out.push_back('>');
  out.append("] TJ\n");
  if (rise != 0) out.append("0 Ts\n");  // the rise is graphics state: later text starts level
  out.append("ET\n");
}

void PdfRenderer::textOutlines(const FontList& list, std::int64_t scale, int x, int y) {
  const double cos = rotateRadians ? std::cos(*rotateRadians) : 1;
  const double sin = rotateRadians ? std::sin(*rotateRadians) : 0;
  std::string drawn;
  GlyphOutline outline;
  try {
    for (const drawing::PlacedGlyph& g : glyphs) {
      list.At(g.Font)->LoadOutline(scale, g.Glyph, outline);
      // Along the baseline by X, then up from it (y down on the page) by Rise.
      OutlineWriter writer(drawn, x + g.X * cos + g.Rise * sin, y + g.X * sin - g.Rise * cos, cos,
                           sin);
      drawing::DrawGlyph(writer, outline, 0, 0);
    }
  } catch (const Error&) {
    // A glyph the font cannot load: the glyphs before it are drawn.
  }
  if (drawn.empty()) return;
  page.Content.append(drawn);
  page.Content.append("f*\n");
}

Box PdfRenderer::MeasureText(std::string_view body) {
  CheckTextLength(body);
  if (!s.Font) return Box{};
  const std::int64_t scale = drawing::OutlineScale(FontSizeOrDefault(s.FontSize), page.DPI);
  try {
    return TextInkBox(drawing::MeasureGlyphBounds(FontList(s.Font), scale, body), rotateRadians);
  } catch (const Error&) {
    return Box{};
  }
}

void PdfRenderer::Save(std::ostream& w) {
  if (document != nullptr) {
    document->Pages.push_back(page);
    return;
  }
  WritePdfBytes(w, WritePdf(own.Fonts, {&page}, own.Options));
}

}  // namespace tickmark::internal
