#pragma once
// Straight (not premultiplied) 8-bit RGBA colour. The all-zero colour means "unset" and is also
// transparent.
//
//   auto blue = tickmark::drawing::ColorFromHex("0074d9");   // {0, 116, 217, 255}
//   blue.String();                                           // "rgba(0,116,217,1.0)"

#include <cstdint>
#include <string>
#include <string_view>

namespace tickmark::drawing {

// The four premultiplied 16-bit channels of a colour, as RGBA() returns them.
struct RGBA16 {
  // Each in [0, 65535].
  std::uint32_t R = 0;  // red, premultiplied, 0..65535
  std::uint32_t G = 0;  // green, premultiplied, 0..65535
  std::uint32_t B = 0;  // blue, premultiplied, 0..65535
  std::uint32_t A = 0;  // alpha, 0..65535
  friend bool operator==(const RGBA16&, const RGBA16&) = default;
};

// An 8-bit RGBA colour; A = 255 is opaque.
struct Color {
  // Red, green, blue and alpha (straight, not premultiplied).
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 0;

  // 16-bit premultiplied channels: v = channel * (A / 255) truncated, then v | v << 8; alpha is
  // A * 257.
  [[nodiscard]] RGBA16 RGBA() const noexcept;
  // All four channels are 0 (unset, transparent).
  [[nodiscard]] bool IsZero() const noexcept { return R == 0 && G == 0 && B == 0 && A == 0; }
  // Alpha is 0, whatever the colour channels hold.
  [[nodiscard]] bool IsTransparent() const noexcept { return A == 0; }
  // A copy with the alpha replaced.
  [[nodiscard]] Color WithAlpha(std::uint8_t a) const noexcept { return {R, G, B, a}; }
  // "rgba(R,G,B,a)" with the alpha as A / 255 with one decimal: "rgba(255,255,255,1.0)".
  [[nodiscard]] std::string String() const;

  friend bool operator==(const Color&, const Color&) = default;
};

// Parses "rgb" (each digit * 17) or "rrggbb" (characters past the sixth ignored); alpha 255, case
// ignored. Each group is read as a signed hexadecimal number whose low 8 bits are kept, so "-f"
// gives 241; a group that is not a number gives 0 for its channel, and a leading '#' is not
// skipped (it spoils the first group: "#0074d9" is {0, 7, 77, 255}). Texts of 0, 1, 2, 4 or 5
// characters give the zero colour. Never reads past the text.
[[nodiscard]] Color ColorFromHex(std::string_view hex) noexcept;

// The inverse of Color::RGBA(): 16-bit premultiplied channels back to a straight colour. Each of
// R, G, B is channel / (a / 255) truncated toward zero, low 8 bits kept; A is the low 8 bits of
// a | a >> 8. An alpha of 0 gives the zero colour.
[[nodiscard]] Color ColorFromAlphaMixedRGBA(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                            std::uint32_t a) noexcept;

// Basic colours of the drawing layer.
inline constexpr Color ColorTransparent{0, 0, 0, 0};
inline constexpr Color ColorWhite{255, 255, 255, 255};
inline constexpr Color ColorBlack{0, 0, 0, 255};
inline constexpr Color ColorRed{255, 0, 0, 255};
inline constexpr Color ColorBlue{0, 0, 255, 255};

}  // namespace tickmark::drawing
