#pragma once
// Market seconds from one fixed start to many instants, fast: the same numbers as
// Date::CalculateMarketSecondsBetween, from per-day prefix sums built once.
//
//   namespace D = tickmark::util::Date;
//   tickmark::util::MarketSecondsIndex index(min, max, tickmark::util::NYSEOpen(),
//                                            tickmark::util::NYSEClose(), D::IsNYSEHoliday);
//   std::int64_t total = index.SecondsTo(max);   // == CalculateMarketSecondsBetween(min, max, ...)
//   std::int64_t x = index.SecondsTo(value);     // O(1) for values within [min, max]
//
// Meant for a market-hours axis that translates every point of every series against one range.

#include <cstdint>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/time.hpp"
#include "tickmark/util/date.hpp"

namespace tickmark::util {

// Answers "market seconds between `from` and t" for a fixed from, clocks and holiday provider.
//
// Guarantees: SecondsTo(t) == Date::CalculateMarketSecondsBetween(from, t, marketOpen, marketClose,
// isHoliday, earlyCloses) for every t, including the Errors that call would throw, provided the
// holiday providers answer the same for the same instant. Instants within [from, to] (after the
// clamping CalculateMarketSecondsBetween applies) are answered in O(1) without calling the provider
// (in O(log days) for clocks whose daily instants straddle New York midnight); others, and all of
// them when to is before from, run that walk.
//
// Memory is about 50 bytes per calendar day of [from, to]. Copyable; read operations are const and
// safe to share between threads when the provider is.
class MarketSecondsIndex {
 public:
  // Walks [from, to] once, calling the provider as the walk would. Throws like Date::Eastern() and
  // passes on what the provider throws. A calendar search that fails while building (a caller's
  // provider with more than 5 holidays in a row) is not thrown here: the index then answers every
  // query by the walk itself, which throws or not exactly as it would.
  MarketSecondsIndex(const Time& from, const Time& to, const Time& marketOpen,
                     const Time& marketClose, HolidayProvider isHoliday,
                     EarlyCloseProvider earlyCloses = {});

  // Date::CalculateMarketSecondsBetween(from, t, marketOpen, marketClose, isHoliday, earlyCloses).
  [[nodiscard]] std::int64_t SecondsTo(const Time& t) const;

  // False when the index gave up at build time and every query runs the walk.
  [[nodiscard]] bool Indexed() const noexcept { return indexed_; }

 private:
  [[nodiscard]] std::int64_t walk(const Time& t) const;

  Time from_{};
  absl::Time to_{};
  Time marketOpen_{};
  Time marketClose_{};
  HolidayProvider isHoliday_{};
  EarlyCloseProvider earlyCloses_{};
  absl::TimeZone eastern_{};
  bool indexed_ = false;

  // The start's own session: counted up to the end when the start lies inside it.
  bool startInSession_ = false;
  absl::Time start_{};
  absl::Time startClose_{};

  // Day i of the walk (the i-th opening it visits): its New York day number, the market seconds of
  // the days before it, and the final session the walk measures when the end falls on day i. One
  // record per day, so that a query touches one cache line or two.
  struct Day {
    std::int64_t number{};
    std::int64_t secondsBefore{};
    absl::Time finalOpen{};
    absl::Time finalClose{};
  };
  bool consecutiveDays_ = false;
  std::vector<Day> days_{};
};

}  // namespace tickmark::util
