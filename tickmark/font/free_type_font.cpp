// ParseFont: FreeType reads the font once, and everything the library needs (names, character
// map, advances, kerning, unscaled outlines and their extents) is copied into tables
// (FontTableStorage), which the font then only reads. The FreeType face is closed before ParseFont
// returns, so a parsed font holds no FreeType state and concurrent reads need no lock.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <absl/strings/str_format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/font/internal/font_encoding.hpp"
#include "tickmark/font/internal/font_tables.hpp"
#include "tickmark/font/internal/free_type_error.hpp"
#include "tickmark/font/internal/kern_table.hpp"
#include "tickmark/font/internal/point_extents.hpp"
#include "tickmark/font/internal/shaping_face.hpp"
#include "tickmark/util/internal/int_clamp.hpp"

namespace tickmark::internal {
namespace {

struct LibraryDeleter {
  void operator()(FT_Library lib) const noexcept { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const noexcept { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

[[noreturn]] void Fail(const std::string& reason) {
  throw Error("cannot parse font: " + reason);
}

// Outline points kept for the whole font: 4 per byte of font data plus a fixed margin. Real fonts
// hold about 0.3 points per byte; the cap stops a small hostile font whose composite glyphs
// reuse huge outlines over and over from taking gigabytes of memory and minutes of parsing.
constexpr std::size_t kPointsPerByte = 4;
constexpr std::size_t kPointsMargin = std::size_t{1} << 18;

// The last code point of Unicode; character maps reaching beyond it are cut there.
constexpr FT_ULong kMaxCodePoint = 0x10FFFF;

// Name record 1, from the best platform: Windows Unicode in US English, any Windows Unicode, the
// Unicode platform, Windows symbol, then Mac Roman.
void ReadFamilyName(FT_Face face, FontTableStorage& t) {
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  int bestRank = 0;
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != TT_NAME_ID_FONT_FAMILY) continue;
    int rank = 0;
    const bool windowsUnicode =
        name.platform_id == TT_PLATFORM_MICROSOFT &&
        (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_UCS_4);
    if (windowsUnicode && name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) {
      rank = 5;
    } else if (windowsUnicode) {
      rank = 4;
    } else if (name.platform_id == TT_PLATFORM_APPLE_UNICODE) {
      rank = 3;
    } else if (name.platform_id == TT_PLATFORM_MICROSOFT &&
               name.encoding_id == TT_MS_ID_SYMBOL_CS) {
      rank = 2;
    } else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN) {
      rank = 1;
    }
    if (rank <= bestRank) continue;
    bestRank = rank;
    t.Family = DecodeNameRecord(name.platform_id, name.encoding_id,
                                std::span<const unsigned char>(name.string, name.string_len));
  }
}

// The Unicode map when the font has one; else the Windows symbol map (whose codes U+F020..U+F0FF
// also answer for U+0020..U+00FF); else the Mac Roman map.
void ReadCharacterMap(FT_Face face, GlyphIndex glyphs, FontTableStorage& t) {
  std::vector<std::pair<char32_t, GlyphIndex>> map;
  const auto iterate = [&] {
    FT_UInt g = 0;
    FT_ULong c = FT_Get_First_Char(face, &g);
    while (g != 0 && c <= kMaxCodePoint) {
      if (g < glyphs) map.emplace_back(static_cast<char32_t>(c), g);
      const FT_ULong next = FT_Get_Next_Char(face, c, &g);
      if (next <= c) break;  // never loop on a map that does not advance
      c = next;
    }
  };
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    iterate();
  } else if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
    iterate();
    const std::size_t n = map.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (map[i].first >= 0xF000 && map[i].first <= 0xF0FF) {
        map.emplace_back(map[i].first - 0xF000, map[i].second);
      }
    }
  } else if (FT_Select_Charmap(face, FT_ENCODING_APPLE_ROMAN) == 0) {
    for (FT_ULong code = 0; code < 256; ++code) {
      const FT_UInt g = FT_Get_Char_Index(face, code);
      if (g != 0 && g < glyphs) {
        map.emplace_back(MacRomanToUnicode(static_cast<unsigned char>(code)), g);
      }
    }
  }
  // A code point mapped twice keeps its first mapping.
  std::stable_sort(map.begin(), map.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  map.erase(std::unique(map.begin(), map.end(),
                        [](const auto& a, const auto& b) { return a.first == b.first; }),
            map.end());
  for (const auto& [c, g] : map) {
    if (c < t.Ascii.size()) {
      t.Ascii[c] = g;
    } else if (!t.Ranges.empty() && t.Ranges.back().Last + 1 == c &&
               t.Ranges.back().Glyph + (c - t.Ranges.back().First) == g) {
      t.Ranges.back().Last = c;
    } else {
      t.Ranges.push_back({c, c, g});
    }
  }
  t.Ranges.shrink_to_fit();
}

void ReadAdvances(FT_Face face, GlyphIndex glyphs, FontTableStorage& t) {
  std::vector<FT_Fixed> raw(glyphs);
  if (glyphs > 0 && FT_Get_Advances(face, 0, glyphs, FT_LOAD_NO_SCALE, raw.data()) != 0) {
    for (GlyphIndex g = 0; g < glyphs; ++g) {
      if (FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &raw[g]) != 0) raw[g] = 0;
    }
  }
  t.Advances.resize(glyphs);
  for (GlyphIndex g = 0; g < glyphs; ++g)
    t.Advances[g] = util::ClampInt(raw[g]);
}

