#pragma once
// The library's one UTF-8 decoder: every invalid byte becomes U+FFFD.
//
//   for (std::size_t i = 0; i < s.size();) {
//     char32_t c = tickmark::util::DecodeUtf8(s, i);  // advances i
//   }

#include <cstddef>
#include <string>
#include <string_view>

namespace tickmark::util {

// The replacement character that stands for each byte that is not valid UTF-8.
inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point that starts at s[pos] and advances pos past it. A byte that does not begin
// a valid, shortest-form sequence (overlong forms, surrogates and values above U+10FFFF included)
// decodes as U+FFFD and advances pos by one byte. Requires pos < s.size().
[[nodiscard]] char32_t DecodeUtf8(std::string_view s, std::size_t& pos) noexcept;

// Appends the UTF-8 encoding of c (U+FFFD for surrogates and values above U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

// The text with every invalid byte replaced by the encoding of U+FFFD.
[[nodiscard]] std::string SanitizeUtf8(std::string_view s);

// Calls f(code point) for each code point of s, in order.
template <class F>
void ForEachCodePoint(std::string_view s, F&& f) {
  for (std::size_t i = 0; i < s.size();) f(DecodeUtf8(s, i));
}

}  // namespace tickmark::util
