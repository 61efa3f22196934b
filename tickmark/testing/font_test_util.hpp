#pragma once
// Test helpers: a font that only has a name, one that passes every read on to the default font,
// and writers of the big-endian fields of font tables.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tickmark/font/font.hpp"

namespace tickmark::testing_util {

using Bytes = std::vector<unsigned char>;

inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v >> 8));
  b.push_back(static_cast<unsigned char>(v));
}

inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v >> 16);
  PutU16(b, v & 0xFFFF);
}

// A font that only has a family name: no glyphs, every advance, kern and width 0.
class NamedFont final : public TrueTypeFont {
 public:
  explicit NamedFont(std::string name) : name_(std::move(name)) {}
  const std::string& FamilyName() const noexcept override { return name_; }
  int UnitsPerEm() const noexcept override { return 1000; }
  GlyphIndex Index(char32_t) const noexcept override { return 0; }
  std::int64_t Advance(std::int64_t, GlyphIndex) const noexcept override { return 0; }
  std::int64_t Kern(std::int64_t, GlyphIndex, GlyphIndex) const noexcept override { return 0; }
  void LoadOutline(std::int64_t, GlyphIndex, GlyphOutline& out) const override { out = {}; }
  std::int64_t MeasureString(std::string_view, double, double) const override { return 0; }

 private:
  std::string name_;
};

// A font that is not one ParseFont made: every read is passed on to the default font (a test
// changes what it needs by overriding that read).
class ForwardingFont : public TrueTypeFont {
 public:
  const std::string& FamilyName() const noexcept override { return base_->FamilyName(); }
  int UnitsPerEm() const noexcept override { return base_->UnitsPerEm(); }
  GlyphIndex Index(char32_t c) const noexcept override { return base_->Index(c); }
  std::int64_t Advance(std::int64_t scale, GlyphIndex g) const noexcept override {
    return base_->Advance(scale, g);
  }
  std::int64_t Kern(std::int64_t scale, GlyphIndex left, GlyphIndex right) const noexcept override {
    return base_->Kern(scale, left, right);
  }
  void LoadOutline(std::int64_t scale, GlyphIndex g, GlyphOutline& out) const override {
    base_->LoadOutline(scale, g, out);
  }
  std::int64_t MeasureString(std::string_view text, double size, double dpi) const override {
    return base_->MeasureString(text, size, dpi);
  }

 private:
  std::shared_ptr<const TrueTypeFont> base_ = GetDefaultFont();
};

}  // namespace tickmark::testing_util
