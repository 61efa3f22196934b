#include "tickmark/font/internal/shaped_text.hpp"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <limits>

#include "tickmark/font/internal/font_tables.hpp"
#include "tickmark/font/internal/font_units.hpp"
#include "tickmark/font/internal/harfbuzz_handles.hpp"
#include "tickmark/font/internal/shaping_face.hpp"
#include "tickmark/util/internal/math.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::internal {
namespace {

// Characters a renderer shows as nothing (joiners, variation selectors, bidi controls, ...): they
// never count as missing.
bool IsDefaultIgnorable(char32_t c) noexcept {
  return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) ||
         (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

bool IsControl(char32_t c) noexcept {
  return c < 0x20 || c == 0x7F;
}

// Marks, joiners and variation selectors belong to the character before them.
bool AttachesToPrevious(hb_unicode_funcs_t* u, char32_t c) noexcept {
  switch (hb_unicode_general_category(u, c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
             (c >= 0xE0100 && c <= 0xE01EF);
  }
}

// Whether c is of a right-to-left script (Hebrew, Arabic, Syriac, Thaana, N'Ko, ... and their
// presentation forms), whose order matters even when no font has it.
bool IsRightToLeftScript(char32_t c) noexcept {
  return (c >= 0x0590 && c < 0x0900) || (c >= 0xFB1D && c < 0xFE00) ||
         (c >= 0xFE70 && c < 0xFF00) || (c >= 0x10800 && c < 0x11000) ||
         (c >= 0x1E800 && c < 0x1F000);
}

// The first font that has c, or kNone.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
std::size_t FirstFontWith(const FontList& fonts, char32_t c) noexcept {
  for (std::size_t f = 0; f < fonts.Size(); ++f) {
    if (fonts.At(f)->Index(c) != 0) return f;
  }
  return kNone;
}

// Whether c lays out alike glyph by glyph and shaped: a simple character, or one that no font has
// (drawn as glyph 0 either way) outside the right-to-left scripts.
bool LaysOutAlike(const FontList& fonts, char32_t c) noexcept {
  return IsSimpleCharacter(c) || (!IsRightToLeftScript(c) && FirstFontWith(fonts, c) == kNone);
}

// The decoded text and what each character resolved to.
struct Analysis {
  std::vector<char32_t> Chars{};
  std::vector<std::uint32_t> Bytes{};  // the byte offset of each character
  std::vector<FriBidiLevel> Levels{};
  std::vector<std::size_t> Fonts{};
  std::vector<hb_script_t> Scripts{};
  bool Missing = false;
};

void Decode(std::string_view text, Analysis& a) {
  for (std::size_t i = 0; i < text.size();) {
    a.Bytes.push_back(static_cast<std::uint32_t>(i));
    a.Chars.push_back(util::DecodeUtf8(text, i));
  }
}

// Embedding levels by the bidi algorithm, with rule L1 for trailing and separator white space.
void ResolveLevels(Analysis& a) {
  const auto n = static_cast<FriBidiStrIndex>(a.Chars.size());
  std::vector<FriBidiCharType> types(a.Chars.size());
  std::vector<FriBidiBracketType> brackets(a.Chars.size());
  a.Levels.assign(a.Chars.size(), 0);
  const auto* chars = reinterpret_cast<const FriBidiChar*>(a.Chars.data());
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  fribidi_get_bidi_types(chars, n, types.data());
  fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                          a.Levels.data()) == 0) {
    std::fill(a.Levels.begin(), a.Levels.end(), FriBidiLevel{0});
    return;
  }
  const FriBidiLevel baseLevel = FRIBIDI_DIR_TO_LEVEL(base);
  bool trailing = true;  // white space from here to the end or to a separator
  for (std::size_t i = a.Chars.size(); i-- > 0;) {
    const FriBidiCharType t = types[i];
    if (t == FRIBIDI_TYPE_SS || t == FRIBIDI_TYPE_BS) {
      a.Levels[i] = baseLevel;
      trailing = true;
    } else if (trailing && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(t)) {
      a.Levels[i] = baseLevel;
    } else {
      trailing = false;
    }
  }
}

void ResolveFonts(const FontList& fonts, hb_unicode_funcs_t* u, Analysis& a) {
  a.Fonts.resize(a.Chars.size());
  for (std::size_t i = 0; i < a.Chars.size(); ++i) {
    const char32_t c = a.Chars[i];
    if (i > 0 && AttachesToPrevious(u, c)) {
      const std::size_t previous = a.Fonts[i - 1];
      if (IsDefaultIgnorable(c) || fonts.At(previous)->Index(c) != 0) {
        a.Fonts[i] = previous;
        continue;
      }
    }
    const std::size_t f = FirstFontWith(fonts, c);
    if (f == kNone && !IsControl(c) && !IsDefaultIgnorable(c)) a.Missing = true;
    a.Fonts[i] = f == kNone ? 0 : f;
  }
}

// Each character's script; common and inherited ones take the script before them (at the start,
// the first real script after them).
void ResolveScripts(hb_unicode_funcs_t* u, Analysis& a) {
  a.Scripts.resize(a.Chars.size());
  const auto real = [](hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
  };
  hb_script_t current = HB_SCRIPT_UNKNOWN;
  std::size_t pending = 0;  // characters at the start still waiting for a script
  for (std::size_t i = 0; i < a.Chars.size(); ++i) {
    const hb_script_t s = hb_unicode_script(u, a.Chars[i]);
    if (real(s)) {
      if (!real(current)) std::fill_n(a.Scripts.begin(), pending, s);
      current = s;
    } else if (!real(current)) {
      ++pending;
    }
    a.Scripts[i] = real(s) ? s : current;
  }
  if (!real(current)) std::fill(a.Scripts.begin(), a.Scripts.end(), HB_SCRIPT_LATIN);
}

// Lays out chars [begin, end) glyph by glyph in font, kerning folded into the advances; in
// reverse order for a right-to-left run, so that its glyphs too come left to right.
void LayOutGlyphByGlyph(const TrueTypeFont& font, std::int64_t scale, const Analysis& a,
                        std::size_t begin, std::size_t end, bool rtl,
                        std::vector<ShapedGlyph>& out) {
  for (std::size_t k = begin; k < end; ++k) {
    const std::size_t i = rtl ? end - 1 - (k - begin) : k;
    const GlyphIndex g = font.Index(a.Chars[i]);
    if (!out.empty()) {
      out.back().XAdvance =
          util::Math::AddSaturating(out.back().XAdvance, font.Kern(scale, out.back().Glyph, g));
    }
    out.push_back({.Glyph = g, .Cluster = a.Bytes[i], .XAdvance = font.Advance(scale, g)});
  }
}

void Shape(const TrueTypeFont& font, const ShapingFace& face, std::int64_t scale, const Analysis& a,
           std::size_t begin, std::size_t end, bool rtl, hb_script_t script, hb_buffer_t* buffer,
           std::vector<ShapedGlyph>& out) {
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(a.Chars.data()),
                           static_cast<int>(a.Chars.size()), static_cast<unsigned>(begin),
                           static_cast<int>(end - begin));
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, script);
  hb_shape(face.Font(), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
  const int upem = font.UnitsPerEm();
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({.Glyph = info[i].codepoint,
                   .Cluster = a.Bytes[std::min<std::size_t>(info[i].cluster, a.Bytes.size() - 1)],
                   .XAdvance = ScaleFontUnits(pos[i].x_advance, scale, upem),
                   .XOffset = ScaleFontUnits(pos[i].x_offset, scale, upem),
                   .YOffset = ScaleFontUnits(pos[i].y_offset, scale, upem)});
  }
}

