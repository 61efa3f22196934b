#pragma once
// A time-axis Range that counts only the seconds the exchange is open: nights, weekends and
// holidays take no horizontal space. It also chooses its own ticks, from every market hour down to
// one close per week, taking the densest whose labels fit the axis.
//
//   namespace D = tickmark::util::Date;
//   auto range = tickmark::Make<tickmark::MarketHoursRange>({
//       .Min = D::On(tickmark::util::NYSEOpen(), D::Date(2016, 7, 18, D::Eastern())),
//       .Max = D::On(tickmark::util::NYSEClose(), D::Date(2016, 7, 22, D::Eastern())),
//       .Domain = 1000});
//   range->Translate(tickmark::util::ToFloat64(wednesdayOpen));  // 400: two of five sessions
//   range->String();  // "MarketHoursRange [2016-07-18T09:30:00-04:00, 2016-07-22T16:00:00-04:00]
//                     //  => 1000"
//   tickmark::Chart chart{.XAxis = {.Range = range, ...}};
//
// Values are float nanoseconds since the Unix epoch (util::ToFloat64). A chart fills a range whose
// Min and Max are both unset from the data of its series.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/make.hpp"
#include "tickmark/time.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/market_seconds.hpp"

namespace tickmark {

// The fields of a MarketHoursRange, in order; an aggregate, so designated initialisers work.
struct MarketHoursRangeFields {
  Time Min{};          // start of the range
  Time Max{};          // end of the range (see GetEffectiveMax)
  Time MarketOpen{};   // daily opening clock; the zero time means util::NYSEOpen()
  Time MarketClose{};  // daily closing clock; the zero time means util::NYSEClose()
  util::HolidayProvider HolidayProvider{};  // empty: util::Date::IsNYSEHoliday
  // Kept with the range; no operation of the range reads it (GetTicks labels with the formatter
  // it is given).
  tickmark::ValueFormatter ValueFormatter{};
  bool Descending = false;  // offsets are measured from the other end
  int Domain = 0;           // pixel extent
  // Early closes that shorten their sessions on the axis (the time after an early close takes no
  // space, like the night), e.g. util::NYSECalendar::EarlyClose. Empty (the default): every
  // trading day runs to GetMarketClose(). The range's own GetTicks does not read it; calendar
  // ticks (TickOptions::Calendar) end each session at its early close.
  util::EarlyCloseProvider EarlyCloseProvider{};
};

// A market-hours range: the offset of a time is Domain times the share of the range's market
// seconds (util::Date::CalculateMarketSecondsBetween from Min) that lie before it.
//
// Guarantees: Translate never divides by zero (a range without market seconds maps every value to
// 0) and never hangs: its results come from market-seconds indexes built once over the range and
// extended as values outside it arrive, up to the range's length (ten years at least) beyond
// either end, so one call costs a few tens of nanoseconds and no value, however far, makes an
// index longer. GetTicks does bounded work for any span (see there). The calendar's
// exhausted-window Error (a holiday provider that leaves no trading day within a week) passes
// through Translate and GetTicks unchanged.
//
// Not thread-safe: Translate caches its indexes and GetTicks the instants of its sequences in the
// object (mutable), so a range must not be used by two threads at once, even through const
// references.
class MarketHoursRange : public MarketHoursRangeFields, public Range, public TicksProvider {
 public:
  // The record of fields this class extends.
  using Fields = MarketHoursRangeFields;

  MarketHoursRange() = default;
  // A range with the given fields.
  explicit MarketHoursRange(const Fields& fields) : Fields(fields) {}

