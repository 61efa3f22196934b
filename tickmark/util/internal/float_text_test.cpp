/*
 * Pins down the text that FormatFloat and FormatPlainFloat produce. Two tables fix exact
 * spellings, including the points where the default form changes to an exponent and the non-finite
 * values. A random sweep then parses the text back and demands the identical double, and the last
 * test repeats a formatting call under a comma-decimal locale.
 */
#include "tickmark/util/internal/float_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tickmark::util {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The expected text doubles as the failure label, since it names the value more clearly than a
// printed double.
struct Case {
  double in;
  std::string want;
};

TEST(FloatText, DefaultFormSwitchesToExponentBelowMinus4AndFrom6) {
  const std::vector<Case> cases = {
      {0, "0"},
      {-0.0, "-0"},
      {1, "1"},
      {2.5, "2.5"},
      {-3, "-3"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100000, "100000"},
      {999999, "999999"},
      {123456.5, "123456.5"},
      {1e6, "1e+06"},
      {1234567, "1.234567e+06"},
      {1e21, "1e+21"},
      {1e100, "1e+100"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {1e-5, "1e-05"},
      {-1.5e-7, "-1.5e-07"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {kNaN, "nan"},
      {-kNaN, "nan"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  // Comparing text rather than numbers lets the table tell "-0" from "0" and check NaN, which is
  // unequal to itself.
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.in), c.want) << "value " << c.want;
}

TEST(FloatText, PlainFormNeverUsesAnExponent) {
  const std::vector<Case> cases = {
      {1, "1"},
      {0.5, "0.5"},
      {1e6, "1000000"},
      {1e-5, "0.00001"},
      {-2.25, "-2.25"},
      {1e21, "1000000000000000000000"},
      {0.1 + 0.2, "0.30000000000000004"},
      {kNaN, "nan"},
      {-kInf, "-inf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatPlainFloat(c.in), c.want) << "value " << c.want;
  // The extremes fit: every digit of the largest double and of the smallest subnormal.
  EXPECT_EQ(FormatPlainFloat(std::numeric_limits<double>::max()).size(), 309u);
  // The longest fraction here: "0." plus 323 zeros plus one digit is 326 characters, within the
  // 512-character buffer of AppendPlainFloat.
  EXPECT_EQ(FormatPlainFloat(5e-324), "0." + std::string(323, '0') + "5");
}

TEST(FloatText, BothFormsReadBackAsTheSameValue) {
  // The fixed seed gives the same sequence on each run, so a failure can be reproduced.
  std::mt19937_64 rnd(7);
  for (int i = 0; i < 2000; ++i) {
    // Random bit patterns cover every exponent; skip the non-finite ones.
    const std::uint64_t bits = rnd();
    double v;
    static_assert(sizeof v == sizeof bits);
    // Copying the bytes reinterprets the bits without breaking the aliasing rules.
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    for (const std::string& s : {FormatFloat(v), FormatPlainFloat(v)}) {
      double back = 0;
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), back);
      ASSERT_EQ(ec, std::errc()) << s;
      // std::from_chars stops at the first character it cannot use, so without this check trailing
      // junk would pass.
      ASSERT_EQ(end, s.data() + s.size()) << s;
      ASSERT_EQ(back, v) << s;
    }
  }
}

TEST(FloatText, IgnoresTheProcessLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  bool switched = false;
  // Locale names differ between systems; the first one that is installed is used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      switched = true;
      break;
    }
  }
  if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
  const std::string text = FormatFloat(2.5) + " " + FormatPlainFloat(1234.5);
  // Restored before the check, so that later tests in the process run under the original locale.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "2.5 1234.5");
}

}  // namespace
}  // namespace tickmark::util
