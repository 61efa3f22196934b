#include "tickmark/core/value_formatter.hpp"

#include <locale.h>

#include "absl/strings/str_format.h"
#include "tickmark/error.hpp"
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

template <typename Number>
std::string formatUntyped(Number value, std::string_view pattern) {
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
    throw Error("invalid float format \"" + std::string(pattern) +
                "\": expected a pattern for one float, such as \"%.2f\"");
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
