/*
 * Places time axis ticks by trying calendar units from finest to coarsest and keeping the first
 * whose labels fit. A unit's boundaries are walked in the civil time of the zone, turned into
 * instants and handed to a builder, which ends the attempt by refusing one. When no unit works or
 * the range has no usable length, continuous ticks take over.
 */
#include "tickmark/axis/calendar_ticks.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "absl/time/civil_time.h"
#include "tickmark/axis/internal/calendar_units.hpp"
#include "tickmark/time.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

using internal::CalendarUnit;
using internal::UnitKind;

constexpr double kDay = 86400;
// Must stay sorted from fine to coarse, since the first unit that fits wins. The last member is a
// length in seconds, rounded for months and years; here it serves to estimate tick counts, not to
// place ticks.
constexpr std::array<CalendarUnit, 37> kUnits = {{
    {UnitKind::Second, 1, 1},
    {UnitKind::Second, 2, 2},
    {UnitKind::Second, 5, 5},
    {UnitKind::Second, 10, 10},
    {UnitKind::Second, 15, 15},
    {UnitKind::Second, 30, 30},
    {UnitKind::Minute, 1, 60},
    {UnitKind::Minute, 2, 120},
    {UnitKind::Minute, 5, 300},
    {UnitKind::Minute, 10, 600},
    {UnitKind::Minute, 15, 900},
    {UnitKind::Minute, 30, 1800},
    {UnitKind::Hour, 1, 3600},
    {UnitKind::Hour, 2, 7200},
    {UnitKind::Hour, 3, 10800},
    {UnitKind::Hour, 6, 21600},
    {UnitKind::Hour, 12, 43200},
    {UnitKind::Day, 1, kDay},
    {UnitKind::Day, 2, 2 * kDay},
    {UnitKind::Week, 1, 7 * kDay},
    {UnitKind::Week, 2, 14 * kDay},
    {UnitKind::Month, 1, 30.4 * kDay},
    {UnitKind::Month, 2, 61 * kDay},
    {UnitKind::Month, 3, 91 * kDay},
    {UnitKind::Month, 6, 182 * kDay},
    {UnitKind::Year, 1, 365 * kDay},
    {UnitKind::Year, 2, 730 * kDay},
    {UnitKind::Year, 5, 1826 * kDay},
    {UnitKind::Year, 10, 3652 * kDay},
    {UnitKind::Year, 20, 7305 * kDay},
    {UnitKind::Year, 25, 9131 * kDay},
    {UnitKind::Year, 50, 18262 * kDay},
    {UnitKind::Year, 100, 36524 * kDay},
    {UnitKind::Year, 200, 73048 * kDay},
    {UnitKind::Year, 250, 91310 * kDay},
    {UnitKind::Year, 500, 182621 * kDay},
    {UnitKind::Year, 1000, 365242 * kDay},
}};

}  // namespace

namespace internal {

// The returned function holds its own copy of the formatter, so it may outlive vf.
ValueFormatter TimesInZone(const ValueFormatter& vf, absl::TimeZone zone) {
  ValueFormatter format = vf ? vf : ValueFormatter(TimeValueFormatter);
  return [format = std::move(format), zone](const FormatValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return format(util::FromFloat64(*d).In(zone));
    if (const auto* t = std::get_if<Time>(&v)) return format(t->In(zone));
    return format(v);
  };
}

}  // namespace internal

std::vector<Tick> GenerateCalendarTicks(Renderer& r, const Range& ra, const Style& style,
                                        const ValueFormatter& vf, absl::TimeZone zone) {
  const double lo = std::min(ra.GetMin(), ra.GetMax());
  const double hi = std::max(ra.GetMin(), ra.GetMax());
  const double spanSeconds = (hi - lo) / 1e9;
  const double domain = ra.GetDomain();
  const auto fallback = [&] {
    return GenerateContinuousTicks(r, ra, false, style, internal::TimesInZone(vf, zone));
  };
  // Written as !(x > 0) so that an empty span is refused too; isfinite already stops NaN and
  // overflow.
  if (!std::isfinite(spanSeconds) || !(spanSeconds > 0) || domain < 1) return fallback();

  style.GetTextOptions().WriteToRenderer(r);
  const absl::Time from = util::FromFloat64(lo).Instant();
  const absl::Time to = util::FromFloat64(hi).Instant();
  const absl::CivilSecond fromCivil = absl::ToCivilSecond(from, zone);
  // No unit can place more ticks than there are gaps of the least label distance on the axis, and
  // none more than MaxIntermediateTicks + 1 (as continuous ticks), whatever the domain.
  const double maxTicks =
      std::min(domain / internal::kCalendarLabelGap + 1, MaxIntermediateTicks + 1.0);

  for (const CalendarUnit& u : kUnits) {
    // With a 20 pixel gap, 1000 pixels allow at most 51 ticks, so a 6 hour span skips 5 minutes
    // (72) without measuring a label.
    if (spanSeconds / u.seconds > maxTicks) continue;
    internal::CalendarTickBuilder ticks(r, ra, u, vf, zone);
    bool fits = true;
    for (absl::CivilSecond c = internal::FirstBoundary(u, fromCivil); fits;
         c = internal::NextBoundary(u, c)) {
      // Stepping in civil time keeps day ticks at local midnight when a clock change makes a day
      // 23 or 25 hours long.
      const absl::Time at = absl::FromCivil(c, zone);
      if (at > to) break;
      // fromCivil drops fractions of a second, so a boundary can precede the range: from
      // 09:30:00.5 it may be 09:30:00.
      if (at >= from) fits = ticks.Add(at);
    }
    if (!fits) continue;
    std::vector<Tick> out = ticks.Take();
    if (out.size() >= 2) return out;
  }
  return fallback();
}

}  // namespace tickmark
