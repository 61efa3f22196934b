// ParseFont: FreeType reads the font once, and everything the library needs (names, character
// map, advances, kerning, unscaled outlines) is copied into immutable tables. The FreeType face is
// closed before ParseFont returns, so a parsed font holds no FreeType state and concurrent reads
// need no lock.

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
#include "tickmark/font/internal/font_units.hpp"
#include "tickmark/font/internal/free_type_error.hpp"
#include "tickmark/font/internal/kern_table.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark {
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

struct UnscaledPoint {
  std::int32_t x;
  std::int32_t y;
  bool onCurve;
};

// A run of code points mapped to consecutive glyphs: first..last -> glyph, glyph + 1, ...
struct CmapRange {
  char32_t first;
  char32_t last;
  GlyphIndex glyph;
};

std::int32_t ClampToInt32(std::int64_t v) noexcept {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

class ParsedFont final : public TrueTypeFont {
 public:
  explicit ParsedFont(std::span<const unsigned char> bytes);

  const std::string& FamilyName() const noexcept override { return family_; }
  int UnitsPerEm() const noexcept override { return unitsPerEm_; }

  GlyphIndex Index(char32_t codePoint) const noexcept override {
    if (codePoint < ascii_.size()) return ascii_[codePoint];
    const auto it = std::upper_bound(ranges_.begin(), ranges_.end(), codePoint,
                                     [](char32_t c, const CmapRange& r) { return c < r.first; });
    if (it == ranges_.begin()) return 0;
    const CmapRange& r = *(it - 1);
    return codePoint <= r.last ? r.glyph + (codePoint - r.first) : 0;
  }

  std::int64_t Advance(std::int64_t scale, GlyphIndex glyph) const noexcept override {
    if (glyph >= advances_.size()) return 0;
    return ScaleFontUnits(advances_[glyph], scale, unitsPerEm_);
  }

  std::int64_t Kern(std::int64_t scale, GlyphIndex left, GlyphIndex right) const noexcept override {
    if (kern_.empty()) return 0;
    return ScaleFontUnits(FindKern(kern_, left, right), scale, unitsPerEm_);
  }

  void LoadOutline(std::int64_t scale, GlyphIndex glyph, GlyphOutline& out) const override {
    if (glyph >= glyphCount()) {
      throw Error(
          absl::StrFormat("glyph %d is not in the font (it has %d glyphs)", glyph, glyphCount()));
    }
    const auto failed = std::lower_bound(
        errors_.begin(), errors_.end(), glyph,
        [](const std::pair<GlyphIndex, int>& e, GlyphIndex g) { return e.first < g; });
    if (failed != errors_.end() && failed->first == glyph) {
      throw Error(absl::StrFormat("glyph %d cannot be loaded: %s", glyph,
                                  FreeTypeErrorText(failed->second)));
    }
    const std::uint32_t p0 = pointStart_[glyph], p1 = pointStart_[glyph + 1];
    const std::uint32_t c0 = contourStart_[glyph], c1 = contourStart_[glyph + 1];
    out.Points.resize(p1 - p0);
    for (std::uint32_t i = p0; i < p1; ++i) {
      const UnscaledPoint& p = points_[i];
      out.Points[i - p0] = {ClampToInt32(ScaleFontUnits(p.x, scale, unitsPerEm_)),
                            ClampToInt32(ScaleFontUnits(p.y, scale, unitsPerEm_)), p.onCurve};
    }
    out.ContourEnds.assign(contourEnds_.begin() + c0, contourEnds_.begin() + c1);
  }

  std::int64_t MeasureString(std::string_view text, double sizePoints, double dpi) const override {
    const std::int64_t scale = util::TruncInt64(std::round(sizePoints * dpi * 64 / 72));
    std::int64_t width = 0;
    GlyphIndex previous = 0;
    bool first = true;
    for (std::size_t i = 0; i < text.size();) {
      const GlyphIndex g = Index(util::DecodeUtf8(text, i));
      if (!first) width = util::Math::AddSaturating(width, Kern(scale, previous, g));
      width = util::Math::AddSaturating(width, Advance(scale, g));
      previous = g;
      first = false;
    }
    return width;
  }

 private:
  [[nodiscard]] GlyphIndex glyphCount() const noexcept {
    return static_cast<GlyphIndex>(pointStart_.size() - 1);
  }

  void readFamilyName(FT_Face face);
  void readCharacterMap(FT_Face face, GlyphIndex glyphs);
  void readAdvances(FT_Face face, GlyphIndex glyphs);
  void readKerning(FT_Face face, std::size_t fontSize);
  void readOutlines(FT_Face face, GlyphIndex glyphs, std::size_t fontSize);

  std::string family_;
  int unitsPerEm_ = 0;
  std::array<GlyphIndex, 128> ascii_{};
  std::vector<CmapRange> ranges_;  // code points from 128 on, sorted, disjoint
  std::vector<std::int32_t> advances_;
  std::vector<KernPair> kern_;
  // Glyph g's points are points_[pointStart_[g] .. pointStart_[g + 1]), its contour ends (relative
  // to its first point) contourEnds_[contourStart_[g] .. contourStart_[g + 1]).
  std::vector<std::uint32_t> pointStart_{0};
  std::vector<std::uint32_t> contourStart_{0};
  std::vector<UnscaledPoint> points_;
  std::vector<std::uint32_t> contourEnds_;
  std::vector<std::pair<GlyphIndex, int>> errors_;  // glyphs FreeType could not load, sorted
};

ParsedFont::ParsedFont(std::span<const unsigned char> bytes) {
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
  unitsPerEm_ = face->units_per_EM;
  if (unitsPerEm_ <= 0) Fail("units per em is 0");
  if (face->num_glyphs < 0 || face->num_glyphs > 0xFFFF) Fail("invalid glyph count");
  const auto glyphs = static_cast<GlyphIndex>(face->num_glyphs);

  readFamilyName(face.get());
  readCharacterMap(face.get(), glyphs);
  readAdvances(face.get(), glyphs);
  readKerning(face.get(), bytes.size());
  readOutlines(face.get(), glyphs, bytes.size());
}

// Name record 1, from the best platform: Windows Unicode in US English, any Windows Unicode, the
// Unicode platform, Windows symbol, then Mac Roman.
void ParsedFont::readFamilyName(FT_Face face) {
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
    family_ = DecodeNameRecord(name.platform_id, name.encoding_id,
                               std::span<const unsigned char>(name.string, name.string_len));
  }
}

