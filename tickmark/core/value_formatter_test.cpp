/*
 * Checks how chart values become label text, both numbers through printf-style patterns and times
 * through strftime-style ones. Most tests walk a table of inputs and expected strings, calling the
 * default formatter, the caller's-pattern variant or the divisor variant. A value of a kind the
 * formatter does not handle yields an empty string, while a pattern unfit for one float throws
 * Error. Nanosecond counts are rendered in the machine's local zone, so those expectations are
 * computed at run time instead of being written out.
 */
#include "tickmark/core/value_formatter.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "tickmark/error.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

TEST(FloatValueFormatter, FormatsEveryNumericKindWithTwoDecimals) {
  struct Case {
    const char* name;
    FormatValue value;
    std::string want;
  };
  // The int64 maximum, 9223372036854775807, has no exact double; it rounds up to 2^63, which is
  // why the expected text ends in 808.
  const Case cases[] = {
      {"double", 1234.0, "1234.00"},
      {"float", 1234.0f, "1234.00"},
      {"int", 1234, "1234.00"},
      {"int64", std::int64_t{1234}, "1234.00"},
      {"negative", -0.005, "-0.01"},  // -0.005 is slightly beyond the tie in binary
      {"tie to even", 0.125, "0.12"},
      {"huge int64", std::numeric_limits<std::int64_t>::max(), "9223372036854775808.00"},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), "nan"},
      {"text", std::string("1234"), ""},
      {"time", Time(), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloatValueFormatter(c.value), c.want) << c.name;
}

TEST(FloatValueFormatter, WithFormatUsesTheCallersPattern) {
  struct Case {
    FormatValue value;
    const char* pattern;
    std::string want;
  };
  // A positional pattern may use the single argument repeatedly: 2.5 prints as "2.5" with one
  // decimal and as "2" with none, since that tie goes to even.
  const Case cases[] = {
      {123.456, "%.3f", "123.456"},
      {123, "%.3f", "123.000"},
      {std::int64_t{-7}, "%.1f", "-7.0"},
      {0.1f, "%.10f", "0.1000000015"},  // a 32-bit float keeps its own value
      {0.5, "%.0f%%", "0%"},            // printf rounding: the tie goes to even
      {12.5, "$%8.2f", "$   12.50"},
      {1234.5, "%g", "1234.5"},
      {1234.5, "%.2e", "1.23e+03"},
      {2.5, "%1$.1f / %1$.0f", "2.5 / 2"},
      {2.5, "n/a", "n/a"},           // no conversion: the text itself
      {std::string("x"), "%d", ""},  // other kinds never look at the pattern
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatValueFormatterWithFormat(c.value, c.pattern), c.want) << c.pattern;
  }
}

TEST(FloatValueFormatter, WithDivisorFormatsTheQuotient) {
  struct Case {
    FormatValue value;
    const char* pattern;
    double divisor;
    std::string want;
  };
  // A divisor of 0 means the value is printed undivided, so 2.5 stays "2.5" rather than becoming
  // infinite. Negative divisors are ordinary: 7 / -2 gives "-3.50".
  const Case cases[] = {
      {25e6, "%.0fM", 1e6, "25M"},
      {1234.0, "%.1fk", 1e3, "1.2k"},
      {std::int64_t{45000}, "%.0fk", 1e3, "45k"},
      {0.1f, "%.10f", 0, "0.1000000015"},  // no division: a 32-bit float keeps its own value
      {0.1f, "%.10f", 1, "0.1000000015"},  // divided as a 64-bit float, exact here
      {7, "%.2f", -2, "-3.50"},
      {2.5, "%.1f", 0, "2.5"},
      {std::string("x"), "%.0fM", 1e6, ""},
      {Time(), "%.0fM", 1e6, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatValueFormatterWithDivisor(c.value, c.pattern, c.divisor), c.want)
        << c.pattern << " / " << c.divisor;
  }
  // The divisor variant applies the same pattern check, so an integer conversion is refused here
  // too.
  EXPECT_THROW((void)FloatValueFormatterWithDivisor(1.0, "%d", 1e6), Error);
}

TEST(FloatValueFormatter, BadPatternsThrowAnErrorNamingThem) {
  // Besides wrong conversion types, the list has patterns that would read a missing argument: "%f
  // %f", "%*f" (a width argument) and "%2$f".
  for (const char* pattern : {"%d", "%s", "%s%s", "%", "%n", "%f %f", "%*f", "%2$f", "%c", "%.2"}) {
    try {
      (void)FloatValueFormatterWithFormat(1.5, pattern);
      // Without this line a pattern that is wrongly accepted would let the loop pass silently.
      ADD_FAILURE() << "no error for " << pattern;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "invalid float format \"" + std::string(pattern) +
                    "\": expected a pattern for one float, such as \"%.2f\"");
    }
  }
  // Integers and 32-bit floats go through the pattern check as well; an int does not make "%d"
  // valid.
  EXPECT_THROW((void)FloatValueFormatterWithFormat(7, "%d"), Error);
  EXPECT_THROW((void)FloatValueFormatterWithFormat(7.0f, "%x"), Error);
}

