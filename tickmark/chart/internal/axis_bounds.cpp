/*
 * Widens log range bounds outward to 1-2-5 steps and looks for data that a logarithm cannot map.
 * Both jobs share one test of a usable value, finite and above zero, and tell ranges apart by
 * dynamic type. Unusable bounds stay as they are, while the first unusable data value comes back
 * as an Error rather than being thrown.
 */
#include "tickmark/chart/internal/axis_bounds.hpp"

#include <array>
#include <cmath>
#include <string>

#include "absl/strings/str_format.h"
#include "tickmark/chart/internal/range_fault.hpp"
#include "tickmark/core/log_range.hpp"
#include "tickmark/core/round_range.hpp"

namespace tickmark::internal {
namespace {

bool IsLog(const Range& r) {
  return dynamic_cast<const LogRange*>(&r) != nullptr;
}

bool IsLogValue(double v) {
  return std::isfinite(v) && v > 0;
}

// The largest 1, 2 or 5 times a power of ten at or below v (up: the smallest at or above).
double NiceLogBound(double v, bool up) {
  // Needs a positive, finite v. For 0.0019 the logarithm is about -2.72, floored to -3, so decade
  // is 0.001.
  const double decade = std::pow(10.0, std::floor(std::log10(v)));
  constexpr std::array<double, 4> kSteps = {1, 2, 5, 10};
  if (up) {
    for (const double m : kSteps) {
      // The relative slack keeps a bound that is already on a step from moving to the next one
      // when rounding puts the product slightly off v.
      if (m * decade >= v * (1 - 1e-12)) return m * decade;
    }
    return 10 * decade;
  }
  // Largest first, so the first match is the closest from below: for 0.0019, 0.01, 0.005 and 0.002
  // are too big and 0.001 is taken.
  for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it) {
    if (*it * decade <= v * (1 + 1e-12)) return *it * decade;
  }
  return decade;
}

Error BadValue(const Series& s, std::size_t position, double value, int index) {
  const std::string name = s.GetName();
  const std::string who = name.empty() ? absl::StrFormat("series #%d", position)
                                       : absl::StrFormat("series \"%s\"", name);
  return Error(absl::StrFormat("log axis: %s value %g at index %d is not a positive finite number",
                               who, value, index),
               LocationOf(s, position, index));
}

}  // namespace

bool WidenOwnDataBounds(Range& r) {
  if (dynamic_cast<const RoundRange*>(&r) != nullptr) return true;
  auto* log = dynamic_cast<LogRange*>(&r);
  if (log == nullptr) return false;
  // Empty, reversed or non-positive bounds are not widened, but the result is still true.
  if (IsLogValue(log->Min) && IsLogValue(log->Max) && log->Min < log->Max) {
    log->Min = NiceLogBound(log->Min, false);
    log->Max = NiceLogBound(log->Max, true);
  }
  return true;
}

std::optional<Error> CheckLogRangeData(const std::vector<std::shared_ptr<Series>>& series,
                                       const Range& xr, const Range& yr, const Range& yra) {
  const bool logX = IsLog(xr);
  for (std::size_t p = 0; p < series.size(); ++p) {
    const Series* s = series[p].get();
    // A null entry is skipped yet keeps its place in the count, so p stays the position in the
    // chart.
    if (s == nullptr) continue;
    const Style style = s->GetStyle();
    // A style with nothing set counts as visible, even though its Show is false.
    if (!style.IsZero() && !style.Show) continue;
    const YAxisType axis = s->GetYAxis();
    const bool logY =
        (axis == YAxisType::Primary && IsLog(yr)) || (axis == YAxisType::Secondary && IsLog(yra));
    if (!logX && !logY) continue;
    // Tested first, so a series offering both interfaces is checked as a band.
    if (const auto* bvp = dynamic_cast<const BoundedValuesProvider*>(s)) {
      for (int i = 0; i < bvp->Len(); ++i) {
        const auto [x, y1, y2] = bvp->GetBoundedValues(i);
        if (logX && !IsLogValue(x)) return BadValue(*s, p, x, i);
        if (logY && !IsLogValue(y1)) return BadValue(*s, p, y1, i);
        if (logY && !IsLogValue(y2)) return BadValue(*s, p, y2, i);
      }
    } else if (const auto* vp = dynamic_cast<const ValuesProvider*>(s)) {
      for (int i = 0; i < vp->Len(); ++i) {
        const auto [x, y] = vp->GetValues(i);
        if (logX && !IsLogValue(x)) return BadValue(*s, p, x, i);
        if (logY && !IsLogValue(y)) return BadValue(*s, p, y, i);
      }
    }
  }
  return std::nullopt;
}

}  // namespace tickmark::internal