  // MarketOpen unless it is the zero time, else util::NYSEOpen().
  [[nodiscard]] Time GetMarketOpen() const;
  // MarketClose unless it is the zero time, else util::NYSEClose().
  [[nodiscard]] Time GetMarketClose() const;
  // HolidayProvider when set, else util::Date::IsNYSEHoliday.
  [[nodiscard]] util::HolidayProvider GetHolidayProvider() const;
  // The zone of GetMarketOpen() (New York by default): SetMin and SetMax store their times in it.
  [[nodiscard]] absl::TimeZone GetTimezone() const;
  // The close on Max's day when that is later than Max, else Max. Built from the MarketClose field
  // itself: while it is unset (the zero time, read in UTC) the "close" is midnight UTC of Max's
  // UTC day, never after Max, so the result is Max.
  [[nodiscard]] Time GetEffectiveMax() const;

  // GetMax() - GetMin(): the wall-clock span in nanoseconds, not market seconds.
  [[nodiscard]] double GetDelta() const override;
  [[nodiscard]] int GetDomain() const override { return Domain; }
  // util::ToFloat64(GetEffectiveMax()).
  [[nodiscard]] double GetMax() const override;
  // util::ToFloat64(Min).
  [[nodiscard]] double GetMin() const override;
  [[nodiscard]] bool IsDescending() const override { return Descending; }
  // True when Min and Max are both the zero time.
  [[nodiscard]] bool IsZero() const override;
  void SetDomain(int domain) override;
  // Max = the time of x (util::FromFloat64) in GetTimezone().
  void SetMax(double max) override;
  // Min = the time of x (util::FromFloat64) in GetTimezone().
  void SetMin(double min) override;
  // "MarketHoursRange [<Min>, <Max>] => <Domain>", the times in RFC 3339 with their zone offsets
  // (Max is the field, not the effective maximum).
  [[nodiscard]] std::string String() const override;

  // trunc(secondsTo(value) / total * Domain), or Domain minus that when descending, where total is
  // the market seconds from Min to GetEffectiveMax() and secondsTo(value) those from Min to the
  // value's time, both util::Date::CalculateMarketSecondsBetween with GetMarketOpen(),
  // GetMarketClose(), GetHolidayProvider() and EarlyCloseProvider. The time zones of Min, Max and
  // of the process do not matter. Values before Min give negative offsets, values after the maximum
  // offsets beyond the domain (saturated to int); a range without market seconds (total 0) gives 0
  // for every value, descending or not.
  //
  // Exact within the exact span: from the earlier of Min and the effective maximum, less a margin,
  // to the later one, plus the margin, where the margin is the range's length and ten years at
  // least (extended to New York midnights). Within it, exact for values at or after Min, and for
  // all values when Min and the clocks (early closes included) are whole seconds. Values before
  // Min (all values of a range whose maximum lies before its minimum) are counted by difference
  // from an index that starts earlier; when Min has a fraction of a second, a value in Min's own
  // session may come out one second off.
  // Beyond the exact span the seconds past its end are estimated: every New York weekday counts as
  // one session of the clocks' length, without holidays or early closes. Such values lie off the
  // canvas by more than its width; their offsets still never decrease as the value grows, and the
  // estimate never calls the providers.
  //
  // The indexes are rebuilt when Min, Max, the clocks or either provider's target (another
  // function, or a callable of another type) change, and after every call of SetMin or SetMax.
  // SetDomain keeps them while each provider is absent or a plain function (the key identifies it
  // completely), and drops them otherwise (a render calls SetDomain before it translates).
  // Replacing a provider by a callable of the same type (the same lambda with other captures) is
  // seen only at the next setter call.
  [[nodiscard]] int Translate(double value) const override;
  // Translate of each value, checking the fields against the cached indexes once per batch.
  void TranslateBatch(std::span<const double> values, std::span<int> out) const override;

