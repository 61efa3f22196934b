#pragma once
// The self-contained SVG back-end behind tickmark::SelfContainedSVG: the SVG back-end's shapes,
// with text drawn as the font's own glyph outlines and measured as the PNG back-end measures it,
// so that the document shows the PNG's picture in any viewer, whether or not the font is installed.
//
//   auto r = tickmark::SelfContainedSVG(200, 100);
//   r->SetFont(tickmark::GetDefaultFont());
//   r->SetFontSize(10);
//   r->SetFontColor(tickmark::ColorBlack);
//   r->Text("Hi", 10, 50);  // <g aria-label="Hi" ...><use xlink:href="#g0-44-960" .../>...</g>
//   r->Save(out);           // <svg ... viewBox="0 0 200 100" role="img"><title>...<defs>...
//
// Text is laid out exactly as the PNG back-end lays it out (the same scale, kerning, advances and
// rotation about the anchor), and each distinct glyph at each outline scale is written once, as a
// path under `<defs>`, which every occurrence places with `<use>`. Glyphs are filled even-odd, as
// the PNG back-end fills them. Shapes are written by the SVG back-end, element for element.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tickmark/backend/internal/vector_renderer.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/drawing/internal/glyph_layout.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::internal {

// The self-contained SVG renderer: shapes and style go to an SVG renderer, text becomes glyph
// placements in the same document.
class SelfContainedSvgRenderer final : public Renderer {
 public:
  // An empty document of the given size at 96 DPI.
  SelfContainedSvgRenderer(int width, int height);

  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override {
    v.ArcTo(cx, cy, rx, ry, startAngle, delta);
  }
  void Circle(double radius, int x, int y) override { v.Circle(radius, x, y); }
  void ClearTextRotation() override { rotateRadians.reset(); }
  void Close() override { v.Close(); }
  void Fill() override { v.Fill(); }
  void FillStroke() override { v.FillStroke(); }
  [[nodiscard]] double GetDPI() const override { return v.GetDPI(); }
  void LineTo(int x, int y) override { v.LineTo(x, y); }
  // As the PNG back-end measures: the ink box of the glyph outlines in whole pixels, rotated when
  // a rotation is set; the empty box without a font, when a glyph cannot be loaded, and for text
  // without outline points.
  [[nodiscard]] Box MeasureText(std::string_view body) override;
  void MoveTo(int x, int y) override { v.MoveTo(x, y); }
  void QuadCurveTo(int cx, int cy, int x, int y) override { v.QuadCurveTo(cx, cy, x, y); }
  // Empties the style, keeping only the font, and clears the text rotation (as the PNG back-end).
  void ResetStyle() override;
  // Writes the whole document: the start tag with its viewBox, the title, the glyph definitions,
  // then everything drawn. Saving again writes a complete document again. Throws Error when the
  // stream fails.
  void Save(std::ostream& w) override;
  void SetDPI(double dpi) override { v.SetDPI(dpi); }
  void SetFillColor(Color c) override { v.SetFillColor(c); }
  void SetFont(std::shared_ptr<const TrueTypeFont> f) override { v.SetFont(std::move(f)); }
  void SetFontColor(Color c) override { v.SetFontColor(c); }
  void SetFontSize(double size) override { v.SetFontSize(size); }
  void SetStrokeColor(Color c) override { v.SetStrokeColor(c); }
  void SetStrokeDashArray(const std::vector<double>& dashArray) override {
    v.SetStrokeDashArray(dashArray);
  }
  void SetStrokeWidth(double width) override { v.SetStrokeWidth(width); }
  void SetTextRotation(double radians) override { rotateRadians = radians; }
  // The document's `<title>`; "Chart" until set to a text that is not empty.
  void SetTitle(std::string_view text) override { title = text.empty() ? kUntitled : text; }
  void Stroke() override { v.Stroke(); }
  // A group carrying the text as its aria-label, filled with the font colour, turned about (x, y)
  // when a rotation is set, holding one `<use>` per glyph with ink, the baseline's left end at
  // (x, y). Nothing without a font, for a transparent font colour or a rotation that is not
  // finite; when a glyph cannot be loaded, the glyphs before it are placed.
  void Text(std::string_view body, int x, int y) override;

  // The current style (all setters write into it).
  [[nodiscard]] const Style& style() const noexcept { return v.style(); }

 private:
  // The glyphs of one font at one outline scale met so far.
  struct Face {
    std::shared_ptr<const TrueTypeFont> Font{};  // held, so no later font can reuse its address
    std::size_t FontNumber = 0;                  // fonts are numbered in order of first use
    std::int64_t Scale = 0;
    // Each glyph met so far and its index in glyphs; memory grows with the glyphs met, whatever
    // their indices.
    std::unordered_map<GlyphIndex, std::size_t> Glyphs{};
  };

  // What is known of a glyph once met: the id of its definition, its extents, whether the
  // definition is in defs, and until then its outline (copying it is cheaper than scaling it
  // again).
  struct GlyphInfo {
    std::string Id{};  // g<font number>-<glyph index>-<scale>
    drawing::GlyphExtents Extents{};
    bool Defined = false;
    GlyphOutline Outline{};
  };

  // The face of the font at the scale, made on first use.
  Face& face(const std::shared_ptr<const TrueTypeFont>& font, std::int64_t scale);
  // The glyph's entry, loading the glyph on its first use. Throws the font's Error when it cannot
  // be loaded.
  GlyphInfo& glyph(Face& face, GlyphIndex glyph);
  // Writes the glyph's definition into defs unless it is there.
  void define(GlyphInfo& info);

  VectorRenderer v;
  int width;
  int height;
  std::optional<double> rotateRadians{};
  static constexpr std::string_view kUntitled = "Chart";
  std::string title{kUntitled};
  // Every face and glyph met so far, measured or drawn: measuring reads the extents kept here
  // instead of loading outlines again. A deque, so that entries stay where they are.
  std::vector<Face> faces{};
  std::map<std::pair<const TrueTypeFont*, std::int64_t>, std::size_t> faceIndex{};  // into faces
  std::map<const TrueTypeFont*, std::size_t> fontNumbers{};  // fonts held by their faces
  std::size_t lastFace = 0;                                  // the face used last, tried first
  std::deque<GlyphInfo> glyphs{};
  std::string defs{};
  std::string run{};  // the markup of the text being placed
  GlyphOutline glyphBuf{};
};

}  // namespace tickmark::internal