bool AllAlike(const FontList& fonts, const Analysis& a, std::size_t begin, std::size_t end) {
  return std::all_of(a.Chars.begin() + static_cast<std::ptrdiff_t>(begin),
                     a.Chars.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](char32_t c) { return LaysOutAlike(fonts, c); });
}

// Rule L2: from the highest level down to the lowest odd one, reverses every sequence of runs at
// that level or above.
void ReorderRuns(std::vector<GlyphRun>& runs, std::vector<FriBidiLevel>& levels) {
  if (runs.empty()) return;
  const FriBidiLevel highest = *std::max_element(levels.begin(), levels.end());
  FriBidiLevel lowestOdd = highest + 1;
  for (const FriBidiLevel l : levels) {
    if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t i = 0; i < runs.size();) {
      if (levels[i] < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && levels[j] >= level)
        ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                   runs.begin() + static_cast<std::ptrdiff_t>(j));
      std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(i),
                   levels.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

}  // namespace

FontList::FontList(const std::shared_ptr<const TrueTypeFont>& font) noexcept {
  const auto chain = font->FallbackChain();
  if (chain.empty()) {
    add(font);
  } else {
    for (const auto& f : chain)
      add(f);
  }
  add(DefaultFontRef());
}

void FontList::add(const std::shared_ptr<const TrueTypeFont>& f) noexcept {
  if (!f || size_ == kMaxFonts) return;
  for (std::size_t i = 0; i < size_; ++i) {
    if (fonts_[i]->get() == f.get()) return;
  }
  fonts_[size_++] = &f;
}

