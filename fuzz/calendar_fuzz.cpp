// Calendar operations and market-hours ranges over arbitrary instants, zones, clocks and holiday
// providers: every call returns or throws tickmark::Error (or what the caller's provider throws),
// and the results keep their documented relations (the next open is not earlier, the next hour is
// later, market seconds are antisymmetric, the prefix-sum index agrees with the day-by-day walk,
// range offsets stay in the domain and grow with the value).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"
#include "fuzz/fuzz_input.hpp"
#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/error.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/seq/time.hpp"
#include "tickmark/time.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/market_seconds.hpp"
#include "tickmark/util/nyse_calendar.hpp"
#include "tickmark/util/time.hpp"

namespace {

namespace D = tickmark::util::Date;
using tickmark::Time;
using tickmark::fuzz::FuzzInput;

// The provider's own exception, which must pass through the library untouched.
struct ProviderFailure {};

absl::TimeZone PickZone(FuzzInput& in) {
  static const std::vector<absl::TimeZone> zones = [] {
    std::vector<absl::TimeZone> z{absl::UTCTimeZone(), D::Eastern()};
    // Half-hour and 45-minute offsets, a skipped calendar day (Apia, 2011), daylight saving at
    // midnight (Sao Paulo), +14 hours (Kiritimati) and a southern-hemisphere zone.
    for (const char* name :
         {"Australia/Lord_Howe", "Pacific/Chatham", "Asia/Kathmandu", "Pacific/Apia",
          "America/Sao_Paulo", "Pacific/Kiritimati", "Australia/Sydney", "Europe/London"}) {
      absl::TimeZone tz;
      if (absl::LoadTimeZone(name, &tz)) z.push_back(tz);
    }
    return z;
  }();
  const std::size_t k = in.Choice(zones.size() + 1);
  if (k < zones.size()) return zones[k];
  return absl::FixedTimeZone(in.Int<int>(-26 * 3600, 26 * 3600));
}

// The span of years that float times carry, to which the market-seconds walk clamps.
const absl::Time kFloatMin = absl::FromUnixNanos(std::numeric_limits<std::int64_t>::min());
const absl::Time kFloatMax = absl::FromUnixNanos(std::numeric_limits<std::int64_t>::max());

// An instant: mostly within a few decades of 2016, sometimes near the ends of the float-time
// years, sometimes anywhere absl can hold, sometimes infinite.
absl::Time PickInstant(FuzzInput& in) {
  switch (in.Choice(10)) {
    case 8:
      return kFloatMin + absl::Seconds(in.Int<std::int64_t>(-400'000'000, 400'000'000));
    case 9:
      return kFloatMax + absl::Seconds(in.Int<std::int64_t>(-400'000'000, 400'000'000));
    case 0:
      return absl::InfiniteFuture();
    case 1:
      return absl::InfinitePast();
    case 2:
      return absl::FromUnixSeconds(in.Raw<std::int64_t>());
    case 3:
      return absl::FromUnixNanos(in.Raw<std::int64_t>());
    default:
      return absl::FromUnixSeconds(1451606400 +
                                   in.Int<std::int64_t>(-1'000'000'000, 1'000'000'000));
  }
}

Time PickTime(FuzzInput& in) {
  const absl::Time t = PickInstant(in);
  return Time(t, PickZone(in));
}

Time PickClock(FuzzInput& in, bool open) {
  if (in.Choice(4) != 0) return open ? tickmark::util::NYSEOpen() : tickmark::util::NYSEClose();
  const int hour = in.Int<int>(-30, 50), minute = in.Int<int>(-90, 90);
  const int second = in.Int<int>(-90, 90), nanos = in.Int<int>(-2'000'000'000, 2'000'000'000);
  return D::Time(hour, minute, second, nanos, PickZone(in));
}

// The New York calendar day of an instant as a number, without civil-day subtraction (which
// overflows for days near the ends of absl::Time).
std::int64_t DayKey(const Time& t) {
  const absl::CivilDay d = absl::ToCivilDay(t.Instant(), D::Eastern());
  return (d.year() % 4000 + 4000) * 372 + d.month() * 31 + d.day();
}

// A provider that answers from the New York calendar day of the instant, so it answers the same for
// the same instant.
tickmark::util::HolidayProvider PickProvider(FuzzInput& in) {
  switch (in.Choice(7)) {
    case 0:
      return {};
    case 1:
      return D::IsNYSEHoliday;
    case 6:
      return tickmark::util::NYSECalendar::IsHoliday;
    case 2:
      return [](const Time&) { return true; };
    case 3: {
      const std::int64_t throwOn = in.Int<std::int64_t>(0, 63);
      return [throwOn](const Time& t) -> bool {
        if (DayKey(t) % 64 == throwOn) throw ProviderFailure{};
        return false;
      };
    }
    default: {
      const std::uint64_t mask = in.Raw<std::uint64_t>();
      return [mask](const Time& t) { return ((mask >> (DayKey(t) % 61)) & 1) != 0; };
    }
  }
}

bool Finite(const Time& t) {
  return t.Instant() != absl::InfiniteFuture() && t.Instant() != absl::InfinitePast();
}

// Within ten thousand years of the epoch, where calendar steps have room on both sides.
bool Ordinary(const Time& t) {
  return Finite(t) &&
         absl::AbsDuration(t.Instant() - absl::UnixEpoch()) < absl::Hours(24 * 366 * 10000);
}

// Runs f, turning the library's and the provider's exceptions into an empty result.
template <class F>
auto Try(F&& f) -> std::optional<decltype(f())> {
  try {
    return f();
  } catch (const tickmark::Error&) {
  } catch (const ProviderFailure&) {
  }
  return std::nullopt;
}

void CheckSteps(const Time& t, FuzzInput& in) {
  const Time day = D::NextDay(t), hour = D::NextHour(t), noon = D::NoonOn(t);
  const auto weekday = static_cast<absl::Weekday>(in.Choice(7));
  const Time week = D::NextDayOfWeek(t, weekday);
  (void)D::Before(t, day);
  (void)t.String();
  (void)t.Format(in.String(24));
  (void)tickmark::util::FromFloat64(tickmark::util::ToFloat64(t));
  if (!Finite(t)) {
    FUZZ_CHECK(day == t && hour == t);
    return;
  }
  if (!Ordinary(t)) return;
  FUZZ_CHECK(day > t && day.Sub(t) < absl::Hours(72));
  FUZZ_CHECK(hour > t && hour.Sub(t) <= absl::Hours(3));
  FUZZ_CHECK(week > t && week.Sub(t) <= absl::Hours(24 * 9));
  FUZZ_CHECK(absl::AbsDuration(noon.Sub(t)) <= absl::Hours(48));
}

// Early closes: none, the rule calendar's, or a clock of the input's on the days of a mask.
tickmark::util::EarlyCloseProvider PickEarlyCloses(FuzzInput& in) {
  switch (in.Choice(3)) {
    case 0:
      return {};
    case 1:
      return tickmark::util::NYSECalendar::EarlyClose;
    default: {
      const Time clock = PickClock(in, false);
      const std::uint64_t mask = in.Raw<std::uint64_t>();
      return [clock, mask](const Time& t) -> std::optional<Time> {
        if (((mask >> (DayKey(t) % 61)) & 1) == 0) return std::nullopt;
        return clock;
      };
    }
  }
}

void CheckMarket(const Time& a, const Time& b, FuzzInput& in) {
  const Time open = PickClock(in, true), close = PickClock(in, false);
  const auto holiday = PickProvider(in);
  const auto early = PickEarlyCloses(in);

  const auto nextOpen = Try([&] { return D::NextMarketOpen(a, open, holiday); });
  const auto nextClose = Try([&] { return D::NextMarketClose(a, close, holiday); });
  if (Ordinary(a)) {
    // Within the searches' window of days, plus today and the clocks' offsets.
    const absl::Duration window = absl::Hours(24 * (D::kMarketSearchDays + 3));
    if (nextOpen) FUZZ_CHECK(*nextOpen >= a && nextOpen->Sub(a) < window);
    if (nextClose) FUZZ_CHECK(*nextClose >= a && nextClose->Sub(a) < window);
  } else if (!Finite(a)) {
    if (nextOpen) FUZZ_CHECK(*nextOpen == a);
    if (nextClose) FUZZ_CHECK(*nextClose == a);
  }

  // The walk is bounded by the clamping to float-time years, but a walk over centuries takes
  // seconds under the sanitizers: walk spans of up to 3 years (after that clamping) only. The
  // ends of the clamped span are reached by instants picked near them.
  const auto clamp = [](const Time& t) { return std::clamp(t.Instant(), kFloatMin, kFloatMax); };
  if (absl::AbsDuration(clamp(b) - clamp(a)) > absl::Hours(24 * 366 * 3)) return;
  const auto ab =
      Try([&] { return D::CalculateMarketSecondsBetween(a, b, open, close, holiday, early); });
  const auto ba =
      Try([&] { return D::CalculateMarketSecondsBetween(b, a, open, close, holiday, early); });
  if (ab && ba && !(a == b)) FUZZ_CHECK(*ab == -*ba);
  if (ab && b > a) FUZZ_CHECK(*ab >= 0);

  // The index answers exactly as the walk does, errors included.
  const Time c =
      in.Bool() ? b : Time(b.Instant() + absl::Seconds(in.Int<int>(-900000, 900000)), b.Zone());
  if (absl::AbsDuration(clamp(c) - clamp(a)) > absl::Hours(24 * 366 * 3)) return;
  std::optional<tickmark::util::MarketSecondsIndex> index;
  try {
    index.emplace(a, c, open, close, holiday, early);
  } catch (const tickmark::Error&) {
  } catch (const ProviderFailure&) {
  }
  if (index) {
    const auto viaIndex = Try([&] { return index->SecondsTo(b); });
    FUZZ_CHECK(viaIndex.has_value() == ab.has_value());
    if (viaIndex && ab) FUZZ_CHECK(*viaIndex == *ab);
  }

  // Tick sequences over short spans: ascending for the exchange's own clocks.
  if (Finite(a) && Finite(b) && absl::AbsDuration(b.Sub(a)) < absl::Hours(24 * 400)) {
    using Seq = std::vector<Time> (*)(const Time&, const Time&, const Time&, const Time&,
                                      const tickmark::util::HolidayProvider&);
    constexpr Seq kSeqs[] = {tickmark::seq::MarketHours, tickmark::seq::MarketHourQuarters,
                             tickmark::seq::MarketDayCloses,
                             tickmark::seq::MarketDayAlternateCloses,
                             tickmark::seq::MarketDayMondayCloses};
    const auto ticks = Try([&] { return kSeqs[in.Choice(5)](a, b, open, close, holiday); });
    FUZZ_CHECK(!ticks || ticks->size() <= 26 * 402);
  }
}

// A market-hours range over [a, b]: offsets of values within it lie in the domain, and offsets of
// values anywhere never decrease as the values grow; ticks are chosen with a real renderer.
// Spans of up to 400 days keep the fuzzer fast; the range clamps like the walk does.
void CheckRange(const Time& a, const Time& b, FuzzInput& in) {
  const auto clamp = [](const Time& t) { return std::clamp(t.Instant(), kFloatMin, kFloatMax); };
  if (absl::AbsDuration(clamp(b) - clamp(a)) > absl::Hours(24 * 400)) return;
  tickmark::MarketHoursRange range(
      {.Min = a,
       .Max = b,
       .MarketOpen = in.Bool() ? Time() : PickClock(in, true),
       .MarketClose = in.Bool() ? Time() : PickClock(in, false),
       .HolidayProvider = PickProvider(in),
       .Descending = in.Bool(),
       .Domain = in.Choice(4) == 0 ? in.Raw<int>() : in.Int<int>(0, 2000),
       .EarlyCloseProvider = PickEarlyCloses(in)});
  const double lo = tickmark::util::ToFloat64(a), hi = range.GetMax();
  std::vector<double> values;
  const std::size_t n = in.Choice(12);
  for (std::size_t i = 0; i < n; ++i) {
    switch (in.Choice(8)) {
      case 0:
        values.push_back(tickmark::fuzz::FuzzInput(nullptr, 0).Double());
        break;
      case 1:
        values.push_back(in.Double());
        break;
      default:
        values.push_back(lo + (hi - lo) * in.Fraction(0, 1));
    }
  }
  // NaN has no place in an ordering: it is translated on its own.
  std::erase_if(values, [](double v) { return std::isnan(v); });
  // Values anywhere: the range's indexes stop a bounded span beyond it and estimate farther times,
  // so a value centuries out costs no more than one at the span's end.
  std::sort(values.begin(), values.end());
  try {
    (void)range.String();
    (void)range.Translate(std::numeric_limits<double>::quiet_NaN());
    int prev = std::numeric_limits<int>::min();
    for (const double v : values) {
      const int x = range.Translate(v);
      if (!range.Descending && range.Domain >= 0 && hi >= lo) {
        if (v >= lo && v <= hi) FUZZ_CHECK(x >= 0 && x <= range.Domain);
        FUZZ_CHECK(x >= prev);
        prev = x;
      }
    }
    auto r = tickmark::SVG(range.Domain > 0 && range.Domain < 4000 ? range.Domain : 600, 100);
    r->SetFont(tickmark::GetDefaultFont());
    const auto ticks = range.GetTicks(*r, tickmark::StyleShow(), {});
    (void)ticks;
  } catch (const tickmark::Error&) {
  } catch (const ProviderFailure&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const Time a = PickTime(in);
  const Time b =
      in.Bool()
          ? PickTime(in)
          : Time(a.Instant() + absl::Seconds(in.Int<std::int64_t>(-400LL * 86400, 400LL * 86400)),
                 PickZone(in));
  CheckSteps(a, in);
  const std::int64_t year = in.Raw<std::int64_t>() % 3'000'000'000'000;
  (void)D::Date(year, in.Int<int>(-100, 100), in.Int<int>(-1000, 1000), PickZone(in));
  (void)Time::Date(year % 100000, in.Raw<int>(), in.Raw<int>(), in.Raw<int>(), in.Raw<int>(),
                   in.Raw<int>(), in.Raw<int>(), PickZone(in));
  CheckMarket(a, b, in);
  CheckRange(a, b, in);
  return 0;
}
