/*
 * Collects the fonts and glyphs a document draws, then writes them out as PDF font objects. While
 * pages are drawn, Embed gives a font its number and Cid gives codes to its glyphs, filling lists
 * that are indexed by code. Write comes after the drawing, since a code handed out later would be
 * absent from the file. It cuts a subset from the glyphs gathered and writes the widths, glyph map
 * and text map from those same lists, so the three agree on what a code means.
 */
#include "tickmark/backend/internal/pdf_fonts.hpp"

#include <absl/strings/str_cat.h>
#include <absl/strings/str_format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tickmark/error.hpp"
#include "tickmark/font/internal/font_tables.hpp"

namespace tickmark::internal {
namespace {

// The highest code that fits the two bytes a code takes in a text string.
constexpr std::size_t kMaxCodes = 0xFFFF;
// Entries of one bfchar block of a CMap: the format allows at most 100.
constexpr std::size_t kCMapBlock = 100;

// Font units as thousandths of an em, rounded.
int perMille(std::int64_t units, int unitsPerEm) {
  // For example, 1229 units in an em of 2048 give 600.
  return static_cast<int>(std::lround(static_cast<double>(units) * 1000 / unitsPerEm));
}

// The six capital letters that mark a subset's name ("ABCDEF+Name"), from a hash of its glyphs:
// the same glyphs give the same name, so documents stay reproducible.
std::string subsetTag(const std::vector<GlyphIndex>& glyphs) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const GlyphIndex g : glyphs) {
    h ^= g;
    h *= 1099511628211ULL;
  }
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    // Takes the hash's lowest base-26 digit as a letter; the division then moves on to the next
    // digit.
    tag.push_back(static_cast<char>('A' + h % 26));
    h /= 26;
  }
  return tag;
}

void appendUtf16Hex(std::string& out, char32_t c) {
  // UTF-16 splits characters past U+FFFF in two: U+1D465 is written as D835DC65.
  if (c >= 0x10000) {
    const char32_t v = c - 0x10000;
    absl::StrAppendFormat(&out, "%04X%04X", 0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF));
  } else {
    absl::StrAppendFormat(&out, "%04X", static_cast<unsigned>(c));
  }
}

// The ToUnicode CMap: each code to the UTF-16 of its characters; codes for no characters are left
// out.
std::string toUnicode(const std::vector<std::u32string>& chars) {
  std::string m =
      "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
  // Gathered first because a block states its number of entries before listing them: 250 mapped
  // codes make blocks of 100, 100 and 50.
  std::vector<std::size_t> mapped;
  for (std::size_t code = 0; code < chars.size(); ++code) {
    if (!chars[code].empty()) mapped.push_back(code);
  }
  for (std::size_t start = 0; start < mapped.size(); start += kCMapBlock) {
    const std::size_t end = std::min(mapped.size(), start + kCMapBlock);
    absl::StrAppend(&m, end - start, " beginbfchar\n");
    for (std::size_t i = start; i < end; ++i) {
      absl::StrAppendFormat(&m, "<%04X><", mapped[i]);
      for (const char32_t c : chars[mapped[i]])
        appendUtf16Hex(m, c);
      m.append(">\n");
    }
    m.append("endbfchar\n");
  }
  m.append("endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n");
  return m;
}

}  // namespace

// The outcome is remembered for refused fonts too, so the file is examined once per font. The font
// must not be null.
std::optional<std::size_t> PdfFonts::Embed(const std::shared_ptr<const TrueTypeFont>& font) {
  if (const auto it = index_.find(font.get()); it != index_.end()) return it->second;
  const FontFileBytes file = FontFile(*font);
  auto subsetter = std::make_shared<const FontSubsetter>(file.Bytes);
  std::optional<std::size_t> n;
  if (subsetter->Usable(file.Glyphs) && font->UnitsPerEm() > 0) {
    n = fonts_.size();
    Font& f = fonts_.emplace_back();
    f.Face = font;
    f.Subsetter = std::move(subsetter);
    // Code 0 exists from the start with a placeholder width, replaced here by the real advance of
    // glyph 0.
    f.Widths[0] = perMille(font->Advance(font->UnitsPerEm(), 0), font->UnitsPerEm());
  } else {
    refused_.push_back(font);
  }
  index_.emplace(font.get(), n);
  return n;
}

// The characters are part of the key, so glyph 36 drawn for "A" and later for no text takes two
// codes, say 1 and 2. Asking again for either pair returns its existing code.
std::uint16_t PdfFonts::Cid(std::size_t n, GlyphIndex glyph, std::u32string_view text) {
  Font& f = fonts_[n];
  const std::pair<GlyphIndex, std::u32string> key{glyph, text};
  if (const auto it = f.Codes.find(key); it != f.Codes.end()) return it->second;
  // The size counts code 0, so code 65,535 is still given out and the next new pair is not.
  // Falling back to the glyph's first code keeps the drawn shape, though the text copied is that
  // of the first pair.
  if (f.Glyphs.size() > kMaxCodes) {
    const auto first = f.FirstCode.find(glyph);
    return first != f.FirstCode.end() ? first->second : 0;
  }
  const auto code = static_cast<std::uint16_t>(f.Glyphs.size());
  // Glyphs, Chars and Widths must grow together, because a code is the index into all three.
  f.Glyphs.push_back(glyph);
  f.Chars.push_back(key.second);
  f.Widths.push_back(perMille(f.Face->Advance(f.Face->UnitsPerEm(), glyph), f.Face->UnitsPerEm()));
  f.Codes.emplace(key, code);
  // emplace leaves an existing entry alone, so the glyph keeps its earliest code.
  f.FirstCode.emplace(glyph, code);
  return code;
}

