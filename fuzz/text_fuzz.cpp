// Text layout over arbitrary bytes, widths and styles with the default font, or a fallback list of
// Debian's Noto fonts (shaping, bidi and fallback), and a real renderer: wrapping always ends,
// yields valid UTF-8 lines that keep every character (rune wrapping) and fit the width unless a
// single character cluster is wider, and the drawn text stays a well-formed image.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.hpp"
#include "fuzz/fuzz_records.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/shaped_text.hpp"
#include "tickmark/series/draw.hpp"
#include "tickmark/testing/output_check_test_util.hpp"
#include "tickmark/text/text.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace {

using namespace tickmark;
using tickmark::fuzz::FuzzInput;

// The character clusters of s: code points that do not continue the cluster before them.
std::size_t Clusters(const std::string& s) {
  std::size_t n = 0;
  char32_t previous = 0;
  util::ForEachCodePoint(s, [&](char32_t c) {
    if (n == 0 || !internal::ContinuesCluster(c, previous)) ++n;
    previous = c;
  });
  return n;
}

// Noto Sans, Arabic, Hebrew, Devanagari and Thai as one fallback list, parsed once; null when
// fonts-noto-core is not installed.
std::shared_ptr<const TrueTypeFont> NotoFonts() {
  static const std::shared_ptr<const TrueTypeFont> fonts = [] {
    std::vector<std::shared_ptr<const TrueTypeFont>> list;
    for (const char* name :
         {"NotoSans", "NotoSansArabic", "NotoSansHebrew", "NotoSansDevanagari", "NotoSansThai"}) {
      std::ifstream in(std::string("/usr/share/fonts/truetype/noto/") + name + "-Regular.ttf",
                       std::ios::binary);
      const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
      if (bytes.empty()) return std::shared_ptr<const TrueTypeFont>();
      list.push_back(ParseFont(bytes));
    }
    return FontWithFallbacks(std::move(list));
  }();
  return fonts;
}

std::string WithoutLineFeeds(std::string s) {
  std::erase(s, '\n');
  return s;
}

// Every line is valid UTF-8. When fits is set and the font has an ordinary size, a line of two or
// more characters also measures less than width (negative sizes and DPIs measure negative widths,
// which always fit). Word wrapping promises no such fit: a word that does not fit moves to the next
// line with the character that broke it, and that line may then be too wide itself.
void CheckLines(Renderer& r, const std::vector<std::string>& lines, std::int64_t width,
                const Style& style, bool fits) {
  const double size = style.GetFontSize(), dpi = r.GetDPI();
  const bool ordinary = style.GetFont() && size > 0 && size < 1e4 && dpi > 0 && dpi < 1e4;
  for (const std::string& line : lines) {
    FUZZ_CHECK(util::SanitizeUtf8(line) == line);
    if (fits && ordinary && Clusters(line) >= 2) FUZZ_CHECK(r.MeasureText(line).Width() < width);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const bool raster = in.Bool();
  const int side = in.Int<int>(1, 400);
  auto r = raster ? PNG(side, side) : SVG(side, side);
  r->SetDPI(in.Choice(4) == 0 ? in.Double() : in.Fraction(30, 300));

  Style style = fuzz::PickStyle(in);
  style.TextRotationDegrees = 0;  // wrapping measures unrotated text
  if (in.Choice(8) != 0) style.Font = in.Bool() && NotoFonts() ? NotoFonts() : GetDefaultFont();
  const std::int64_t width =
      in.Choice(8) == 0 ? in.Raw<std::int64_t>() : in.Int<std::int64_t>(-10, 400);
  const std::string text = in.Rest();

  const auto rune = Text::WrapFitRune(*r, text, width, style);
  CheckLines(*r, rune, width, style, true);
  std::string joined;
  for (const auto& line : rune)
    joined += line;
  FUZZ_CHECK(joined == WithoutLineFeeds(util::SanitizeUtf8(text)));

  const auto word = Text::WrapFitWord(*r, text, width, style);
  CheckLines(*r, word, width, style, false);
  const auto fit = Text::WrapFit(*r, text, width, style);
  (void)Text::MeasureLines(*r, word, style);
  if (style.Font) (void)MissingCharacters(style.Font, text);

  const std::string trimmed = Text::Trim(text);
  FUZZ_CHECK(Text::Trim(trimmed) == trimmed);

  Draw::TextWithin(*r, text, Box{.Top = 0, .Left = 0, .Right = width, .Bottom = side}, style);
  std::ostringstream out;
  r->Save(out);
  if (raster) {
    FUZZ_CHECK(testing_util::DecodesAsPng(out.str(), side, side));
  } else {
    FUZZ_CHECK(testing_util::IsWellFormedSvg(out.str()));
  }
  return 0;
}
