/*
 * Lists trading-time instants between two dates by walking a cursor forward until it passes the
 * closing clock time on the last day. The clock times are placed on the calendar days of from and
 * to, after both are clamped. MarketHours has its own loop because it jumps from a close to the
 * next opening; the other sequences share eachTradingDay and differ in what they emit and how they
 * step.
 */
#include "tickmark/seq/time.hpp"

#include "tickmark/util/internal/date_internal.hpp"

namespace tickmark::seq {
namespace {

namespace Date = util::Date;

// The sequences' trading-day test: the provider first, then the weekday.
bool isTradingCursor(const Time& cursor, const util::HolidayProvider& isHoliday) {
  return !util::internal::isHoliday(isHoliday, cursor) && !Date::IsWeekendDay(cursor.Weekday());
}

Time clamped(const Time& t) {
  return Time(util::internal::clampToFloatTimes(t.Instant()), t.Zone());
}

// The closing instant on to's calendar day: the loops run while the cursor is at or before it.
Time closeOn(const Time& to, const Time& marketClose) {
  return Date::On(marketClose, clamped(to));
}

// The loop shared by the day-stepping sequences: from the clock's instant on from's day, while at
// or before toClose, emit(cursor) on trading days, then cursor = step(cursor) (always later).
template <typename Emit, typename Step>
std::vector<Time> eachTradingDay(const Time& from, const Time& to, const Time& startClock,
                                 const Time& marketClose, const util::HolidayProvider& isHoliday,
                                 Emit emit, Step step) {
  std::vector<Time> out;
  const Time toClose = closeOn(to, marketClose);
  // The test comes before the first emit, so a start after toClose gives an empty list. The step
  // also runs on non-trading days, or the loop would never leave one.
  for (Time cursor = Date::On(startClock, clamped(from)); cursor <= toClose;
       cursor = step(cursor)) {
    if (isTradingCursor(cursor, isHoliday)) emit(cursor, out);
  }
  return out;
}

}  // namespace

std::vector<Time> MarketHours(const Time& from, const Time& to, const Time& marketOpen,
                              const Time& marketClose, const util::HolidayProvider& isHoliday) {
  std::vector<Time> out;
  const Time toClose = closeOn(to, marketClose);
  Time cursor = Date::On(marketOpen, clamped(from));
  while (cursor <= toClose) {
    const bool trading = isTradingCursor(cursor, isHoliday);
    const Time todayOpen = Date::On(marketOpen, cursor);
    const Time todayClose = Date::On(marketClose, cursor);
    if (trading && cursor >= todayOpen && cursor <= todayClose) out.push_back(cursor);
    // The comparison is strict, so a cursor exactly on the close is emitted above and then takes
    // one more hourly step. With a 16:00 close, 16:00 is kept, while 17:00 is dropped and triggers
    // the jump.
    if (cursor > todayClose) {
      Time next = Date::NextMarketOpen(cursor, marketOpen, isHoliday);
      // With an opening after the close, the cursor may already be today's opening: move on.
      if (next <= cursor) {
        // Searching from one nanosecond later leaves the current opening behind; assigning the
        // same instant again would repeat this pass forever.
        next = Date::NextMarketOpen(cursor.Add(absl::Nanoseconds(1)), marketOpen, isHoliday);
      }
      cursor = next;
    } else {
      cursor = Date::NextHour(cursor);
    }
  }
  return out;
}

std::vector<Time> MarketHourQuarters(const Time& from, const Time& to, const Time& marketOpen,
                                     const Time& marketClose,
                                     const util::HolidayProvider& isHoliday) {
  // A trading day gives four instants in a fixed order, with no sorting: clocks of 9:30 and 16:00
  // give 9:30, 12:00, 14:00 and 16:00.
  return eachTradingDay(
      from, to, marketOpen, marketClose, isHoliday,
      [&](const Time& cursor, std::vector<Time>& out) {
        out.push_back(Date::On(marketOpen, cursor));
        out.push_back(Date::NoonOn(cursor));
        out.push_back(Date::On(Date::Time(14, 0, 0, 0, cursor.Zone()), cursor));
        out.push_back(Date::On(marketClose, cursor));
      },
      Date::NextDay);
}

std::vector<Time> MarketDayCloses(const Time& from, const Time& to, const Time& marketOpen,
                                  const Time& marketClose, const util::HolidayProvider& isHoliday) {
  return eachTradingDay(
      from, to, marketOpen, marketClose, isHoliday,
      [](const Time& cursor, std::vector<Time>& out) { out.push_back(Date::NoonOn(cursor)); },
      Date::NextDay);
}

std::vector<Time> MarketDayAlternateCloses(const Time& from, const Time& to, const Time& marketOpen,
                                           const Time& marketClose,
                                           const util::HolidayProvider& isHoliday) {
  // The step counts calendar days, not trading days: from a Monday the cursor visits Wednesday,
  // Friday, Sunday and Tuesday, and the Sunday emits nothing.
  return eachTradingDay(
      from, to, marketOpen, marketClose, isHoliday,
      [&](const Time& cursor, std::vector<Time>& out) {
        out.push_back(Date::On(marketClose, cursor));
      },
      [](const Time& cursor) { return util::internal::addDays(cursor, 2); });
}

std::vector<Time> MarketDayMondayCloses(const Time& from, const Time& to,
                                        const Time& /*marketOpen*/, const Time& marketClose,
                                        const util::HolidayProvider& isHoliday) {
  // The close is passed as the starting clock too, so the cursor already stands at closing time
  // and is emitted as it is. A Monday holiday is skipped, not moved to the Tuesday.
  return eachTradingDay(
      from, to, marketClose, marketClose, isHoliday,
      [](const Time& cursor, std::vector<Time>& out) { out.push_back(cursor); },
      [](const Time& cursor) { return Date::NextDayOfWeek(cursor, absl::Weekday::monday); });
}

}  // namespace tickmark::seq
