// The TrueTypeFont over FontTables: every read is a lookup in immutable arrays.

#include <absl/strings/str_format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "tickmark/error.hpp"
#include "tickmark/font/internal/font_tables.hpp"
#include "tickmark/font/internal/font_units.hpp"
#include "tickmark/font/internal/free_type_error.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

// Answers glyph queries from t_ without changing any member. Advance, Kern and Index give 0 for
// what they cannot find, while LoadOutline and Extents throw through checkLoadable.
class TableFont final : public TrueTypeFont {
 public:
  TableFont(const FontTables& tables, std::shared_ptr<const void> keepAlive,
            std::span<const unsigned char> file,
            std::shared_ptr<const internal::ShapingFace> shaping)
      : t_(tables),
        family_(tables.Family),
        keepAlive_(std::move(keepAlive)),
        file_(file),
        shaping_(std::move(shaping)) {}

  // The font file the tables came from; empty when unknown.
  [[nodiscard]] FontFileBytes file() const noexcept { return {file_, glyphCount()}; }

  const std::string& FamilyName() const noexcept override { return family_; }
  int UnitsPerEm() const noexcept override { return t_.UnitsPerEm; }

  // Code points below the size of Ascii are direct lookups. The rest need Ranges sorted by First
  // without overlaps: the search finds the first range starting after the code point, so only the
  // one before can hold it. With a range 0x400 to 0x4FF at glyph 200, 0x410 gives 200 + 16 = 216.
  GlyphIndex Index(char32_t codePoint) const noexcept override {
    if (codePoint < t_.Ascii.size()) return t_.Ascii[codePoint];
    const auto it = std::upper_bound(t_.Ranges.begin(), t_.Ranges.end(), codePoint,
                                     [](char32_t c, const CmapRange& r) { return c < r.First; });
    // The code point lies before the first range, or there are no ranges, so there is no previous
    // element to read.
    if (it == t_.Ranges.begin()) return 0;
    const CmapRange& r = *(it - 1);
    return codePoint <= r.Last ? r.Glyph + (codePoint - r.First) : 0;
  }

  std::int64_t Advance(std::int64_t scale, GlyphIndex glyph) const noexcept override {
    if (glyph >= t_.Advances.size()) return 0;
    return ScaleFontUnits(t_.Advances[glyph], scale, t_.UnitsPerEm);
  }

  std::int64_t Kern(std::int64_t scale, GlyphIndex left, GlyphIndex right) const noexcept override {
    if (t_.Kern.empty()) return 0;
    return ScaleFontUnits(FindKern(t_.Kern, left, right), scale, t_.UnitsPerEm);
  }

  void LoadOutline(std::int64_t scale, GlyphIndex glyph, GlyphOutline& out) const override {
    // Must come before the table reads: it guarantees that both glyph and glyph + 1 are valid
    // indexes into PointStart.
    checkLoadable(glyph);
    // A glyph's points are the half-open run from its own start to the next glyph's start; equal
    // starts mean no points.
    const std::uint32_t p0 = t_.PointStart[glyph], p1 = t_.PointStart[glyph + 1];
    const std::uint32_t c0 = t_.ContourStart[glyph], c1 = t_.ContourStart[glyph + 1];
    out.Points.resize(p1 - p0);
    for (std::uint32_t i = p0; i < p1; ++i) {
      const UnscaledPoint& p = t_.Points[i];
      out.Points[i - p0] = {util::ClampInt(ScaleFontUnits(p.X, scale, t_.UnitsPerEm)),
                            util::ClampInt(ScaleFontUnits(p.Y, scale, t_.UnitsPerEm)), p.OnCurve};
    }
    // The ends are copied without subtracting p0, so the table has to hold them relative to the
    // glyph's own first point.
    out.ContourEnds.assign(t_.ContourEnds.begin() + c0, t_.ContourEnds.begin() + c1);
  }

  GlyphExtents Extents(std::int64_t scale, GlyphIndex glyph) const override {
    checkLoadable(glyph);
    const GlyphExtents& e = t_.Extents[glyph];
    if (e.Empty) return {};
    // Scaling (rounding and clamping included) never reverses the order of two values, only
    // turns it round for a negative scale, so the scaled extremes are the extremes of the scaled
    // points: the result equals ExtentsOf the loaded outline.
    const auto scaled = [&](std::int32_t units) {
      return util::ClampInt(ScaleFontUnits(units, scale, t_.UnitsPerEm));
    };
    // With 2048 units per em and scale -1024, a MinX of 100 becomes -50 and a MaxX of 500 becomes
    // -250, hence the min and max below.
    const std::int32_t x0 = scaled(e.MinX), x1 = scaled(e.MaxX);
    const std::int32_t y0 = scaled(e.MinY), y1 = scaled(e.MaxY);
    return {.MinX = std::min(x0, x1),
            .MinY = std::min(y0, y1),
            .MaxX = std::max(x0, x1),
            .MaxY = std::max(y0, y1),
            .Empty = false};
  }