bool ContinuesCluster(char32_t c, char32_t previous) noexcept {
  if (previous == 0x200D) return true;
  if (c < 0x0300) return false;  // no mark, joiner or selector below U+0300
  return AttachesToPrevious(hb_unicode_funcs_get_default(), c);
}

std::int64_t ShapedText::Advance() const noexcept {
  std::int64_t sum = 0;
  for (const GlyphRun& run : Runs) {
    for (const ShapedGlyph& g : run.Glyphs)
      sum = util::Math::AddSaturating(sum, g.XAdvance);
  }
  return sum;
}

bool NeedsShaping(const FontList& fonts, std::string_view text) noexcept {
  const TrueTypeFont& first = fonts.First();
  const ShapingFace* face = first.Shaping();
  if (face != nullptr && face->ShapesSimpleText()) return true;
  // ASCII characters are simple, and in a font that has every printable one they never fall back
  // (controls never do): the common case costs a byte comparison per character.
  const bool ascii = face != nullptr && face->CoversPrintableAscii();
  for (std::size_t i = 0; i < text.size();) {
    if (ascii && static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const char32_t c = util::DecodeUtf8(text, i);
    if (first.Index(c) != 0 || IsControl(c)) {
      if (!IsSimpleCharacter(c)) return true;
    } else if (FirstFontWith(fonts, c) != kNone || IsRightToLeftScript(c)) {
      return true;
    }
  }
  return false;
}

bool IsPlainAscii(const TrueTypeFont& font, std::string_view text) noexcept {
  const ShapingFace* face = font.Shaping();
  if (face == nullptr || face->ShapesSimpleText() || !face->CoversPrintableAscii() ||
      !font.FallbackChain().empty()) {
    return false;
  }
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void ShapeText(const FontList& fonts, std::int64_t scale, std::string_view text, ShapedText& out) {
  out.Runs.clear();
  out.Missing = false;
  if (text.empty()) return;
  if (!NeedsShaping(fonts, text)) {
    Analysis a;
    Decode(text, a);
    GlyphRun& run = out.Runs.emplace_back();
    run.End = text.size();
    LayOutGlyphByGlyph(fonts.First(), scale, a, 0, a.Chars.size(), false, run.Glyphs);
    out.Missing = std::any_of(a.Chars.begin(), a.Chars.end(), [&](char32_t c) {
      return fonts.First().Index(c) == 0 && !IsControl(c) && !IsDefaultIgnorable(c);
    });
    return;
  }
  hb_unicode_funcs_t* u = hb_unicode_funcs_get_default();
  Analysis a;
  Decode(text, a);
  ResolveLevels(a);
  ResolveFonts(fonts, u, a);
  ResolveScripts(u, a);
  out.Missing = a.Missing;

  const HbBuffer buffer(hb_buffer_create());
  std::vector<FriBidiLevel> runLevels;
  for (std::size_t begin = 0; begin < a.Chars.size();) {
    std::size_t end = begin + 1;
    while (end < a.Chars.size() && a.Fonts[end] == a.Fonts[begin] &&
           a.Levels[end] == a.Levels[begin] && a.Scripts[end] == a.Scripts[begin]) {
      ++end;
    }
    const TrueTypeFont& font = *fonts.At(a.Fonts[begin]);
    const bool rtl = a.Levels[begin] % 2 == 1;
    GlyphRun& run = out.Runs.emplace_back();
    run.Font = a.Fonts[begin];
    run.RightToLeft = rtl;
    run.Begin = a.Bytes[begin];
    run.End = end < a.Chars.size() ? a.Bytes[end] : text.size();
    const ShapingFace* face = font.Shaping();
    const bool glyphByGlyph =
        face == nullptr || (!rtl && !face->ShapesSimpleText() && AllAlike(fonts, a, begin, end));
    if (glyphByGlyph) {
      LayOutGlyphByGlyph(font, scale, a, begin, end, rtl, run.Glyphs);
    } else {
      Shape(font, *face, scale, a, begin, end, rtl, a.Scripts[begin], buffer.get(), run.Glyphs);
    }
    runLevels.push_back(a.Levels[begin]);
    begin = end;
  }
  ReorderRuns(out.Runs, runLevels);
}

}  // namespace tickmark::internal

namespace tickmark {

std::vector<char32_t> MissingCharacters(const std::shared_ptr<const TrueTypeFont>& font,
                                        std::string_view text) {
  const internal::FontList list(font ? font : internal::DefaultFontRef());
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = util::DecodeUtf8(text, i);
    if (internal::IsControl(c) || internal::IsDefaultIgnorable(c)) continue;
    if (internal::FirstFontWith(list, c) != internal::kNone) continue;
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

}  // namespace tickmark
