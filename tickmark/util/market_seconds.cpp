// Market seconds between two instants: the day walk of Date::CalculateMarketSecondsBetween and the
// MarketSecondsIndex that answers it in O(1) for one fixed start.
//
// The walk. With start <= end, both read in New York time, open and close the two clocks:
//  1. The start's own session: when the start's day is a trading day and open <= start < close on
//     it, count from the start up to the end or that close, whichever comes first.
//  2. The cursor is the next opening: the start's own opening when the start lies before it (it is
//     then counted in full or up to the end), else the first opening after the start's close.
//     With a close clock earlier in the day than the open clock, that opening can precede the
//     start; the session it opens (to the next close) is then the start's own, counted as in 1.
//  3. While the cursor's New York day is before the end's, a trading day adds its whole session
//     (NextMarketClose(cursor) - cursor) and the cursor moves one calendar day on at the same
//     wall clock.
//  4. The end's day: the session from NextMarketOpen(cursor) to NextMarketClose(cursor) counts up
//     to the end, when the end lies after that opening.
// Early closes change only where a session ends: every close the walk reads (the start's close,
// each NextMarketClose) goes through sessionClose, which brings a day's close forward to its early
// close and, when that leaves `after` past it, moves on to the next session's close. Every part is
// truncated to whole seconds by itself. An end before the start gives the negative of the walk from
// the end to the start, so the count is antisymmetric and, for a fixed start, non-decreasing in the
// end. Both instants are first clamped to the span of 64-bit nanosecond times, so the walk visits
// at most about 213,000 days (fifty years are 18,263).
//
// The index. For a fixed start, steps 1 and 2 do not depend on the end; step 3 visits the cursor
// days c0, c1, c2, ... and stops at the first c(k) whose New York day is not before the end's; step
// 4 depends only on c(k). The New York day of c(i) never decreases with i, so k is the number of
// cursor days before the end's day: when the days are consecutive (always in practice), k is the
// end's day number minus c0's, else a binary search. Building walks [from, to] once and keeps, per
// cursor day, its day number, the prefix sum of step 3's seconds before it and step 4's session
// for it; a query then costs one New York day lookup and a few comparisons, and runs the very
// functions the walk runs on the same stored values, so the results are identical. When a
// calendar search fails while building, the index answers by walking, which then throws (or not)
// for each query exactly as the walk does.

#include "tickmark/util/market_seconds.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "absl/time/civil_time.h"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/date_internal.hpp"

