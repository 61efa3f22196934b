#include "tickmark/util/internal/local_day.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tickmark/time.hpp"

namespace tickmark::util {
namespace {

// Zones with daylight saving at 02:00, at midnight (Sao Paulo 2017-10-15 skipped 00:00-01:00;
// 2018-02-17 repeated 23:00-24:00), half-hour shifts, a skipped day (Apia 2011-12-30) and none.
TEST(LocalDays, AgreesWithAbslAcrossTransitions) {
  const std::string zones[] = {"America/New_York", "America/Sao_Paulo", "Australia/Lord_Howe",
                               "Pacific/Apia",     "Asia/Kolkata",      "UTC",
                               "America/St_Johns"};
  for (const auto& name : zones) {
    const absl::TimeZone zone = LoadZone(name);
    LocalDays days(zone);
    // Every 2 hours 17 minutes through 2011 to 2018, and every 61 seconds for two hours either
    // side of each transition (every 7 seconds for two minutes either side).
    const absl::Time start = absl::FromCivil(absl::CivilSecond(2011, 1, 1), absl::UTCTimeZone());
    const absl::Time end = absl::FromCivil(absl::CivilSecond(2019, 1, 1), absl::UTCTimeZone());
    int mismatches = 0;
    const auto check = [&](absl::Time t) {
      const absl::CivilDay want = absl::ToCivilDay(t, zone);
      const absl::CivilDay got = LocalDays::Civil(days.Number(absl::ToUnixNanos(t)));
      if (got != want && ++mismatches <= 5) {
        ADD_FAILURE() << name << " at " << absl::FormatTime(t) << ": " << got << " want " << want;
      }
    };
    absl::Time next = start;
    absl::TimeZone::CivilTransition trans;
    while (zone.NextTransition(next, &trans) && zone.At(trans.to).trans < end) {
      const absl::Time at = zone.At(trans.to).trans;
      for (absl::Time t = next; t < at - absl::Hours(2); t += absl::Minutes(137))
        check(t);
      for (absl::Time t = at - absl::Hours(2); t < at + absl::Hours(2); t += absl::Seconds(61))
        check(t);
      for (absl::Time t = at - absl::Minutes(2); t < at + absl::Minutes(2); t += absl::Seconds(7))
        check(t);
      check(at);
      next = at + absl::Hours(2);
    }
    for (absl::Time t = next; t < end; t += absl::Minutes(137))
      check(t);
    // Going back in time and far-away instants look the zone up afresh.
    for (std::int64_t n : {std::int64_t{0}, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max(), std::int64_t{-1},
                           std::int64_t{1'500'000'000'000'000'000}}) {
      EXPECT_EQ(LocalDays::Civil(days.Number(n)), absl::ToCivilDay(absl::FromUnixNanos(n), zone))
          << name << " " << n;
    }
  }
}

}  // namespace
}  // namespace tickmark::util
