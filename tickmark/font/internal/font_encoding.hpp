#pragma once
// Text encodings found inside TrueType fonts: name records and legacy character maps.

#include <span>
#include <string>

namespace tickmark::internal {

// The Unicode code point of a Mac OS Roman byte (bytes below 0x80 are ASCII).
[[nodiscard]] char32_t MacRomanToUnicode(unsigned char byte) noexcept;

// A name record's bytes as UTF-8: UTF-16BE for the Unicode platform (0) and the Windows platform
// (3) with encodings 0, 1 and 10 (an unpaired surrogate or a trailing odd byte becomes U+FFFD), Mac
// OS Roman for the Macintosh platform (1) with encoding 0. Empty for any other platform or
// encoding.
[[nodiscard]] std::string DecodeNameRecord(int platform, int encoding,
                                           std::span<const unsigned char> bytes);

}  // namespace tickmark::internal