void ReadKerning(FT_Face face, std::size_t fontSize, FontTableStorage& t) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0 || length == 0 ||
      length > fontSize) {
    return;
  }
  std::vector<unsigned char> table(length);
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) != 0) return;
  t.Kern = ParseKernTable(std::span<const unsigned char>(table.data(), length));
}

void ReadOutlines(FT_Face face, GlyphIndex glyphs, std::size_t fontSize, FontTableStorage& t) {
  const std::size_t budget = fontSize * kPointsPerByte + kPointsMargin;
  t.PointStart.reserve(std::size_t{glyphs} + 1);
  t.Extents.reserve(glyphs);
  t.ContourStart.reserve(std::size_t{glyphs} + 1);
  constexpr FT_Int32 kFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                              FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_AUTOHINT;
  for (GlyphIndex g = 0; g < glyphs; ++g) {
    FT_Error err = FT_Load_Glyph(face, g, kFlags);
    const FT_GlyphSlot slot = face->glyph;
    if (err == 0 && slot->format != FT_GLYPH_FORMAT_OUTLINE) err = FT_Err_Invalid_Glyph_Format;
    const FT_Outline& o = slot->outline;
    if (err == 0 && (o.n_points < 0 || o.n_contours < 0)) err = FT_Err_Invalid_Outline;
    for (int c = 0; err == 0 && c < o.n_contours; ++c) {
      const int end = o.contours[c];
      if (end < 0 || end >= o.n_points || (c > 0 && end < o.contours[c - 1])) {
        err = FT_Err_Invalid_Outline;
      }
    }
    const std::size_t first = t.Points.size();
    if (err != 0) {
      t.Errors.push_back({g, err});
    } else {
      if (t.Points.size() + static_cast<std::size_t>(o.n_points) > budget) {
        Fail(absl::StrFormat("its outlines hold more than %d points", budget));
      }
      for (int i = 0; i < o.n_points; ++i) {
        t.Points.push_back({util::ClampInt(o.points[i].x), util::ClampInt(o.points[i].y),
                            (o.tags[i] & FT_CURVE_TAG_ON) != 0});
      }
      for (int c = 0; c < o.n_contours; ++c) {
        t.ContourEnds.push_back(static_cast<std::uint32_t>(o.contours[c]));
      }
    }
    t.Extents.push_back(PointExtents(
        std::span<const UnscaledPoint>(t.Points).subspan(first, t.Points.size() - first)));
    t.PointStart.push_back(static_cast<std::uint32_t>(t.Points.size()));
    t.ContourStart.push_back(static_cast<std::uint32_t>(t.ContourEnds.size()));
  }
  t.Points.shrink_to_fit();
  t.ContourEnds.shrink_to_fit();
}

}  // namespace

FontTableStorage ParseFontTables(std::span<const unsigned char> bytes) {
  FontTableStorage t;
  if (bytes.size() > static_cast<std::size_t>(LONG_MAX)) Fail("the data is too large");
  FT_Library rawLibrary = nullptr;
  if (const FT_Error err = FT_Init_FreeType(&rawLibrary); err != 0) {
    Fail(FreeTypeErrorText(err));
  }
  const LibraryPtr library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (const FT_Error err = FT_New_Memory_Face(library.get(), bytes.data(),
                                              static_cast<FT_Long>(bytes.size()), 0, &rawFace);
      err != 0) {
    Fail(FreeTypeErrorText(err));
  }
  const FacePtr face(rawFace);
  const char* format = FT_Get_Font_Format(face.get());
  if (format == nullptr || std::strcmp(format, "TrueType") != 0 || !FT_IS_SFNT(face.get()) ||
      !FT_IS_SCALABLE(face.get())) {
    Fail(absl::StrFormat("not a TrueType font (format %s)", format ? format : "unknown"));
  }
  t.UnitsPerEm = face->units_per_EM;
  if (t.UnitsPerEm <= 0) Fail("units per em is 0");
  if (face->num_glyphs < 0 || face->num_glyphs > 0xFFFF) Fail("invalid glyph count");
  const auto glyphs = static_cast<GlyphIndex>(face->num_glyphs);

  ReadFamilyName(face.get(), t);
  ReadCharacterMap(face.get(), glyphs, t);
  ReadAdvances(face.get(), glyphs, t);
  ReadKerning(face.get(), bytes.size(), t);
  ReadOutlines(face.get(), glyphs, bytes.size(), t);
  return t;
}

}  // namespace tickmark::internal

namespace tickmark {

std::shared_ptr<const TrueTypeFont> ParseFont(std::span<const unsigned char> bytes) {
  internal::FontTableStorage parsed = internal::ParseFontTables(bytes);
  parsed.File.assign(bytes.begin(), bytes.end());
  auto storage = std::make_shared<const internal::FontTableStorage>(std::move(parsed));
  const internal::FontTables tables = storage->View();
  // The shaping face reads the storage's copy of the file, which outlives it inside the font.
  const std::span<const unsigned char> file = storage->File;
  return internal::MakeTableFont(
      tables, std::move(storage), file,
      internal::ShapingFace::Open(file, /*copy=*/false, /*shapesSimpleText=*/true));
}

}  // namespace tickmark