// The Unicode map when the font has one; else the Windows symbol map (whose codes U+F020..U+F0FF
// also answer for U+0020..U+00FF); else the Mac Roman map.
void ParsedFont::readCharacterMap(FT_Face face, GlyphIndex glyphs) {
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
    if (c < ascii_.size()) {
      ascii_[c] = g;
    } else if (!ranges_.empty() && ranges_.back().last + 1 == c &&
               ranges_.back().glyph + (c - ranges_.back().first) == g) {
      ranges_.back().last = c;
    } else {
      ranges_.push_back({c, c, g});
    }
  }
  ranges_.shrink_to_fit();
}

void ParsedFont::readAdvances(FT_Face face, GlyphIndex glyphs) {
  std::vector<FT_Fixed> raw(glyphs);
  if (glyphs > 0 && FT_Get_Advances(face, 0, glyphs, FT_LOAD_NO_SCALE, raw.data()) != 0) {
    for (GlyphIndex g = 0; g < glyphs; ++g) {
      if (FT_Get_Advance(face, g, FT_LOAD_NO_SCALE, &raw[g]) != 0) raw[g] = 0;
    }
  }
  advances_.resize(glyphs);
  for (GlyphIndex g = 0; g < glyphs; ++g)
    advances_[g] = ClampToInt32(raw[g]);
}

void ParsedFont::readKerning(FT_Face face, std::size_t fontSize) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0 || length == 0 ||
      length > fontSize) {
    return;
  }
  std::vector<unsigned char> table(length);
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) != 0) return;
  kern_ = ParseKernTable(std::span<const unsigned char>(table.data(), length));
}

void ParsedFont::readOutlines(FT_Face face, GlyphIndex glyphs, std::size_t fontSize) {
  const std::size_t budget = fontSize * kPointsPerByte + kPointsMargin;
  pointStart_.reserve(std::size_t{glyphs} + 1);
  contourStart_.reserve(std::size_t{glyphs} + 1);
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
    if (err != 0) {
      errors_.emplace_back(g, err);
    } else {
      if (points_.size() + static_cast<std::size_t>(o.n_points) > budget) {
        Fail(absl::StrFormat("its outlines hold more than %d points", budget));
      }
      for (int i = 0; i < o.n_points; ++i) {
        points_.push_back({ClampToInt32(o.points[i].x), ClampToInt32(o.points[i].y),
                           (o.tags[i] & FT_CURVE_TAG_ON) != 0});
      }
      for (int c = 0; c < o.n_contours; ++c) {
        contourEnds_.push_back(static_cast<std::uint32_t>(o.contours[c]));
      }
    }
    pointStart_.push_back(static_cast<std::uint32_t>(points_.size()));
    contourStart_.push_back(static_cast<std::uint32_t>(contourEnds_.size()));
  }
  points_.shrink_to_fit();
  contourEnds_.shrink_to_fit();
}

}  // namespace

std::shared_ptr<const TrueTypeFont> ParseFont(std::span<const unsigned char> bytes) {
  return std::make_shared<const ParsedFont>(bytes);
}

}  // namespace tickmark