// Returns the same rounded number that goes into the file, so a caller adding up widths follows
// the reader's position without drift. The code must come from Cid for this font.
int PdfFonts::Width(std::size_t n, std::uint16_t cid) const {
  return fonts_[n].Widths[cid];
}

int PdfFonts::UnitsPerEm(std::size_t n) const {
  return fonts_[n].Face->UnitsPerEm();
}

std::vector<int> PdfFonts::Write(PdfFile& file) const {
  std::vector<int> numbers;
  for (const Font& f : fonts_) {
    // Reserved here so that the returned list has the Type0 number at the font's own index.
    numbers.push_back(file.Reserve());
    writeFont(file, f, numbers.back());
  }
  return numbers;
}

void PdfFonts::writeFont(PdfFile& file, const Font& f, int type0) const {
  const int upem = f.Face->UnitsPerEm();
  // Every glyph drawn, once, in order, and glyph 0.
  std::vector<GlyphIndex> glyphs{0};
  // The map runs in ascending glyph order without repeats, which keeps the list sorted for the
  // binary search below and makes the subset's name independent of drawing order.
  for (const auto& [g, code] : f.FirstCode) {
    if (g != 0) glyphs.push_back(g);
  }
  const FontSubset subset = f.Subsetter->Subset(glyphs);
  const std::string name =
      absl::StrCat(subset.Whole ? "" : subsetTag(glyphs) + "+", f.Subsetter->PostScriptName());

  // The descriptor's box holds every glyph drawn; the capital H gives the cap height.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const GlyphIndex g : glyphs) {
    try {
      // Measured at a scale of one em in font units, as perMille expects. The box starts at the
      // origin, so it contains that point whatever the glyphs.
      const GlyphExtents e = f.Face->Extents(upem, g);
      if (e.Empty) continue;
      x0 = std::min<double>(x0, e.MinX), y0 = std::min<double>(y0, e.MinY);
      x1 = std::max<double>(x1, e.MaxX), y1 = std::max<double>(y1, e.MaxY);
    } catch (const Error&) {
      // A glyph without an outline the font can load adds nothing to the box.
    }
  }
  const auto [ascent, descent] = f.Subsetter->VerticalExtents();
  int capHeight = perMille(ascent, upem);
  try {
    // H is measured in the full font, so it need not be among the glyphs drawn.
    const GlyphExtents h = f.Face->Extents(upem, f.Face->Index(U'H'));
    if (!h.Empty) capHeight = perMille(h.MaxY, upem);
  } catch (const Error&) {
    // No loadable H: the ascent stands in for the cap height.
  }

  // The numbers are taken before anything is written because the dictionaries below name objects
  // that come later.
  const int cidFont = file.Reserve(), descriptor = file.Reserve(), fontFile = file.Reserve();
  const int cidMap = file.Reserve(), unicode = file.Reserve();
  file.Object(type0, absl::StrCat("<</Type/Font/Subtype/Type0/BaseFont/", name,
                                  "/Encoding/Identity-H/DescendantFonts[", cidFont,
                                  " 0 R]/ToUnicode ", unicode, " 0 R>>"));
  // One width per code from 0 upwards: widths 500 and 600 become /W[0[500 600]].
  std::string widths;
  for (const int w : f.Widths)
    absl::StrAppend(&widths, widths.empty() ? "" : " ", w);
  file.Object(cidFont,
              absl::StrCat("<</Type/Font/Subtype/CIDFontType2/BaseFont/", name,
                           "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)"
                           "/Supplement 0>>/FontDescriptor ",
                           descriptor, " 0 R/W[0[", widths, "]]/CIDToGIDMap ", cidMap, " 0 R>>"));
  file.Object(
      descriptor,
      absl::StrFormat("<</Type/FontDescriptor/FontName/%s/Flags 4/FontBBox[%d %d %d %d]"
                      "/ItalicAngle 0/Ascent %d/Descent %d/CapHeight %d/StemV 80"
                      "/FontFile2 %d 0 R>>",
                      name, perMille(std::llround(x0), upem), perMille(std::llround(y0), upem),
                      perMille(std::llround(x1), upem), perMille(std::llround(y1), upem),
                      perMille(ascent, upem), perMille(descent, upem), capHeight, fontFile));
  // Length1 is the font file's size before deflating, while the stream's own Length is the size
  // after it.
  file.Stream(fontFile, absl::StrCat("/Length1 ", subset.File.size()), subset.File);

  // Code -> glyph of the subset, two bytes each, big-endian.
  std::string map;
  map.reserve(f.Glyphs.size() * 2);
  for (const GlyphIndex g : f.Glyphs) {
    // The search finds an exact match, as the list holds all glyphs that have codes. With Glyphs
    // {0, 36, 5} the list is {0, 5, 36}, so code 1 looks up NewGlyph[2]; a result of 300 is stored
    // as bytes 01 2C.
    const auto at = std::lower_bound(glyphs.begin(), glyphs.end(), g) - glyphs.begin();
    const GlyphIndex n = subset.NewGlyph[static_cast<std::size_t>(at)];
    map.push_back(static_cast<char>((n >> 8) & 0xFF));
    map.push_back(static_cast<char>(n & 0xFF));
  }
  file.Stream(cidMap, "", map);
  file.Stream(unicode, "", toUnicode(f.Chars));
}

}  // namespace tickmark::internal
