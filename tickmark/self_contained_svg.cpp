/*
 * Renders to SVG with text drawn as glyph outlines, so the document needs no font to show it. The
 * inner renderer v keeps the style and collects the body markup, while this class keeps the
 * rotation and the glyph definitions. Text defines each glyph on first use in defs and places it
 * by reference in a group that it appends to v. Save then joins the head, the definitions and the
 * body, which leaves the renderer's own state unchanged.
 */
#include "tickmark/self_contained_svg.hpp"

#include <absl/strings/str_cat.h>
#include <absl/strings/str_format.h>

#include <cmath>
#include <numbers>

#include "tickmark/drawing/glyph_layout.hpp"
#include "tickmark/error.hpp"
#include "tickmark/svg_glyph_path.hpp"
#include "tickmark/text_ink_box.hpp"
#include "tickmark/util/float_text.hpp"
#include "tickmark/xml_text.hpp"

namespace tickmark {
namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;
// The PNG back-end's resolution, so that text is drawn alike until a chart sets its own.
constexpr double kDefaultDPI = 96;

}  // namespace

selfContainedSvgRenderer::selfContainedSvgRenderer(int width, int height)
    : v(width, height), width(width), height(height) {
  v.SetDPI(kDefaultDPI);
}

// The rotation is kept here and not in v's style, so it has to be cleared separately.
void selfContainedSvgRenderer::ResetStyle() {
  v.ResetStyle();
  rotateRadians.reset();
}

// The number is the font's position in fonts, compared by pointer. It becomes part of glyph ids
// already written out, so entries must not be reordered or removed.
std::size_t selfContainedSvgRenderer::fontNumber(const std::shared_ptr<const TrueTypeFont>& font) {
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] == font) return i;
  }
  fonts.push_back(font);  // held, so that no later font can reuse its address
  return fonts.size() - 1;
}

// Used for both the definition and the reference, so the two match. Font 0, glyph 36 at scale 1152
// gives "g0-36-1152".
void selfContainedSvgRenderer::appendGlyphId(std::string& out, const GlyphKey& key) {
  absl::StrAppendFormat(&out, "g%d-%d-%d", key.Font, key.Glyph, key.Scale);
}

// Returns whether the glyph has an outline to place. Blank glyphs are remembered as false and get
// no path. LoadOutline runs before defs or glyphs change, so a glyph that throws leaves no partial
// definition.
bool selfContainedSvgRenderer::defineGlyph(const TrueTypeFont& font, const GlyphKey& key) {
  if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second;
  font.LoadOutline(key.Scale, key.Glyph, glyphBuf);
  const bool ink = !glyphBuf.Points.empty();
  if (ink) {
    defs.append("<path id=\"");
    appendGlyphId(defs, key);
    defs.append("\" transform=\"scale(");
    util::AppendPlainFloat(defs, kGlyphPathUnit);
    defs.append(")\" d=\"");
    AppendGlyphPathData(defs, glyphBuf);
    defs.append("\"/>");
  }
  glyphs.emplace(key, ink);
  return ink;
}

void selfContainedSvgRenderer::Text(std::string_view body, int x, int y) {
  const Style& s = v.style();
  if (!s.Font || s.FontColor.A == 0) return;
  // An infinite or NaN angle has no valid form in the transform attribute.
  if (rotateRadians && !std::isfinite(*rotateRadians)) return;
  const TrueTypeFont& font = *s.Font;
  const std::size_t fontNo = fontNumber(s.Font);
  const std::int64_t scale = drawing::OutlineScale(s.FontSize, v.GetDPI());

  // The outlines carry no characters, so the label keeps the text readable for assistive tools.
  // assign also drops what the previous call left in run.
  run.assign("<g aria-label=\"");
  AppendXmlAttribute(run, body);
  const Color c = s.FontColor;
  absl::StrAppendFormat(&run, "\" fill=\"#%02x%02x%02x\"", c.R, c.G, c.B);
  if (c.A != 255) {
    run.append(" fill-opacity=\"");
    util::AppendPlainFloat(run, c.A / 255.0);
    run.push_back('"');
  }
  run.append(" fill-rule=\"evenodd\"");
  if (rotateRadians) {
    // rotate(a x y) turns about the anchor, as the PNG back-end's translate-then-rotate does.
    run.append(" transform=\"rotate(");
    // fmod takes off whole turns and keeps the sign: 3π becomes π, written as 180 degrees.
    util::AppendPlainFloat(run,
                           std::fmod(*rotateRadians, 2 * std::numbers::pi) * kRadiansToDegrees);
    absl::StrAppendFormat(&run, " %d %d)\"", x, y);
  }
  run.push_back('>');
  try {
    drawing::LayoutGlyphs(font, scale, body, [&](GlyphIndex glyph, double pen) {
      const GlyphKey key{.Font = fontNo, .Glyph = glyph, .Scale = scale};
      // The pen position comes with each glyph, so skipping a blank one does not shift those after
      // it.
      if (!defineGlyph(font, key)) return;
      run.append("<use xlink:href=\"#");
      appendGlyphId(run, key);
      run.append("\" x=\"");
      util::AppendPlainFloat(run, x + pen);
      absl::StrAppendFormat(&run, "\" y=\"%d\"/>", y);
    });
  } catch (const Error&) {
    // A glyph the font cannot load: the glyphs before it are placed.
  }
  // Stands after the catch so that the group is closed even when a glyph failed midway.
  run.append("</g>");
  v.appendMarkup(run);
}

// Uses the same scale as Text, so the box fits the text as drawn. glyphBuf is scratch space shared
// with defineGlyph. A missing font or a glyph that fails to load gives an empty box.
Box selfContainedSvgRenderer::MeasureText(std::string_view body) {
  const Style& s = v.style();
  if (!s.Font) return Box{};
  try {
    return TextInkBox(drawing::MeasureGlyphBounds(
                          *s.Font, drawing::OutlineScale(s.FontSize, v.GetDPI()), body, glyphBuf),
                      rotateRadians);
  } catch (const Error&) {
    return Box{};
  }
}

void selfContainedSvgRenderer::Save(std::ostream& w) {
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
    // Pushes buffered bytes out now, so that a late write error shows in the stream state checked
    // below.
    w.flush();
  } catch (const std::ios_base::failure&) {
    failed = true;  // a stream with exceptions enabled reports the failure this way
  }
  // Covers both kinds of stream: those that threw above and those that only set their error flags.
  if (failed || !w) throw Error("cannot write the SVG document: the output stream failed");
}

std::unique_ptr<Renderer> SelfContainedSVG(int width, int height) {
  return std::make_unique<selfContainedSvgRenderer>(width, height);
}

}  // namespace tickmark
