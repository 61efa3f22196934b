#pragma once
// Ordered market instants between two times: the candidate tick positions of a market-hours axis,
// from dense to sparse.
//
//   namespace D = tickmark::util::Date;
//   auto ticks = tickmark::seq::MarketHours(from, to, tickmark::util::NYSEOpen(),
//                                           tickmark::util::NYSEClose(), D::IsNYSEHoliday);
//   // 09:30, 10:00, 11:00, ... 16:00 New York time for each trading day
//
// All five take (from, to, marketOpen, marketClose, isHoliday) and share one shape: a cursor starts
// on from's calendar day (read in the clock's zone), the loop runs while the cursor is at or before
// the closing instant of to's calendar day, and a day contributes only when it is a trading day:
// the provider returns false for the cursor and, only then, the cursor's weekday (in the clock's
// zone) is not Saturday or Sunday. The provider is called first, for every cursor the loop visits;
// an absent provider knows no holidays. The results carry the zone of the clock they are built from
// (the opening clock, or the closing clock for MarketDayMondayCloses). A to before from's opening
// gives an empty sequence. from and to are clamped to the years float times carry (1677-09-21 to
// 2262-04-11), which bounds the work. The instants come in the order listed per day (ascending for
// clocks that open before noon and close after 14:00).

#include <vector>

#include "tickmark/time.hpp"
#include "tickmark/util/date.hpp"

namespace tickmark::seq {

// Per trading day: the opening time and every whole hour after it up to and including the closing
// time (09:30, 10:00, ..., 16:00). Throws the exhausted-window Error of util::Date::NextMarketOpen
// when the provider leaves no trading day within 6 days of a close.
[[nodiscard]] std::vector<Time> MarketHours(const Time& from, const Time& to,
                                            const Time& marketOpen, const Time& marketClose,
                                            const util::HolidayProvider& isHoliday);

// Per trading day: the opening time, 12:00, 14:00 and the closing time.
[[nodiscard]] std::vector<Time> MarketHourQuarters(const Time& from, const Time& to,
                                                   const Time& marketOpen, const Time& marketClose,
                                                   const util::HolidayProvider& isHoliday);

// Per trading day: 12:00 (noon, not the close).
[[nodiscard]] std::vector<Time> MarketDayCloses(const Time& from, const Time& to,
                                                const Time& marketOpen, const Time& marketClose,
                                                const util::HolidayProvider& isHoliday);

// The closing time of every second calendar day from from's day on, when that day is a trading
// day: weekends and holidays are skipped, not replaced by the next trading day.
[[nodiscard]] std::vector<Time> MarketDayAlternateCloses(const Time& from, const Time& to,
                                                         const Time& marketOpen,
                                                         const Time& marketClose,
                                                         const util::HolidayProvider& isHoliday);

// The closing time of from's day, then of each following Monday, each when it is a trading day
// (so a Monday holiday is skipped).
[[nodiscard]] std::vector<Time> MarketDayMondayCloses(const Time& from, const Time& to,
                                                      const Time& marketOpen,
                                                      const Time& marketClose,
                                                      const util::HolidayProvider& isHoliday);

}  // namespace tickmark::seq