  // The first of seq::MarketHours, MarketHourQuarters, MarketDayCloses, MarketDayAlternateCloses
  // and MarketDayMondayCloses (each from Min to Max, with GetMarketOpen(), GetMarketClose() and
  // GetHolidayProvider()) whose labels fit: their widths (vf of each time, measured by r after
  // defaults.GetTextOptions() is written to it) plus 20 pixels between neighbours at most Domain.
  // Each tick is (util::ToFloat64(time), vf(time)). An empty sequence fits (a span without trading
  // days gives no ticks). When none fits, GenerateContinuousTicks(r, *this, false, defaults, ...)
  // with vf handed the tick values as times in GetTimezone(). vf is handed Time values; when empty,
  // TimeValueFormatter.
  //
  // Bounded work for any span: a sequence is first built over growing leading parts of the span,
  // which already reject it when their own labels cannot fit, and measuring stops as soon as the
  // width passes Domain; so a fifty-year span measures a few hundred labels, not 100,000. The
  // instants of those parts are kept for the next call while each provider is absent or a plain
  // function, and rebuilt when the fields they come from change (as the indexes are); labels are
  // formatted and measured anew on every call.
  [[nodiscard]] std::vector<Tick> GetTicks(Renderer& r, const Style& defaults,
                                           const tickmark::ValueFormatter& vf) const override;

 private:
  // What the cached indexes were built from: the raw fields (the getters' defaults follow from
  // them) and the provider's target.
  struct Key {
    absl::Time min{};
    absl::Time max{};
    absl::Time open{};
    absl::TimeZone openZone{};
    absl::Time close{};
    absl::TimeZone closeZone{};
    const std::type_info* providerType = nullptr;
    bool (*providerFunction)(const Time&) = nullptr;
    const std::type_info* earlyType = nullptr;
    std::optional<Time> (*earlyFunction)(const Time&) = nullptr;

    [[nodiscard]] bool operator==(const Key& o) const noexcept;
    // Whether equal keys mean equal providers: each is absent or a plain function.
    [[nodiscard]] bool identifiesProviders() const noexcept;
  };
  // Market seconds from Min, for Translate.
  struct Cache {
    Key key{};
    absl::TimeZone eastern{};
    Time min{};  // Min in New York time
    Time open{};
    Time close{};
    util::HolidayProvider isHoliday{};
    util::EarlyCloseProvider earlyCloses{};
    std::int64_t total = 0;  // market seconds from Min to the effective maximum
    // The exact span; the indexes never reach beyond it.
    absl::Time exactFrom{};
    absl::Time exactTo{};
    std::int64_t session = 0;  // seconds of a weekday session, for the estimate beyond
    // From Min; exact and O(1) for times in [Min, forwardTo].
    std::optional<util::MarketSecondsIndex> forward{};
    absl::Time forwardTo{};
    bool forwardFinal = false;  // growing gave up: later times are walked
    // From backwardFrom (a New York midnight) to Min, built when a time before Min arrives.
    std::optional<util::MarketSecondsIndex> backward{};
    absl::Time backwardFrom{};
    bool backwardFinal = false;
    std::int64_t backwardMin = 0;  // backward->SecondsTo(min)
  };

  // The instants of the market sequences GetTicks built, by sequence (its place in the order
  // tried) and leading part (in days), for the fields they came from. The sequences read Min's and
  // Max's days in the clocks' zones, so the key's instants suffice.
  struct TickTimes {
    Key key{};
    std::map<std::pair<std::size_t, std::int64_t>, std::vector<Time>> parts{};
  };

  [[nodiscard]] Key key() const;
  // The kept tick instants for the current fields, emptied when stale; nullptr (and nothing kept)
  // while the key cannot identify the providers.
  [[nodiscard]] TickTimes* keptTickTimes() const;
  // The cache for the current fields, rebuilt when stale.
  [[nodiscard]] Cache& cache() const;
  // Market seconds from Min to t: exactSecondsTo within the exact span, estimated beyond it.
  [[nodiscard]] static std::int64_t secondsTo(Cache& c, absl::Time t);
  // Market seconds from Min to t within the exact span, growing an index when t lies beyond what
  // it covers.
  [[nodiscard]] static std::int64_t exactSecondsTo(Cache& c, absl::Time t);
  // Translate with the cache for the current fields.
  [[nodiscard]] int translate(Cache& c, double value) const;

  mutable std::optional<Cache> cache_{};
  mutable std::optional<TickTimes> tickTimes_{};
};

}  // namespace tickmark
