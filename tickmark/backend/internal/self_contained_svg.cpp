/*
 * Writes an SVG document whose text needs no installed font: glyphs become path definitions, and
 * each text a group of references to them. Text and MeasureText share one cache of faces (a font
 * at a scale) and glyphs, so an outline is loaded once for both. Text appends definitions to defs
 * and its group to the body kept by v, which keeps the style too. Save puts head, title,
 * definitions and body together.
 */
#include "tickmark/backend/internal/self_contained_svg.hpp"

#include <absl/strings/str_cat.h>
#include <absl/strings/str_format.h>

#include <cmath>

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/backend/internal/styled_renderer.hpp"
#include "tickmark/backend/internal/svg_glyph_path.hpp"
#include "tickmark/backend/internal/text_ink_box.hpp"
#include "tickmark/backend/internal/xml_text.hpp"
#include "tickmark/drawing/internal/glyph_layout.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/float_text.hpp"

namespace tickmark::internal {
namespace {

// The PNG back-end's resolution, so that text is drawn alike until a chart sets its own.
constexpr double kRasterDPI = 96;

}  // namespace

SelfContainedSvgRenderer::SelfContainedSvgRenderer(int width, int height)
    : v(width, height), width(width), height(height) {
  v.SetDPI(kRasterDPI);
}

// The rotation is kept here and not in v, so it has to be cleared separately.
void SelfContainedSvgRenderer::ResetStyle() {
  v.ResetStyle();
  rotateRadians.reset();
}

SelfContainedSvgRenderer::Face& SelfContainedSvgRenderer::face(
    const std::shared_ptr<const TrueTypeFont>& font, std::int64_t scale) {
  // Runs of text mostly ask for the same face again, so the last one is tried before the map.
  if (lastFace < faces.size() && faces[lastFace].Font == font && faces[lastFace].Scale == scale) {
    return faces[lastFace];
  }
  // The key is a raw pointer; the shared pointer stored in the face keeps the font alive, so its
  // address cannot come to mean another font.
  const auto [it, added] = faceIndex.try_emplace({font.get(), scale}, faces.size());
  if (added) {
    // A font keeps its number over all scales, given in order of first use, which makes the ids
    // depend on the calls and not on addresses.
    const auto [number, _] = fontNumbers.try_emplace(font.get(), fontNumbers.size());
    faces.push_back({.Font = font, .FontNumber = number->second, .Scale = scale});
  }
  lastFace = it->second;
  return faces[lastFace];
}

SelfContainedSvgRenderer::GlyphInfo& SelfContainedSvgRenderer::glyph(Face& f, GlyphIndex g) {
  if (const auto it = f.Glyphs.find(g); it != f.Glyphs.end()) return glyphs[it->second];
  // Loaded before anything is stored: when this throws, the cache holds no half-made glyph.
  f.Font->LoadOutline(f.Scale, g, glyphBuf);
  GlyphInfo& info = glyphs.emplace_back();
  // Font number, glyph and scale make the id unique in the document: glyph 36 of font 0 at scale
  // 960 is g0-36-960.
  absl::StrAppend(&info.Id, "g", f.FontNumber, "-", g, "-", f.Scale);
  info.Extents = drawing::ExtentsOf(glyphBuf);
  if (!info.Extents.Empty) info.Outline = glyphBuf;
  f.Glyphs.emplace(g, glyphs.size() - 1);
  return info;
}

void SelfContainedSvgRenderer::define(GlyphInfo& info) {
  if (info.Defined) return;
  // Path data is in 64ths of a pixel, so a coordinate of 640 is drawn 10 pixels out. The assertion
  // below ties the literal in this text to the unit used by AppendGlyphPathData.
  absl::StrAppend(&defs, "<path id=\"", info.Id, "\" transform=\"scale(0.015625)\" d=\"");
  static_assert(kGlyphPathUnit == 0.015625);
  AppendGlyphPathData(defs, info.Outline);
  defs.append("\"/>");
  info.Defined = true;
  // The path text now holds the shape, so the outline can go; the extents stay, because
  // MeasureText still reads them.
  info.Outline = {};
}

void SelfContainedSvgRenderer::Text(std::string_view body, int x, int y) {
  internal::CheckTextLength(body);
  const Style& s = v.style();
  if (!s.Font || s.FontColor.A == 0) return;
  if (rotateRadians && !std::isfinite(*rotateRadians)) return;
  const std::int64_t scale = drawing::OutlineScale(s.FontSize, v.GetDPI());
  const internal::FontList fonts(s.Font);
  (void)face(fonts.At(0), scale);  // the first font is numbered first, drawn or not

  // The glyphs are mere shapes, so the label carries the readable text, escaped for an attribute.
  run.assign("<g aria-label=\"");
  AppendXmlAttribute(run, body);
  const Color c = s.FontColor;
  absl::StrAppendFormat(&run, "\" fill=\"#%02x%02x%02x\"", c.R, c.G, c.B);
  if (c.A != 255) {
    run.append(" fill-opacity=\"");
    // SVG takes opacity from 0 to 1: an alpha of 128 becomes about 0.502.
    util::AppendPlainFloat(run, c.A / 255.0);
    run.push_back('"');
  }
  run.append(" fill-rule=\"evenodd\"");
  if (rotateRadians) {
    // rotate(a x y) turns about the anchor, as the PNG back-end's translate-then-rotate does.
    run.append(" transform=\"rotate(");
    util::AppendPlainFloat(run, internal::TurnDegrees(*rotateRadians));
    absl::StrAppendFormat(&run, " %d %d)\"", x, y);
  }
  run.push_back('>');
  try {
    drawing::LayoutGlyphs(fonts, scale, body, [&](const drawing::PlacedGlyph& g) {
      // g.Font picks the font of this glyph from the list, so one text may mix faces.
      GlyphInfo& info = glyph(face(fonts.At(g.Font), scale), g.Glyph);
      if (info.Extents.Empty) return;  // no ink: nothing to place
      define(info);
      absl::StrAppend(&run, "<use xlink:href=\"#", info.Id, "\" x=\"");
      util::AppendPlainFloat(run, x + g.X);
      run.append("\" y=\"");
      if (g.Rise == 0) {
        absl::StrAppend(&run, y);
      } else {
        // Rise counts upwards and SVG's y downwards, hence the minus.
        util::AppendPlainFloat(run, y - g.Rise);
      }
      run.append("\"/>");
    });
  } catch (const Error&) {
    // A glyph the font cannot load: the glyphs before it are placed.
  }
  // Reached after a failed glyph too, so the group is closed and the document stays well formed.
  run.append("</g>");
  v.appendMarkup(run);
}

Box SelfContainedSvgRenderer::MeasureText(std::string_view body) {
  internal::CheckTextLength(body);
  const Style& s = v.style();
  if (!s.Font) return Box{};
  const std::int64_t scale = drawing::OutlineScale(s.FontSize, v.GetDPI());
  const internal::FontList fonts(s.Font);
  (void)face(fonts.At(0), scale);
  drawing::StringBounds bounds = drawing::EmptyStringBounds();
  try {
    drawing::LayoutGlyphs(fonts, scale, body, [&](const drawing::PlacedGlyph& g) {
      // Uses the cached extents only and defines nothing, so measuring adds no path to the
      // document.
      drawing::AddGlyphBounds(bounds, glyph(face(fonts.At(g.Font), scale), g.Glyph).Extents, g.X,
                              g.Rise);
    });
  } catch (const Error&) {
    // Unlike Text, which keeps the glyphs before the failing one, a measure is given up as a
    // whole.
    return Box{};
  }
  return TextInkBox(bounds, rotateRadians);
}

void SelfContainedSvgRenderer::Save(std::ostream& w) {
  std::string head = absl::StrFormat(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" role=\"img\">\n<title>",
      width, height, width, height);
  AppendXmlText(head, title);
  head.append("</title>\n");
  if (!defs.empty()) absl::StrAppend(&head, "<defs>", defs, "</defs>\n");
  bool failed = false;
  try {
    const std::string_view body = v.body();
    w.write(head.data(), static_cast<std::streamsize>(head.size()));
    w.write(body.data(), static_cast<std::streamsize>(body.size()));
    w.write("</svg>", 6);
    // Brings out a failure that buffering would hide until after the check below.
    w.flush();
  } catch (const std::ios_base::failure&) {
    failed = true;  // a stream with exceptions enabled reports the failure this way
  }
  // Streams that throw and streams that only set their state end in the same Error.
  if (failed || !w) throw Error("cannot write the SVG document: the output stream failed");
}

}  // namespace tickmark::internal

namespace tickmark {

std::unique_ptr<Renderer> SelfContainedSVG(int width, int height) {
  return std::make_unique<internal::SelfContainedSvgRenderer>(width, height);
}

}  // namespace tickmark