  // Sums advances plus the kerning between neighbours, saturating instead of overflowing. Each
  // term is rounded on its own before it is added, so the total can differ slightly from scaling
  // the summed units once. Unmapped characters count with the advance of glyph 0.
  std::int64_t MeasureString(std::string_view text, double sizePoints, double dpi) const override {
    // The scale is the em size in 1/64 pixel: 12 points at 96 dpi are 16 pixels, giving 1024.
    const std::int64_t scale = util::TruncInt64(std::round(sizePoints * dpi * 64 / 72));
    std::int64_t width = 0;
    GlyphIndex previous = 0;
    bool first = true;
    // There is no step here because DecodeUtf8 moves i past the bytes it consumed.
    for (std::size_t i = 0; i < text.size();) {
      const GlyphIndex g = Index(util::DecodeUtf8(text, i));
      // A separate flag marks the start, since 0 in previous is also a real glyph index.
      if (!first) width = util::Math::AddSaturating(width, Kern(scale, previous, g));
      width = util::Math::AddSaturating(width, Advance(scale, g));
      previous = g;
      first = false;
    }
    return width;
  }

  const internal::ShapingFace* Shaping() const noexcept override { return shaping_.get(); }

 private:
  // Throws the Error LoadOutline documents for a glyph outside the font or one that failed.
  void checkLoadable(GlyphIndex glyph) const {
    if (glyph >= glyphCount()) {
      throw Error(
          absl::StrFormat("glyph %d is not in the font (it has %d glyphs)", glyph, glyphCount()));
    }
    // Errors must be sorted by glyph; the search stops at the first entry not below the wanted
    // one, which may belong to a later glyph.
    const auto failed =
        std::lower_bound(t_.Errors.begin(), t_.Errors.end(), glyph,
                         [](const GlyphError& e, GlyphIndex g) { return e.Glyph < g; });
    if (failed != t_.Errors.end() && failed->Glyph == glyph) {
      throw Error(
          absl::StrFormat("glyph %d cannot be loaded: %s", glyph, FreeTypeErrorText(failed->Code)));
    }
  }

  // PointStart has one closing entry beyond the last glyph, so 4 entries mean 3 glyphs. It must
  // never be empty, or the subtraction would wrap.
  [[nodiscard]] GlyphIndex glyphCount() const noexcept {
    return static_cast<GlyphIndex>(t_.PointStart.size() - 1);
  }

  FontTables t_;
  std::string family_;
  // Never read, only held, so that whatever owns the table memory lives as long as this font.
  std::shared_ptr<const void> keepAlive_;
  // Not owned: the bytes must stay valid for as long as callers use file().
  std::span<const unsigned char> file_;
  std::shared_ptr<const internal::ShapingFace> shaping_;
};

}  // namespace

// The designators have to follow the order in which FontTables declares its fields.
FontTables FontTableStorage::View() const noexcept {
  return {.Family = Family,
          .UnitsPerEm = UnitsPerEm,
          .Ascii = Ascii,
          .Ranges = Ranges,
          .Advances = Advances,
          .Kern = Kern,
          .PointStart = PointStart,
          .ContourStart = ContourStart,
          .Points = Points,
          .ContourEnds = ContourEnds,
          .Extents = Extents,
          .Errors = Errors};
}

std::shared_ptr<const TrueTypeFont> MakeTableFont(
    const FontTables& tables, std::shared_ptr<const void> keepAlive,
    std::span<const unsigned char> file, std::shared_ptr<const internal::ShapingFace> shaping) {
  return std::make_shared<const TableFont>(tables, std::move(keepAlive), file, std::move(shaping));
}

// The pointer form of the cast yields null for another TrueTypeFont implementation instead of
// throwing, so such fonts give an empty result.
FontFileBytes FontFile(const TrueTypeFont& font) noexcept {
  const auto* table = dynamic_cast<const TableFont*>(&font);
  return table != nullptr ? table->file() : FontFileBytes{};
}

}  // namespace tickmark::internal
