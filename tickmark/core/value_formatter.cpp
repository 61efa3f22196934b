#include "tickmark/core/value_formatter.hpp"

#include <locale.h>

#include <algorithm>
#include <string>

#include "absl/strings/str_format.h"
#include "tickmark/error.hpp"
#include "tickmark/internal/quoted.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark {
namespace {

// Runs a formatting call under the C locale on this thread only. absl formats most floats itself,
// but hands some conversions (long precisions, large exponents with %e and %g) to snprintf, which
// would print the decimal point of a locale the calling program installed with setlocale.
class CLocaleScope {
 public:
  CLocaleScope() noexcept {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c != static_cast<locale_t>(nullptr)) previous_ = uselocale(c);
  }
  ~CLocaleScope() {
    if (previous_ != static_cast<locale_t>(nullptr)) uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

// Calls format with the value as a double (a float stays a float); other kinds give "".
template <typename Format>
std::string formatNumber(const FormatValue& v, const Format& format) {
  if (const auto* d = std::get_if<double>(&v)) return format(*d);
  if (const auto* f = std::get_if<float>(&v)) return format(*f);
  if (const auto* i = std::get_if<int>(&v)) return format(static_cast<double>(*i));
  if (const auto* i = std::get_if<std::int64_t>(&v)) return format(static_cast<double>(*i));
  return {};
}

// The most bytes a label of a float pattern may take. Far more than any axis shows; without it a
// width or precision such as "%999999999.9f" builds a gigabyte for every label before any text
// limit sees it.
constexpr std::size_t kMaxLabelBytes = 4096;

// A decimal number of a pattern at text[i], saturated at a billion; i moves past it.
std::size_t patternNumber(std::string_view text, std::size_t& i) {
  std::size_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    n = std::min<std::size_t>(n * 10 + static_cast<std::size_t>(text[i] - '0'), 1'000'000'000);
  return n;
}

// The most bytes pattern prints for one float, counted before formatting and saturating just past
// kMaxLabelBytes: its literal text, and for each conversion its width or its longest number,
// whichever is more (the 309 digits of the largest double, sign, point, the precision and an
// exponent). Malformed conversions are counted as they come; the formatter refuses them.
std::size_t labelBound(std::string_view pattern) {
  constexpr std::size_t kLongestNumber = 330;  // without the digits after the point
  std::size_t n = 0;
  for (std::size_t i = 0; i < pattern.size() && n <= kMaxLabelBytes;) {
    if (pattern[i] != '%' || (i + 1 < pattern.size() && pattern[i + 1] == '%')) {
      i += pattern[i] == '%' ? 2 : 1;
      ++n;
      continue;
    }
    ++i;
    std::size_t at = i;
    (void)patternNumber(pattern, at);
    if (at < pattern.size() && pattern[at] == '$') i = at + 1;  // a positional "%1$f"
    while (i < pattern.size() &&
           std::string_view("-+ #0'").find(pattern[i]) != std::string_view::npos)
      ++i;
    const std::size_t width = patternNumber(pattern, i);
    std::size_t precision = 6;
    if (i < pattern.size() && pattern[i] == '.') precision = patternNumber(pattern, ++i);
    n += std::max(width, kLongestNumber + precision);
  }
  return n;
}

template <typename Number>
std::string formatUntyped(Number value, std::string_view pattern) {
  if (labelBound(pattern) > kMaxLabelBytes) {
    throw Error("float format " + internal::Quoted(pattern) + " makes labels longer than " +
                std::to_string(kMaxLabelBytes) + " bytes (a width or precision too large)");
  }
  const absl::FormatArg arg(value);
  std::string out;
  bool ok = false;
  {
    const CLocaleScope scope;
    ok = absl::FormatUntyped(
        &out, absl::UntypedFormatSpec(absl::string_view(pattern.data(), pattern.size())),
        {&arg, 1});
  }
  if (!ok) {
    throw Error("invalid float format " + internal::Quoted(pattern) +
                ": expected a pattern for one float, such as \"%.2f\"");
  }
  return out;
}

}  // namespace

std::string FloatValueFormatter(const FormatValue& v) {
  // The fixed pattern needs no validation, and absl formats %f itself (no locale involved).
  return formatNumber(v, [](auto number) { return absl::StrFormat("%.2f", number); });
}

std::string FloatValueFormatterWithFormat(const FormatValue& v, std::string_view floatFormat) {
  return formatNumber(v, [floatFormat](auto number) { return formatUntyped(number, floatFormat); });
}

std::string FloatValueFormatterWithDivisor(const FormatValue& v, std::string_view floatFormat,
                                           double divisor) {
  if (divisor == 0) return FloatValueFormatterWithFormat(v, floatFormat);
  return formatNumber(v, [floatFormat, divisor](auto number) {
    return formatUntyped(static_cast<double>(number) / divisor, floatFormat);
  });
}

std::string TimeValueFormatter(const FormatValue& v) {
  return TimeValueFormatterWithFormat(v, DefaultDateFormat);
}

std::string TimeValueFormatterWithFormat(const FormatValue& v, std::string_view dateFormat) {
  if (const auto* t = std::get_if<Time>(&v)) return t->Format(dateFormat);
  std::int64_t nanos = 0;
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    nanos = *i;
  } else if (const auto* d = std::get_if<double>(&v)) {
    nanos = util::TruncInt64(*d);
  } else {
    return {};
  }
  return Time::FromUnixNanos(nanos, absl::LocalTimeZone()).Format(dateFormat);
}

}  // namespace tickmark
