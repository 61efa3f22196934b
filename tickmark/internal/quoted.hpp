#pragma once
// Caller text quoted in an error message so that it cannot mislead or flood the reader of the
// message: a file's content, a file or zone name, a field of a data file.
//
//   throw Error("cannot read " + internal::Quoted(field) + " as a number");

#include <cstddef>
#include <string>
#include <string_view>

namespace tickmark::internal {

// The most bytes of caller text one message quotes; longer text is cut, ending in "…".
inline constexpr std::size_t kQuotedBytes = 80;

// text with '"' and '\\' escaped by a backslash and control bytes (C0, DEL and the C1 controls
// U+0080 to U+009F, which terminals obey as commands) written as \xNN; at most limit bytes of
// text are kept (never half a UTF-8 sequence), the rest replaced by "…".
[[nodiscard]] std::string Escaped(std::string_view text, std::size_t limit = kQuotedBytes);

// text with only its control bytes written as \xNN, whole: for a message about to be printed.
[[nodiscard]] std::string ControlsEscaped(std::string_view text);

// Escaped(text, limit) in double quotes.
[[nodiscard]] std::string Quoted(std::string_view text, std::size_t limit = kQuotedBytes);

}  // namespace tickmark::internal
