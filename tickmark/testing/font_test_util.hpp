#pragma once
// Test helpers: a font that only has a name, and writers of the big-endian fields of font tables.

#include <cstdint>
#include <string>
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

}  // namespace tickmark::testing_util