namespace tickmark::util {
namespace {

using internal::wholeSeconds;

// The close of close's day brought forward to the early close earlyCloses names for it, when that
// lies strictly between the day's opening and close.
Time earlyOrRegular(const Time& close, const Time& marketOpen,
                    const EarlyCloseProvider& earlyCloses) {
  if (!earlyCloses) return close;
  const std::optional<Time> clock = earlyCloses(close);
  if (!clock) return close;
  const Time early = Date::On(*clock, close);
  return early > Date::On(marketOpen, close) && early < close ? early : close;
}

// NextMarketClose with early closes: the close of the session that is open at (or ends at) after.
Time sessionClose(const Time& after, const Time& marketOpen, const Time& marketClose,
                  const HolidayProvider& isHoliday, const EarlyCloseProvider& earlyCloses) {
  const Time regular = Date::NextMarketClose(after, marketClose, isHoliday);
  if (!earlyCloses) return regular;
  const Time close = earlyOrRegular(regular, marketOpen, earlyCloses);
  if (close >= after) return close;
  // after lies in the part of an early-close day after its close: the next session's close.
  const Time next =
      Date::NextMarketClose(regular.Add(absl::Nanoseconds(1)), marketClose, isHoliday);
  return earlyOrRegular(next, marketOpen, earlyCloses);
}

// What the start fixes: its own session (step 1) and the first cursor day (step 2).
struct WalkStart {
  absl::Time start;
  absl::Time startClose;
  bool inSession = false;
  Time cursor;
};

WalkStart beginWalk(const Time& startEastern, const Time& marketOpen, const Time& marketClose,
                    const HolidayProvider& isHoliday, const EarlyCloseProvider& earlyCloses) {
  const Time startOpen = Date::On(marketOpen, startEastern);
  const Time startClose =
      earlyOrRegular(Date::On(marketClose, startEastern), marketOpen, earlyCloses);
  WalkStart w;
  w.start = startEastern.Instant();
  w.startClose = startClose.Instant();
  w.inSession = internal::isTradingDay(startOpen, isHoliday) && startEastern >= startOpen &&
                startEastern < startClose;
  // A start before its opening begins the walk at that opening, so that day's session counts.
  w.cursor = Date::NextMarketOpen(startEastern < startOpen ? startOpen : startClose, marketOpen,
                                  isHoliday);
  // A closing clock earlier in the day than the opening one (an overnight session, or clocks in
  // zones far apart) can put that opening before the start. The start then lies in the session
  // the opening begins: count it from the start, as step 1 does, never from its opening.
  if (w.cursor < startEastern) {
    const Time close = sessionClose(w.cursor, marketOpen, marketClose, isHoliday, earlyCloses);
    w.inSession = startEastern < close;
    w.startClose = close.Instant();
    w.cursor = Date::NextMarketOpen(w.inSession ? close : startEastern, marketOpen, isHoliday);
  }
  return w;
}

// Step 1's seconds for an end at or after the start.
std::int64_t firstDaySeconds(bool inSession, absl::Time start, absl::Time startClose,
                             absl::Time end) {
  if (!inSession) return 0;
  return wholeSeconds((end < startClose ? end : startClose) - start);
}

// Step 3's seconds for one cursor day.
std::int64_t daySeconds(const Time& cursor, const Time& marketOpen, const Time& marketClose,
                        const HolidayProvider& isHoliday, const EarlyCloseProvider& earlyCloses) {
  if (!internal::isTradingDay(cursor, isHoliday)) return 0;
  return wholeSeconds(
      sessionClose(cursor, marketOpen, marketClose, isHoliday, earlyCloses).Sub(cursor));
}

struct Session {
  absl::Time open;
  absl::Time close;
};

Session finalSession(const Time& cursor, const Time& marketOpen, const Time& marketClose,
                     const HolidayProvider& isHoliday, const EarlyCloseProvider& earlyCloses) {
  const Time open = Date::NextMarketOpen(cursor, marketOpen, isHoliday);
  const Time close = sessionClose(cursor, marketOpen, marketClose, isHoliday, earlyCloses);
  return {open.Instant(), close.Instant()};
}

std::int64_t finalSeconds(const Session& s, absl::Time end) {
  if (!(end > s.open)) return 0;
  return wholeSeconds((end < s.close ? end : s.close) - s.open);
}

std::int64_t dayNumber(absl::Time t, absl::TimeZone eastern) {
  return absl::ToCivilDay(t, eastern) - absl::CivilDay(1970, 1, 1);
}

// The walk for startEastern <= endEastern.
std::int64_t walkForward(const Time& startEastern, const Time& endEastern, const Time& marketOpen,
                         const Time& marketClose, const HolidayProvider& isHoliday,
                         const EarlyCloseProvider& earlyCloses) {
  const WalkStart w = beginWalk(startEastern, marketOpen, marketClose, isHoliday, earlyCloses);
  std::int64_t seconds = firstDaySeconds(w.inSession, w.start, w.startClose, endEastern.Instant());
  Time cursor = w.cursor;
  while (Date::Before(cursor, endEastern)) {
    seconds += daySeconds(cursor, marketOpen, marketClose, isHoliday, earlyCloses);
    cursor = internal::addDays(cursor, 1);
  }
  return seconds +
         finalSeconds(finalSession(cursor, marketOpen, marketClose, isHoliday, earlyCloses),
                      endEastern.Instant());
}

}  // namespace

// Inside Date the name Time is the clock constructor, so the type is spelt out.
std::int64_t Date::CalculateMarketSecondsBetween(const tickmark::Time& start,
                                                 const tickmark::Time& end,
                                                 const tickmark::Time& marketOpen,
                                                 const tickmark::Time& marketClose,
                                                 const HolidayProvider& isHoliday,
                                                 const EarlyCloseProvider& earlyCloses) {
  const absl::TimeZone eastern = Eastern();
  const tickmark::Time startEastern(internal::clampToFloatTimes(start.Instant()), eastern);
  const tickmark::Time endEastern(internal::clampToFloatTimes(end.Instant()), eastern);
  if (endEastern < startEastern) {
    return -walkForward(endEastern, startEastern, marketOpen, marketClose, isHoliday, earlyCloses);
  }
  return walkForward(startEastern, endEastern, marketOpen, marketClose, isHoliday, earlyCloses);
}

MarketSecondsIndex::MarketSecondsIndex(const Time& from, const Time& to, const Time& marketOpen,
                                       const Time& marketClose, HolidayProvider isHoliday,
                                       EarlyCloseProvider earlyCloses)
    : from_(from),
      marketOpen_(marketOpen),
      marketClose_(marketClose),
      isHoliday_(std::move(isHoliday)),
      earlyCloses_(std::move(earlyCloses)),
      eastern_(Date::Eastern()) {
  const Time fromEastern(internal::clampToFloatTimes(from.Instant()), eastern_);
  to_ = std::max(internal::clampToFloatTimes(to.Instant()), fromEastern.Instant());
  try {
    const WalkStart w = beginWalk(fromEastern, marketOpen_, marketClose_, isHoliday_, earlyCloses_);
    startInSession_ = w.inSession;
    start_ = w.start;
    startClose_ = w.startClose;
    const std::int64_t lastDay = dayNumber(to_, eastern_);
    Time cursor = w.cursor;
    std::int64_t seconds = 0;
    consecutiveDays_ = true;
    for (;;) {
      const std::int64_t day = dayNumber(cursor.Instant(), eastern_);
      if (!days_.empty()) {
        if (day < days_.back().number) {  // not monotonic: leave the queries to the walk
          days_ = {};
          return;
        }
        consecutiveDays_ = consecutiveDays_ && day == days_.back().number + 1;
      }
      const Session s = finalSession(cursor, marketOpen_, marketClose_, isHoliday_, earlyCloses_);
      days_.push_back({day, seconds, s.open, s.close});
      if (day >= lastDay) break;
      seconds += daySeconds(cursor, marketOpen_, marketClose_, isHoliday_, earlyCloses_);
      cursor = internal::addDays(cursor, 1);
    }
  } catch (const Error&) {
    days_ = {};  // a calendar search failed: the walk reproduces it per query
    return;
  }
  indexed_ = true;
}

std::int64_t MarketSecondsIndex::walk(const Time& t) const {
  return Date::CalculateMarketSecondsBetween(from_, t, marketOpen_, marketClose_, isHoliday_,
                                             earlyCloses_);
}

std::int64_t MarketSecondsIndex::SecondsTo(const Time& t) const {
  if (!indexed_) return walk(t);
  const absl::Time end = internal::clampToFloatTimes(t.Instant());
  if (end < start_ || end > to_) return walk(t);
  const std::int64_t number = dayNumber(end, eastern_);
  std::size_t k = 0;
  if (consecutiveDays_) {
    const std::int64_t offset = number - days_.front().number;
    k = offset <= 0 ? 0 : static_cast<std::size_t>(offset);
  } else {
    k = static_cast<std::size_t>(
        std::lower_bound(days_.begin(), days_.end(), number,
                         [](const Day& d, std::int64_t n) { return d.number < n; }) -
        days_.begin());
  }
  const Day& day = days_[std::min(k, days_.size() - 1)];
  return firstDaySeconds(startInSession_, start_, startClose_, end) + day.secondsBefore +
         finalSeconds({day.finalOpen, day.finalClose}, end);
}

}  // namespace tickmark::util
