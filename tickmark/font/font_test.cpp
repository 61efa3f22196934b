#include "tickmark/font/font.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/font/internal/font_units.hpp"
#include "tickmark/font/internal/roboto.hpp"
#include "tickmark/testing/font_test_util.hpp"

namespace tickmark {
namespace {

namespace roboto = internal::roboto;
using internal::ScaleFontUnits;
using testing_util::Bytes;
using testing_util::PutU16;
using testing_util::PutU32;

std::uint32_t GetU32(std::span<const unsigned char> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The tables of an sfnt file by tag.
std::map<std::string, Bytes> Tables(std::span<const unsigned char> font) {
  std::map<std::string, Bytes> tables;
  const std::size_t n = (std::size_t{font[4]} << 8) | font[5];
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t rec = 12 + 16 * i;
    const std::string tag(reinterpret_cast<const char*>(&font[rec]), 4);
    const std::uint32_t offset = GetU32(font, rec + 8), length = GetU32(font, rec + 12);
    tables[tag] = Bytes(font.begin() + offset, font.begin() + offset + length);
  }
  return tables;
}

// An sfnt file holding the given tables (checksums are left 0; parsers do not need them).
Bytes BuildFont(const std::map<std::string, Bytes>& tables) {
  Bytes out;
  PutU32(out, 0x00010000);
  PutU16(out, static_cast<std::uint32_t>(tables.size()));
  PutU16(out, 0);
  PutU16(out, 0);
  PutU16(out, 0);
  std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * tables.size());
  for (const auto& [tag, data] : tables) {
    out.insert(out.end(), tag.begin(), tag.end());
    PutU32(out, 0);
    PutU32(out, offset);
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    offset += (static_cast<std::uint32_t>(data.size()) + 3) & ~3u;
  }
  for (const auto& [tag, data] : tables) {
    out.insert(out.end(), data.begin(), data.end());
    while (out.size() % 4 != 0)
      out.push_back(0);
  }
  return out;
}

// Roboto with some tables replaced or added.
Bytes RobotoWith(const std::map<std::string, Bytes>& changes) {
  auto tables = Tables(roboto::Roboto);
  for (const auto& [tag, data] : changes)
    tables[tag] = data;
  return BuildFont(tables);
}

// A Windows 'kern' table with one horizontal format 0 subtable.
Bytes KernTable(const std::vector<std::tuple<std::uint32_t, std::uint32_t, int>>& pairs) {
  Bytes t;
  PutU16(t, 0);
  PutU16(t, 1);
  PutU16(t, 0);
  PutU16(t, static_cast<std::uint32_t>(14 + 6 * pairs.size()));
  PutU16(t, 0x0001);
  PutU16(t, static_cast<std::uint32_t>(pairs.size()));
  PutU16(t, 0);
  PutU16(t, 0);
  PutU16(t, 0);
  for (const auto& [l, r, v] : pairs) {
    PutU16(t, l);
    PutU16(t, r);
    PutU16(t, static_cast<std::uint32_t>(v) & 0xFFFF);
  }
  return t;
}

// The extents of glyph g at scale, or the message of the Error that reading them throws, from
// the font's table (Extents) or from its loaded outline (ExtentsOf).
struct ExtentsOrError {
  GlyphExtents Extents{};
  std::string Error{};
  friend bool operator==(const ExtentsOrError&, const ExtentsOrError&) = default;
};

ExtentsOrError FromTable(const TrueTypeFont& font, std::int64_t scale, GlyphIndex g) {
  try {
    return {.Extents = font.Extents(scale, g)};
  } catch (const Error& e) {
    return {.Error = e.what()};
  }
}

ExtentsOrError FromOutline(const TrueTypeFont& font, std::int64_t scale, GlyphIndex g) {
  GlyphOutline outline;
  try {
    font.LoadOutline(scale, g, outline);
    return {.Extents = ExtentsOf(outline)};
  } catch (const Error& e) {
    return {.Error = e.what()};
  }
}

// Exercises every read of a font, so that a broken font shows up under the sanitizers, and checks
// that each glyph's extents are those of its outline (or fail alike).
void ReadEverything(const TrueTypeFont& font) {
  (void)font.FamilyName();
  (void)font.UnitsPerEm();
  (void)font.MeasureString("Hello, world! \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 12, 92);
  for (char32_t c : {U'A', U'o', U'\u00E9', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
    const GlyphIndex g = font.Index(c);
    (void)font.Advance(981, g);
    (void)font.Kern(981, g, font.Index('V'));
  }
  for (GlyphIndex g = 0; g < 4000; ++g) {
    EXPECT_EQ(FromTable(font, 981, g), FromOutline(font, 981, g)) << "glyph " << g;
  }
}

TEST(DefaultFont, IsRobotoMediumParsedOnce) {
  const auto font = GetDefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font, GetDefaultFont());
  EXPECT_EQ(font->FamilyName(), "Roboto Medium");  // name record 1 of this release
  EXPECT_EQ(font->UnitsPerEm(), 2048);
  EXPECT_NE(font->Index('A'), 0u);
  EXPECT_NE(font->Index(U'\u00E9'), font->Index('e'));
  EXPECT_NE(font->Index(U'\u00E9'), 0u);
  EXPECT_EQ(font->Index(U'\U0010FFFF'), 0u);
}

TEST(DefaultFont, MeasuresLjpAt12Points92Dpi) {
  const auto font = GetDefaultFont();
  const std::int64_t width = font->MeasureString("Ljp", 12, 92);
  EXPECT_EQ((width + 63) / 64, 21);
  // The face scale is round(12 * 92 * 64 / 72) = 981; Roboto has no 'kern' table.
  std::int64_t sum = 0;
  for (char c : std::string("Ljp"))
    sum += font->Advance(981, font->Index(c));
  EXPECT_EQ(width, sum);
  EXPECT_EQ(font->MeasureString("", 12, 92), 0);
}

TEST(DefaultFont, ScalesAdvancesAndOutlinesFromFontUnits) {
  const auto font = GetDefaultFont();
  const int upem = font->UnitsPerEm();
  GlyphOutline unscaled, scaled;
  for (char c : std::string("Lo@8")) {
    const GlyphIndex g = font->Index(c);
    // At a scale of unitsPerEm, scaled values are the font units themselves.
    const std::int64_t units = font->Advance(upem, g);
    for (std::int64_t scale : {1, 64, 981, 1000000, -981}) {
      EXPECT_EQ(font->Advance(scale, g), ScaleFontUnits(units, scale, upem)) << c << " " << scale;
    }
    font->LoadOutline(upem, g, unscaled);
    font->LoadOutline(981, g, scaled);
    ASSERT_EQ(unscaled.Points.size(), scaled.Points.size());
    EXPECT_EQ(unscaled.ContourEnds, scaled.ContourEnds);
    ASSERT_FALSE(unscaled.ContourEnds.empty()) << c;
    EXPECT_EQ(unscaled.ContourEnds.back() + 1, unscaled.Points.size()) << c;
    for (std::size_t i = 0; i < scaled.Points.size(); ++i) {
      EXPECT_EQ(scaled.Points[i].X, ScaleFontUnits(unscaled.Points[i].X, 981, upem));
      EXPECT_EQ(scaled.Points[i].Y, ScaleFontUnits(unscaled.Points[i].Y, 981, upem));
      EXPECT_EQ(scaled.Points[i].OnCurve, unscaled.Points[i].OnCurve);
    }
  }
  // 'L' is straight lines only, 'o' has two contours with curves.
  font->LoadOutline(upem, font->Index('L'), unscaled);
  EXPECT_EQ(unscaled.ContourEnds.size(), 1u);
  EXPECT_TRUE(std::all_of(unscaled.Points.begin(), unscaled.Points.end(),
                          [](const GlyphPoint& p) { return p.OnCurve; }));
  font->LoadOutline(upem, font->Index('o'), unscaled);
  EXPECT_EQ(unscaled.ContourEnds.size(), 2u);
  EXPECT_TRUE(std::any_of(unscaled.Points.begin(), unscaled.Points.end(),
                          [](const GlyphPoint& p) { return !p.OnCurve; }));
  // A space has an advance and no outline.
  font->LoadOutline(upem, font->Index(' '), unscaled);
  EXPECT_TRUE(unscaled.Points.empty());
  EXPECT_GT(font->Advance(upem, font->Index(' ')), 0);
}

// Text is measured from the per-glyph extents table: at every scale, rounding and saturation
// included, they must be exactly the extents of the loaded outline's points.
TEST(DefaultFont, ExtentsEqualThoseOfTheLoadedOutlines) {
  const auto font = GetDefaultFont();
  int inked = 0;
  for (const std::int64_t scale : std::initializer_list<std::int64_t>{
           1, 64, 737, 960, 981, 1333, 9200, 1000000, -981, INT64_MAX, INT64_MIN}) {
    for (GlyphIndex g = 0; g < 4000; ++g) {
      const ExtentsOrError table = FromTable(*font, scale, g);
      ASSERT_EQ(table, FromOutline(*font, scale, g)) << "glyph " << g << " at scale " << scale;
      inked += table.Extents.Empty ? 0 : 1;
    }
  }
  EXPECT_GT(inked, 10000);  // real glyphs compared, not only missing ones
  EXPECT_THAT([&] { (void)font->Extents(981, 70000); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("glyph 70000 is not in the font")));
}

TEST(DefaultFont, GlyphOutsideTheFontIsAnErrorOrZero) {
  const auto font = GetDefaultFont();
  GlyphOutline outline;
  EXPECT_THAT([&] { font->LoadOutline(981, 70000, outline); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("glyph 70000 is not in the font")));
  EXPECT_EQ(font->Advance(981, 70000), 0);
  EXPECT_EQ(font->Kern(981, 70000, 1), 0);
}

TEST(DefaultFont, ExtremeSizesSaturateInsteadOfOverflowing) {
  const auto font = GetDefaultFont();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(font->MeasureString("Ljp", inf, 92), INT64_MAX);
  EXPECT_EQ(font->MeasureString("Ljp", -inf, 92), INT64_MIN);
  EXPECT_EQ(font->MeasureString("Ljp", std::nan(""), 92), 0);
  EXPECT_EQ(font->MeasureString("Ljp", 0, 92), 0);
  EXPECT_LT(font->MeasureString("Ljp", -12, 92), 0);
  GlyphOutline outline;
  font->LoadOutline(INT64_MAX, font->Index('o'), outline);
  for (const GlyphPoint& p : outline.Points) {
    EXPECT_TRUE(p.X == 0 || p.X == INT32_MAX || p.X == INT32_MIN) << p.X;
  }
}

TEST(DefaultFont, ConcurrentFirstUseAndReadsMatchSingleThreadedResults) {
  const std::vector<std::string> texts = {"Ljp", "Hello, world", "0123456789.5%",
                                          "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"};
  const auto work = [&](const TrueTypeFont& f) {
    std::vector<std::int64_t> out;
    GlyphOutline outline;
    for (int round = 0; round < 20; ++round) {
      for (const auto& t : texts)
        out.push_back(f.MeasureString(t, 10 + round, 92));
      for (char32_t c = 32; c < 127; ++c) {
        f.LoadOutline(981 + round, f.Index(c), outline);
        for (const GlyphPoint& p : outline.Points)
          out.push_back(p.X * 31 + p.Y);
      }
    }
    return out;
  };
  // Each test runs in a process of its own, so the threads race on the first parse.
  std::vector<std::vector<std::int64_t>> got(8);
  std::vector<std::shared_ptr<const TrueTypeFont>> fonts(got.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i) {
    threads.emplace_back([&, i] {
      fonts[i] = GetDefaultFont();
      got[i] = work(*fonts[i]);
    });
  }
  for (auto& t : threads)
    t.join();
  const auto font = GetDefaultFont();
  const std::vector<std::int64_t> want = work(*font);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(fonts[i], font);
    EXPECT_EQ(got[i], want);
  }
}

TEST(ParseFont, RejectsBytesThatAreNotATrueTypeFont) {
  struct Case {
    std::string name;
    Bytes bytes;
    std::string message;
  };
  Bytes truncated(roboto::Roboto.begin(), roboto::Roboto.begin() + 100);
  Bytes notTrueType = {'O', 'T', 'T', 'O', 0, 0};
  const std::string prose(200, 'x');
  const std::string bdfText =
      "STARTFONT 2.1\nFONT test\nSIZE 10 75 75\nFONTBOUNDINGBOX 1 1 0 0\nCHARS 1\n"
      "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 1 0\nBBX 1 1 0 0\nBITMAP\n80\n"
      "ENDCHAR\nENDFONT\n";
  const std::vector<Case> cases = {
      {"empty", {}, "cannot parse font: "},
      {"text", Bytes(prose.begin(), prose.end()), "cannot parse font: unknown file format"},
      {"truncated", truncated, "cannot parse font: "},
      {"cff header", notTrueType, "cannot parse font: "},
      {"bitmap font", Bytes(bdfText.begin(), bdfText.end()),
       "cannot parse font: not a TrueType font (format BDF)"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { (void)ParseFont(c.bytes); },
                testing::ThrowsMessage<Error>(testing::StartsWith(c.message)))
        << c.name;
  }
}

TEST(ParseFont, ParsesACopyThatOutlivesTheBytes) {
  std::shared_ptr<const TrueTypeFont> font;
  {
    Bytes copy(roboto::Roboto.begin(), roboto::Roboto.end());
    font = ParseFont(copy);
    std::fill(copy.begin(), copy.end(), 0);
  }
  EXPECT_EQ(font->FamilyName(), "Roboto Medium");
  EXPECT_EQ(font->MeasureString("Ljp", 12, 92), GetDefaultFont()->MeasureString("Ljp", 12, 92));
}

TEST(ParseFont, KernsPairsOfTheKernTable) {
  const auto base = GetDefaultFont();
  const GlyphIndex l = base->Index('L'), j = base->Index('j'), p = base->Index('p');
  const auto font = ParseFont(RobotoWith({{"kern", KernTable({{l, j, -100}, {j, p, 7}})}}));
  EXPECT_EQ(font->Kern(2048, l, j), -100);
  EXPECT_EQ(font->Kern(981, l, j), ScaleFontUnits(-100, 981, 2048));
  EXPECT_EQ(font->Kern(981, j, p), ScaleFontUnits(7, 981, 2048));
  EXPECT_EQ(font->Kern(981, j, l), 0);
  EXPECT_EQ(font->MeasureString("Ljp", 12, 92),
            base->MeasureString("Ljp", 12, 92) + font->Kern(981, l, j) + font->Kern(981, j, p));
  // Only neighbours kern.
  EXPECT_EQ(font->MeasureString("L j", 12, 92), base->MeasureString("L j", 12, 92));
}

// A Windows Unicode name table with the given family (record 1).
Bytes NameTable(const std::u16string& family) {
  Bytes t;
  PutU16(t, 0);
  PutU16(t, 1);
  PutU16(t, 6 + 12);
  PutU16(t, 3);
  PutU16(t, 1);
  PutU16(t, 0x409);
  PutU16(t, 1);
  PutU16(t, static_cast<std::uint32_t>(2 * family.size()));
  PutU16(t, 0);
  for (char16_t c : family)
    PutU16(t, c);
  return t;
}

TEST(ParseFont, ReadsTheFamilyNameAsUtf8) {
  EXPECT_EQ(ParseFont(RobotoWith({{"name", NameTable(u"Caf\u00E9 'Sans' <&>")}}))->FamilyName(),
            "Caf\xC3\xA9 'Sans' <&>");
  EXPECT_EQ(ParseFont(RobotoWith({{"name", NameTable(u"")}}))->FamilyName(), "");
  EXPECT_EQ(ParseFont(RobotoWith({{"name", Bytes{}}}))->FamilyName(), "");
}

// A format 12 'cmap' mapping every code point from 0 to 0xFFFFFFFF to glyph 5 onwards.
Bytes HugeCmap() {
  Bytes t;
  PutU16(t, 0);
  PutU16(t, 1);
  PutU16(t, 3);
  PutU16(t, 10);
  PutU32(t, 12);
  PutU16(t, 12);
  PutU16(t, 0);
  PutU32(t, 16 + 12);
  PutU32(t, 0);
  PutU32(t, 1);
  PutU32(t, 0);
  PutU32(t, 0xFFFFFFFF);
  PutU32(t, 5);
  return t;
}

TEST(ParseFont, HostileTablesStayBounded) {
  auto head = Tables(roboto::Roboto).at("head");
  head[18] = head[19] = 0;  // unitsPerEm 0
  EXPECT_THROW((void)ParseFont(RobotoWith({{"head", head}})), Error);

  // A character map covering all of Unicode (and beyond) is cut at U+10FFFF; glyph indices past
  // the glyph count read as 0.
  const auto start = std::chrono::steady_clock::now();
  const auto font = ParseFont(RobotoWith({{"cmap", HugeCmap()}}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(font->Index(0), 5u);
  EXPECT_EQ(font->Index('A'), 5u + 'A');
  EXPECT_EQ(font->Index(3000), 3005u);
  EXPECT_EQ(font->Index(0x10FFFF), 0u);
  ReadEverything(*font);

  // A 'kern' table whose counts run past its end.
  Bytes kern = KernTable({{1, 2, 3}});
  kern[11] = 0xFF;  // nPairs 255, one present
  EXPECT_EQ(ParseFont(RobotoWith({{"kern", kern}}))->Kern(2048, 1, 2), 3);
}

void SetU16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<unsigned char>(v >> 8);
  b[at + 1] = static_cast<unsigned char>(v);
}

// A font of 65535 glyphs: glyph 0 is one contour of 32000 points packed into about 270 bytes, and
// every other glyph is a 16-byte composite of glyph 0. Loading every outline would take 2 billion
// points.
Bytes BigOutlineFont() {
  constexpr std::uint32_t kGlyphs = 65535, kPoints = 32000;
  auto tables = Tables(roboto::Roboto);
  Bytes glyf;
  PutU16(glyf, 1);  // one contour
  for (int i = 0; i < 4; ++i)
    PutU16(glyf, 0);
  PutU16(glyf, kPoints - 1);
  PutU16(glyf, 0);  // no instructions
  for (std::uint32_t left = kPoints; left > 0;) {
    const std::uint32_t n = std::min<std::uint32_t>(left, 256);
    glyf.push_back(0x39);  // on curve, x and y the same as before, repeated
    glyf.push_back(static_cast<unsigned char>(n - 1));
    left -= n;
  }
  while (glyf.size() % 4 != 0)
    glyf.push_back(0);
  Bytes loca;
  PutU32(loca, 0);
  for (std::uint32_t g = 1; g <= kGlyphs; ++g) {
    PutU32(loca, static_cast<std::uint32_t>(glyf.size()));
    if (g == kGlyphs) break;
    PutU16(glyf, 0xFFFF);  // composite
    for (int i = 0; i < 4; ++i)
      PutU16(glyf, 0);
    PutU16(glyf, 0x0002);  // byte offsets as x, y; last component
    PutU16(glyf, 0);       // glyph 0
    glyf.push_back(0);
    glyf.push_back(0);
  }
  Bytes hmtx;
  PutU16(hmtx, 1000);
  for (std::uint32_t g = 0; g < kGlyphs; ++g)
    PutU16(hmtx, 0);
  SetU16(tables["head"], 50, 1);  // long loca offsets
  SetU16(tables["hhea"], 34, 1);  // one horizontal metric
  SetU16(tables["maxp"], 4, kGlyphs);
  SetU16(tables["maxp"], 6, 0xFFFF);   // maxPoints
  SetU16(tables["maxp"], 10, 0xFFFF);  // maxCompositePoints
  tables["glyf"] = glyf;
  tables["loca"] = loca;
  tables["hmtx"] = hmtx;
  return BuildFont(tables);
}

TEST(ParseFont, RefusesOutlinesBeyondTheMemoryBound) {
  const Bytes font = BigOutlineFont();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THAT([&] { (void)ParseFont(font); },
              testing::ThrowsMessage<Error>(testing::HasSubstr("outlines hold more than")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(ParseFont, TruncatedAndCorruptedFontsNeverCrash) {
  const Bytes original(roboto::Roboto.begin(), roboto::Roboto.end());
  int parsed = 0, rejected = 0;
  const auto attempt = [&](const Bytes& bytes) {
    try {
      ReadEverything(*ParseFont(bytes));
      ++parsed;
    } catch (const Error&) {
      ++rejected;
    }
  };
  for (std::size_t len : {std::size_t{0}, std::size_t{1}, std::size_t{11}, std::size_t{12},
                          std::size_t{200}, std::size_t{400}, std::size_t{14000},
                          std::size_t{40000}, std::size_t{200000}, original.size() - 1}) {
    attempt(Bytes(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(len)));
  }
  // Random corruption, mostly of the table directory and the small tables at the front.
  std::mt19937 rng(12345);
  for (int round = 0; round < 60; ++round) {
    Bytes bytes = original;
    const std::size_t span = round % 3 == 0 ? bytes.size() : 1024;
    for (int k = 0; k < 8; ++k) {
      bytes[rng() % span] = static_cast<unsigned char>(rng());
    }
    attempt(bytes);
  }
  EXPECT_GT(parsed, 0);
  EXPECT_GT(rejected, 0);
}

}  // namespace
}  // namespace tickmark
