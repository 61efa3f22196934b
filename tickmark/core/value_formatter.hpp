#pragma once
// Value formatters: turn a data value of any kind into the text of a label.
//
//   tickmark::FloatValueFormatter(1234.0);                         // "1234.00"
//   tickmark::FloatValueFormatterWithFormat(123.456, "%.3f");       // "123.456"
//   tickmark::FloatValueFormatterWithDivisor(25e6, "%.0fM", 1e6);   // "25M"
//   tickmark::TimeValueFormatter(tickmark::Time(now));              // "2026-12-20"
//
// Formatting never depends on the process locale.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "tickmark/time.hpp"

namespace tickmark {

// A value of any kind handed to a ValueFormatter: 64-bit float, 32-bit float, native integer,
// 64-bit integer, time instant, or text.
using FormatValue = std::variant<double, float, int, std::int64_t, Time, std::string>;

// Formats a value as label text. An empty function means the default of the accepting operation.
using ValueFormatter = std::function<std::string(const FormatValue&)>;

// The layout of TimeValueFormatter: four-digit year, month and day joined by hyphens
// ("2016-07-18").
inline constexpr std::string_view DefaultDateFormat = "%Y-%m-%d";

// FloatValueFormatterWithFormat(v, "%.2f").
[[nodiscard]] std::string FloatValueFormatter(const FormatValue& v);

// Formats a number with a printf-style pattern holding one float conversion ("%.3f", "%.1f%%",
// "%g"): a 64-bit float as itself, a 32-bit float as a 32-bit float, a native or 64-bit integer
// converted to a 64-bit float first. Other kinds give the empty text (the pattern is not looked
// at). A pattern without any conversion gives its own text. Throws Error with the message
//   invalid float format "<pattern>": expected a pattern for one float, such as "%.2f"
// when the pattern cannot format one float: a conversion of another type ("%d", "%s"), more than
// one argument ("%f %f", "%*f"), or a malformed or unsupported conversion ("%", "%n"). The
// conversion runs under the C locale, so a locale set with setlocale never changes the output.
[[nodiscard]] std::string FloatValueFormatterWithFormat(const FormatValue& v,
                                                        std::string_view floatFormat);

// FloatValueFormatterWithFormat of the number divided by divisor: volumes in millions are
// FloatValueFormatterWithDivisor(v, "%.0fM", 1e6). With a divisor of 0 nothing is divided and the
// result is FloatValueFormatterWithFormat(v, floatFormat)'s; otherwise a number of any kind is
// converted to a 64-bit float and divided, and other kinds give the empty text. Throws the Error
// of FloatValueFormatterWithFormat for a pattern that cannot format one float.
[[nodiscard]] std::string FloatValueFormatterWithDivisor(const FormatValue& v,
                                                         std::string_view floatFormat,
                                                         double divisor);

// TimeValueFormatterWithFormat(v, DefaultDateFormat): "2016-07-18".
[[nodiscard]] std::string TimeValueFormatter(const FormatValue& v);

// Formats a time with an absl::FormatTime layout: a Time in its own zone; a 64-bit integer as
// nanoseconds since the Unix epoch in the process's local zone; a 64-bit float truncated toward
// zero (saturating) and treated the same way; other kinds (a native integer too) give the empty
// text.
[[nodiscard]] std::string TimeValueFormatterWithFormat(const FormatValue& v,
                                                       std::string_view dateFormat);

}  // namespace tickmark
