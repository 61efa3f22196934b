#pragma once
// Value formatters: turn a data value of any kind into the text of a label.
//
//   tickmark::FloatValueFormatter(1234.0);                         // "1234.00"
//   tickmark::FloatValueFormatterWithFormat(123.456, "%.3f");       // "123.456"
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

// The layout of TimeValueFormatter: "2006-01-02"-style year-month-day.
inline constexpr std::string_view DefaultDateFormat = "%Y-%m-%d";

// FloatValueFormatterWithFormat(v, "%.2f").
[[nodiscard]] std::string FloatValueFormatter(const FormatValue& v);

// Formats a float with a printf-style pattern holding one float conversion ("%.3f"); a 32-bit float
// as itself, integers converted to 64-bit floats first; other kinds give the empty text. Throws
// Error when the pattern is not a valid single-float pattern.
[[nodiscard]] std::string FloatValueFormatterWithFormat(const FormatValue& v,
                                                        std::string_view floatFormat);

// TimeValueFormatterWithFormat(v, DefaultDateFormat).
[[nodiscard]] std::string TimeValueFormatter(const FormatValue& v);

// Formats a time with an absl::FormatTime layout: a Time in its own zone; a 64-bit integer as
// nanoseconds since the Unix epoch in the process's local zone; a 64-bit float truncated toward
// zero (saturating) and treated the same way; other kinds (a native integer too) give the empty
// text.
[[nodiscard]] std::string TimeValueFormatterWithFormat(const FormatValue& v,
                                                       std::string_view dateFormat);

}  // namespace tickmark
