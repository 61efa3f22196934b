// FontWithFallbacks: a font that answers every query as its first font does and hands the whole
// list to the text layout (FontList), which picks a font per character.

#include <absl/strings/str_format.h>

#include <utility>

#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark {
namespace {

// FontWithFallbacks builds a flat, non-empty list with no null fonts and wraps it in a
// FallbackFont, which relies on those checks and makes none itself. Queries go straight to the
// first font, while FallbackChain exposes the stored list, both to callers and to
// FontWithFallbacks when lists are nested.
class FallbackFont final : public TrueTypeFont {
 public:
  explicit FallbackFont(std::vector<std::shared_ptr<const TrueTypeFont>> fonts)
      : fonts_(std::move(fonts)), first_(*fonts_.front()) {}

  const std::string& FamilyName() const noexcept override { return first_.FamilyName(); }
  int UnitsPerEm() const noexcept override { return first_.UnitsPerEm(); }
  GlyphIndex Index(char32_t codePoint) const noexcept override { return first_.Index(codePoint); }
  std::int64_t Advance(std::int64_t scale, GlyphIndex glyph) const noexcept override {
    return first_.Advance(scale, glyph);
  }
  std::int64_t Kern(std::int64_t scale, GlyphIndex left, GlyphIndex right) const noexcept override {
    return first_.Kern(scale, left, right);
  }
  void LoadOutline(std::int64_t scale, GlyphIndex glyph, GlyphOutline& out) const override {
    first_.LoadOutline(scale, glyph, out);
  }
  // Overridden because the base version would load the outline, while the first font may answer
  // from a table.
  GlyphExtents Extents(std::int64_t scale, GlyphIndex glyph) const override {
    return first_.Extents(scale, glyph);
  }
  std::int64_t MeasureString(std::string_view text, double sizePoints, double dpi) const override {
    return first_.MeasureString(text, sizePoints, dpi);
  }
  const internal::ShapingFace* Shaping() const noexcept override { return first_.Shaping(); }
  // The span views fonts_, so it is valid only while this font lives.
  std::span<const std::shared_ptr<const TrueTypeFont>> FallbackChain() const noexcept override {
    return fonts_;
  }

 private:
  // Must stay declared before first_, which is bound to an element of this list during
  // construction; it also keeps that font alive.
  std::vector<std::shared_ptr<const TrueTypeFont>> fonts_;
  const TrueTypeFont& first_;
};

}  // namespace

std::shared_ptr<const TrueTypeFont> FontWithFallbacks(
    std::vector<std::shared_ptr<const TrueTypeFont>> fonts) {
  std::vector<std::shared_ptr<const TrueTypeFont>> flat;
  for (auto& f : fonts) {
    if (!f) throw Error("FontWithFallbacks: a font in the list is null");
    const auto chain = f->FallbackChain();
    // A single font is moved, but a list's fonts are copied, since chain views storage that f
    // keeps alive. One level is enough because stored lists are already flat: {A, list(B, C), D}
    // gives A, B, C, D.
    if (chain.empty()) {
      flat.push_back(std::move(f));
    } else {
      flat.insert(flat.end(), chain.begin(), chain.end());
    }
  }
  if (flat.empty()) throw Error("FontWithFallbacks: the list of fonts is empty");
  // Duplicates count too, so two lists of 8 make 16 and are refused.
  if (flat.size() > kMaxFallbackFonts) {
    throw Error(absl::StrFormat("FontWithFallbacks: %d fonts, at most %d are allowed", flat.size(),
                                kMaxFallbackFonts));
  }
  return std::make_shared<const FallbackFont>(std::move(flat));
}

}  // namespace tickmark
