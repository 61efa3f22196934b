#include "tickmark/drawing/color.hpp"

#include <cmath>

#include "absl/strings/str_format.h"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::drawing {
namespace {

// The value of one hexadecimal digit, or -1.
constexpr int hexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One colour group: a signed hexadecimal integer ("ff", "-f", "+a"), of which only the low 8 bits
// are kept. A group that is not a valid number gives 0. Groups are at most two characters, so the
// value always fits 16 bits.
constexpr std::uint8_t parseGroup(std::string_view group) noexcept {
  bool negative = false;
  if (!group.empty() && (group.front() == '-' || group.front() == '+')) {
    negative = group.front() == '-';
    group.remove_prefix(1);
  }
  if (group.empty()) return 0;
  int value = 0;
  for (const char c : group) {
    const int digit = hexDigit(c);
    if (digit < 0) return 0;
    value = value * 16 + digit;
  }
  return static_cast<std::uint8_t>((negative ? -value : value) & 0xff);
}

// A channel of a premultiplied 16-bit colour divided back by the alpha: the quotient truncated
// toward zero, low 8 bits kept. Quotients with a zero alpha (infinite or NaN) give 0.
std::uint8_t unmix(std::uint32_t channel, double fa) noexcept {
  const double q = static_cast<double>(channel) / fa;
  if (!std::isfinite(q)) return 0;
  // With a non-zero 16-bit alpha the quotient stays below 2^41, so it fits an int64 exactly and
  // its low 8 bits are those of the 32-bit truncation.
  return static_cast<std::uint8_t>(util::TruncInt64(q) & 0xff);
}

// One straight channel premultiplied by fa and widened to 16 bits: v | v << 8.
std::uint32_t mix(std::uint8_t channel, double fa) noexcept {
  const std::uint32_t v = util::Trunc<std::uint32_t>(static_cast<double>(channel) * fa);
  return v | (v << 8);
}

}  // namespace

RGBA16 Color::RGBA() const noexcept {
  const double fa = static_cast<double>(A) / 255.0;
  const std::uint32_t a = A;
  return {mix(R, fa), mix(G, fa), mix(B, fa), a | (a << 8)};
}

std::string Color::String() const {
  return absl::StrFormat("rgba(%d,%d,%d,%.1f)", static_cast<int>(R), static_cast<int>(G),
                         static_cast<int>(B), static_cast<double>(A) / 255.0);
}

Color ColorFromHex(std::string_view hex) noexcept {
  if (hex.size() == 3) {
    const auto digit = [](char c) -> std::uint8_t {
      const int v = hexDigit(c);
      return static_cast<std::uint8_t>(v < 0 ? 0 : v * 17);
    };
    return {digit(hex[0]), digit(hex[1]), digit(hex[2]), 255};
  }
  if (hex.size() < 6) return {};
  return {parseGroup(hex.substr(0, 2)), parseGroup(hex.substr(2, 2)), parseGroup(hex.substr(4, 2)),
          255};
}

Color ColorFromAlphaMixedRGBA(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                              std::uint32_t a) noexcept {
  const double fa = static_cast<double>(a) / 255.0;
  return {unmix(r, fa), unmix(g, fa), unmix(b, fa),
          static_cast<std::uint8_t>((a | (a >> 8)) & 0xff)};
}

}  // namespace tickmark::drawing
