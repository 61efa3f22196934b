/*
 * Places ticks on a logarithmic range at whole digits times powers of ten, as densely as the
 * labels allow. Tick sets are tried from dense to sparse; a set is given up once two neighbours
 * stand too close, and the first that fits with at least two ticks is returned. Labels are made
 * and measured during the search, because their size decides the fit. When no set works, the
 * continuous generator takes over.
 */
#include "tickmark/axis/log_ticks.hpp"

#include "tickmark/axis/internal/axis_constants.hpp"
#include "tickmark/util/internal/convert.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "absl/strings/str_format.h"

namespace tickmark {
namespace {

constexpr auto kLabelGap = static_cast<double>(internal::kTickLabelGap);

// A tick set: the digits used within each shown decade, and the decades shown (exponents divisible
// by decadeStep).
struct LogSet {
  std::array<int, 9> digits;
  // Entries of digits past this count are zeros, not digits to use.
  int digitCount;
  int decadeStep;
};

constexpr std::array<LogSet, 10> kSets = {{
    {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, 1},
    {{1, 2, 5}, 3, 1},
    {{1}, 1, 1},
    {{1}, 1, 2},
    {{1}, 1, 3},
    {{1}, 1, 5},
    {{1}, 1, 10},
    {{1}, 1, 20},
    {{1}, 1, 50},
    {{1}, 1, 100},
}};

double PowerOfTen(int n) {
  return n >= 0 ? std::pow(10.0, n) : 1 / std::pow(10.0, -n);
}

std::string Superscript(int n) {
  // UTF-8 superscript digits 0..9 and the superscript minus.
  static constexpr std::array<const char*, 10> kDigits = {"⁰", "¹", "²", "³", "⁴",
                                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out = n < 0 ? "⁻" : "";
  const std::string digits = absl::StrFormat("%d", n < 0 ? -n : n);
  for (const char d : digits)
    out += kDigits[static_cast<std::size_t>(d - '0')];
  return out;
}

}  // namespace

std::string LogTickLabel(double value) {
  if (!(value > 0) || !std::isfinite(value)) return absl::StrFormat("%g", value);
  // The small addend keeps a logarithm that rounds to just under a whole number, such as
  // 2.9999999999 for 1000, in the right decade.
  const int n = util::TruncInt(std::floor(std::log10(value) + 1e-9));
  const double m = value / PowerOfTen(n);
  const int digit = util::TruncInt(std::round(m));
  // 2500 gives m = 2.5, which is no whole digit, so it is printed plainly.
  if (std::fabs(m - digit) > 1e-6 || digit < 1 || digit > 9) return absl::StrFormat("%g", value);
  if (n >= 0 && n <= 2) return absl::StrFormat("%d", digit * util::TruncInt(PowerOfTen(n)));
  if (n >= 3 && n <= 14) {
    constexpr std::array<const char*, 4> kSuffixes = {"k", "M", "G", "T"};
    // 50000 has n = 4: 5 * 10^(4 % 3) = 50 and suffix index 4 / 3 - 1 = 0 give "50k".
    return absl::StrFormat("%d%s", digit * util::TruncInt(PowerOfTen(n % 3)),
                           kSuffixes[static_cast<std::size_t>(n / 3 - 1)]);
  }
  // 0.05 has n = -2 and is printed with two decimals.
  if (n == -1 || n == -2) return absl::StrFormat("%.*f", -n, digit * PowerOfTen(n));
  const std::string power = "10" + Superscript(n);
  return digit == 1 ? power : absl::StrFormat("%d×%s", digit, power);
}

std::vector<Tick> GenerateLogTicks(Renderer& r, const LogRange& ra, bool isVertical,
                                   const Style& style, const ValueFormatter& vf) {
  const double lo = std::min(ra.Min, ra.Max);
  const double hi = std::max(ra.Min, ra.Max);
  // Written as a negation so that a NaN lo is refused too; the logarithms below need positive
  // values.
  if (!(lo > 0) || !std::isfinite(hi)) return {};
  const double domain = ra.GetDomain();
  const int firstDecade = util::TruncInt(std::floor(std::log10(lo)));
  const int lastDecade = util::TruncInt(std::floor(std::log10(hi)));
  // As for continuous ticks, at most MaxIntermediateTicks + 1 whatever the domain.
  const double maxTicks = std::min(domain / kLabelGap + 1, MaxIntermediateTicks + 1.0);

  // Has to come before the first measurement, since label sizes depend on the text options.
  style.GetTextOptions().WriteToRenderer(r);
  const auto extent = [&](const std::string& label) {
    const Box b = r.MeasureText(label);
    return static_cast<double>(isVertical ? b.Height() : b.Width());
  };
  // Bounds count as reached within rounding of the powers computed.
  const double tolerance = 1e-9;
  std::vector<Tick> ticks;
  for (const LogSet& set : kSets) {
    const double decades = static_cast<double>(lastDecade - firstDecade + 1) / set.decadeStep;
    // The end decades count whole even where the range covers only part of them, so this estimate
    // can exceed the real number of ticks. Twice the limit leaves room for that, and the spacing
    // check below decides.
    if (decades * set.digitCount > maxTicks * 2) continue;
    ticks.clear();
    bool fits = true;
    double previousX = 0;
    double previousExtent = 0;
    for (int n = firstDecade; n <= lastDecade && fits; ++n) {
      if (n % set.decadeStep != 0) continue;
      for (int i = 0; i < set.digitCount && fits; ++i) {
        const double value = set.digits[static_cast<std::size_t>(i)] * PowerOfTen(n);
        if (value < lo * (1 - tolerance) || value > hi * (1 + tolerance)) continue;
        const double x = ra.Translate(value);
        // Neighbours closer than the gap fail whatever their labels: no need to make them.
        if ((!ticks.empty() && std::fabs(x - previousX) < kLabelGap) ||
            ticks.size() > static_cast<std::size_t>(MaxIntermediateTicks)) {
          fits = false;
          break;
        }
        std::string label = vf ? vf(value) : LogTickLabel(value);
        const double labelExtent = extent(label);
        fits = ticks.empty() ||
               std::fabs(x - previousX) >= (previousExtent + labelExtent) / 2 + kLabelGap;
        // Stored even when it does not fit: fits then ends both loops and the whole set is
        // dropped.
        ticks.push_back({value, std::move(label)});
        previousX = x;
        previousExtent = labelExtent;
      }
    }
    // A range from 2.1 to 2.9 holds no tick of any set, so it falls through to the continuous
    // ticks.
    if (!fits || ticks.size() < 2) continue;
    if (ra.IsDescending()) std::reverse(ticks.begin(), ticks.end());
    return ticks;
  }
  return GenerateContinuousTicks(r, ra, isVertical, style, vf);
}

}  // namespace tickmark