TEST(FloatValueFormatter, LabelsPastTheLengthLimitAreRefusedBeforeFormatting) {
  const auto repeat = [](std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
      s += piece;
    return s;
  };
  struct Case {
    std::string pattern;
    bool accepted;
  };
  // The limit follows the longest label a pattern could give, not the value at hand. The lowest
  // double has a sign and 309 integer digits, so "%.3700f" needs 1 + 309 + 1 + 3700 = 4011 bytes
  // and passes, while "%.3800f" needs 4111 and is refused even for 1.5. Likewise "%1$f" takes up
  // to 317 bytes: 12 copies make 3804, 13 make 4121.
  const Case cases[] = {
      {"%.3700f", true},
      {"%4000.1f", true},
      {"%-4000.0e", true},
      {repeat("%1$f", 12), true},
      {"%999999999.999999999f", false},
      {"%.2147483648f", false},
      {"%.3800f", false},
      {"%5000f", false},
      {"%1$5000.2f", false},
      {repeat("%1$f", 13), false},
      {repeat("label ", 700) + "%.2f", false},
  };
  for (const Case& c : cases) {
    for (const double value : {1.5, -1.7976931348623157e308}) {
      try {
        const std::string label = FloatValueFormatterWithFormat(value, c.pattern);
        EXPECT_TRUE(c.accepted) << c.pattern.substr(0, 40);
        EXPECT_LE(label.size(), 4096U) << c.pattern.substr(0, 40);
      } catch (const Error& e) {
        EXPECT_FALSE(c.accepted) << c.pattern.substr(0, 40) << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find("makes labels longer than 4096 bytes"),
                  std::string::npos)
            << e.what();
        // The last pattern alone exceeds 4200 bytes, so the message must not quote a long pattern
        // whole.
        EXPECT_LT(std::string(e.what()).size(), 200U);
      }
    }
  }
}

TEST(TimeValueFormatter, FormatsTimesAndNanosecondCounts) {
  const absl::TimeZone utc = absl::UTCTimeZone();
  // 23:30 at four hours behind UTC is 03:30 the next day in UTC, so the zone used decides the
  // printed date.
  const Time t = Time::Date(2016, 7, 18, 23, 30, 0, 0, absl::FixedTimeZone(-4 * 3600));
  EXPECT_EQ(TimeValueFormatter(t), "2016-07-18");  // in the value's own zone
  EXPECT_EQ(TimeValueFormatter(t.In(utc)), "2016-07-19");
  EXPECT_EQ(TimeValueFormatterWithFormat(t, "%H:%M"), "23:30");

  // Integers and floats are nanoseconds in the local zone.
  const absl::Time instant = t.Instant();
  const std::string local = absl::FormatTime("%Y-%m-%d %H:%M", instant, absl::LocalTimeZone());
  const std::int64_t nanos = absl::ToUnixNanos(instant);
  EXPECT_EQ(TimeValueFormatterWithFormat(nanos, "%Y-%m-%d %H:%M"), local);
  EXPECT_EQ(TimeValueFormatterWithFormat(static_cast<double>(nanos) + 0.9, "%Y-%m-%d %H:%M"),
            local);

  // Other kinds, the native integer included, give nothing.
  EXPECT_EQ(TimeValueFormatter(1234), "");
  // Of the numeric kinds tried here, int64 and double count as nanoseconds; int and float do not.
  EXPECT_EQ(TimeValueFormatter(1.5f), "");
  EXPECT_EQ(TimeValueFormatter(std::string("2016-07-18")), "");

  // Floats that do not fit saturate instead of overflowing.
  EXPECT_EQ(TimeValueFormatter(1e300),
            TimeValueFormatter(std::numeric_limits<std::int64_t>::max()));
  // NaN is treated as a count of 0, the Unix epoch.
  EXPECT_EQ(TimeValueFormatter(std::numeric_limits<double>::quiet_NaN()),
            TimeValueFormatter(std::int64_t{0}));
}

TEST(TimeValueFormatter, NowAndItsFloatFormPrintTheSameDate) {
  // One captured instant feeds both sides; its local zone matters because the float form is
  // printed in that zone.
  const Time now = std::chrono::system_clock::now();  // in the local zone
  EXPECT_EQ(TimeValueFormatter(now), TimeValueFormatter(util::ToFloat64(now)));
  EXPECT_EQ(TimeValueFormatter(now), now.Format("%Y-%m-%d"));
}

}  // namespace
}  // namespace tickmark
