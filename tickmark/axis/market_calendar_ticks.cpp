#include "tickmark/axis/market_calendar_ticks.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "absl/time/civil_time.h"
#include "tickmark/axis/internal/calendar_units.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

namespace D = util::Date;
using internal::CalendarUnit;
using internal::UnitKind;

constexpr double kDay = 86400;
// Sub-day units count market seconds, the others calendar days.
constexpr std::array<CalendarUnit, 19> kUnits = {{
    {UnitKind::Minute, 5, 300},         {UnitKind::Minute, 10, 600},
    {UnitKind::Minute, 15, 900},        {UnitKind::Minute, 30, 1800},
    {UnitKind::Hour, 1, 3600},          {UnitKind::Hour, 2, 7200},
    {UnitKind::Hour, 3, 10800},         {UnitKind::Day, 1, kDay},
    {UnitKind::Week, 1, 7 * kDay},      {UnitKind::Month, 1, 30.4 * kDay},
    {UnitKind::Month, 2, 61 * kDay},    {UnitKind::Month, 3, 91 * kDay},
    {UnitKind::Month, 6, 182 * kDay},   {UnitKind::Year, 1, 365 * kDay},
    {UnitKind::Year, 2, 730 * kDay},    {UnitKind::Year, 5, 1826 * kDay},
    {UnitKind::Year, 10, 3652 * kDay},  {UnitKind::Year, 20, 7305 * kDay},
    {UnitKind::Year, 50, 18262 * kDay},
}};

bool IsSubDay(const CalendarUnit& u) {
  return u.kind == UnitKind::Minute || u.kind == UnitKind::Hour;
}

// The end of the session that opens at open: the regular close, brought forward to the early
// close the calendar names for that day when it lies inside the session (as the range's market
// seconds count it, so no tick falls in the part of the day the axis leaves out).
absl::Time SessionClose(const Time& open, const Time& closeClock,
                        const util::EarlyCloseProvider& earlyCloses) {
  const Time close = D::On(closeClock, open);
  if (!earlyCloses) return close.Instant();
  const std::optional<Time> clock = earlyCloses(close);
  if (!clock) return close.Instant();
  const Time early = D::On(*clock, close);
  return early > open && early < close ? early.Instant() : close.Instant();
}

// The calendar and the span a generator walks.
struct Walk {
  Time open;
  Time close;
  util::HolidayProvider isHoliday;
  util::EarlyCloseProvider earlyCloses;
  absl::TimeZone zone;  // the opening clock's
  absl::Time from;
  absl::Time to;
};

// Hands emit the instants of u's ticks in order, sub-day units per session, the others at the
// first open of each of u's periods (the open on the period's first trading day), until emit
// returns false; returns whether every instant was taken.
template <typename Emit>
bool EmitTickInstants(const CalendarUnit& u, const Walk& w, const Emit& emit) {
  // Sessions and days are found per calendar day; longer units step by their own periods.
  const CalendarUnit period = IsSubDay(u) ? CalendarUnit{UnitKind::Day, 1, kDay} : u;
  const absl::CivilSecond first = absl::ToCivilSecond(w.from, w.zone);
  const absl::CivilSecond firstPeriod = period.kind == UnitKind::Day
                                            ? absl::CivilSecond(absl::CivilDay(first))
                                            : internal::FirstBoundary(period, first);
  // Each period's end is the next one's start.
  absl::CivilSecond next = firstPeriod;
  absl::Time end = absl::FromCivil(next, w.zone);
  // The first open at or after the period's start. One found for an earlier period still answers
  // while it lies at or after the start (the periods of a weekend or holiday in between), so the
  // calendar is asked once per session, not once per period.
  std::optional<Time> nextOpen;
  for (;;) {
    const absl::Time start = end;
    if (start > w.to) break;
    next = internal::NextBoundary(period, next);
    end = absl::FromCivil(next, w.zone);
    if (!nextOpen || nextOpen->Instant() < start) {
      nextOpen = D::NextMarketOpen(Time(start, w.zone), w.open, w.isHoliday);
    }
    const Time& open = *nextOpen;
    if (!(open.Instant() < end)) continue;  // no session in this period
    if (open.Instant() >= w.from && open.Instant() <= w.to && !emit(open.Instant())) return false;
    if (!IsSubDay(u)) continue;
    const absl::Time close = SessionClose(open, w.close, w.earlyCloses);
    const int unitMinutes = u.kind == UnitKind::Hour ? 60 * u.count : u.count;
    const absl::CivilMinute openMinute(absl::ToCivilSecond(open.Instant(), w.zone));
    const absl::CivilDay day(openMinute);
    const absl::civil_diff_t minuteOfDay = absl::CivilMinute(openMinute) - absl::CivilMinute(day);
    const absl::civil_diff_t firstMinute =
        ((minuteOfDay + (unitMinutes + 1) / 2 + unitMinutes - 1) / unitMinutes) * unitMinutes;
    for (absl::CivilMinute m = absl::CivilMinute(day) + firstMinute;; m += unitMinutes) {
      const absl::Time at = absl::FromCivil(m, w.zone);
      if (at >= close || at > w.to) break;
      if (at >= w.from && !emit(at)) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<Tick> GenerateMarketCalendarTicks(Renderer& r, const MarketHoursRange& ra,
                                              const Style& style, const ValueFormatter& vf,
                                              absl::TimeZone labelZone) {
  const Walk w{.open = ra.GetMarketOpen(),
               .close = ra.GetMarketClose(),
               .isHoliday = ra.GetHolidayProvider(),
               .earlyCloses = ra.EarlyCloseProvider,
               .zone = ra.GetMarketOpen().Zone(),
               .from = util::FromFloat64(ra.GetMin()).Instant(),
               .to = util::FromFloat64(ra.GetMax()).Instant()};
  const double domain = ra.GetDomain();
  const double spanDays = absl::ToDoubleSeconds(w.to - w.from) / kDay;
  const double sessionSeconds = absl::ToDoubleSeconds(D::On(w.close, w.open).Sub(w.open));
  // No unit can place more ticks than there are gaps of the least label distance on the axis, and
  // none more than MaxIntermediateTicks + 1 (as continuous ticks), whatever the domain.
  const double maxTicks =
      std::min(domain / internal::kCalendarLabelGap + 1, MaxIntermediateTicks + 1.0);
  if (domain >= 1 && spanDays > 0 && sessionSeconds > 0) {
    style.GetTextOptions().WriteToRenderer(r);
    // Five trading days in seven, a few holidays less: a low estimate, so no fitting unit is
    // skipped.
    const double sessions = spanDays * 0.6;
    for (const CalendarUnit& u : kUnits) {
      const double estimate =
          IsSubDay(u) ? sessions * sessionSeconds / u.seconds : spanDays * kDay / u.seconds * 0.6;
      if (estimate > maxTicks) continue;
      internal::CalendarTickBuilder ticks(r, ra, u, vf, labelZone);
      if (!EmitTickInstants(u, w, [&ticks](absl::Time at) { return ticks.Add(at); })) continue;
      std::vector<Tick> out = ticks.Take();
      if (out.size() >= 2) return out;
    }
  }
  return ra.GetTicks(r, style, vf);
}

}  // namespace tickmark
