// The market-hours range.
//
// Translate runs for every point of every series, so it never walks the calendar per call. The
// market seconds from Min to a time t come from util::MarketSecondsIndex, which answers the day
// walk of CalculateMarketSecondsBetween exactly and in O(1) for times in the span it was built
// over:
//  - t at or after Min: an index from Min, first built up to the effective maximum. A later t
//    rebuilds it over at least twice the span it covered, so a run of values beyond the range
//    costs amortised O(1) each.
//  - t before Min: the walk would run backwards from t, which no index from one fixed start
//    answers. An index from an earlier New York midnight B gives seconds(B, t) and seconds(B, Min);
//    their difference is seconds(t, Min) whenever t is a whole second (with whole-second clocks,
//    every part of both walks is then a whole number of seconds, so the truncations agree). The
//    walk from a t with a fraction counts t's session part as (close - t) truncated, which is the
//    part from t rounded up to the second, so t is rounded up first; that is exact unless t lies
//    in Min's own session and Min has a fraction too. This index grows downwards the same way.
// Both grow at most to the exact span: the range widened on each side by its own length, and by
// ten years at least, to New York midnights. Beyond it a time is counted from the span's end as
// weekday sessions of the clocks' length, without holidays or early closes (weekdaySeconds): a
// few operations whatever the distance, non-decreasing, and off the canvas by more than the
// range's length. So no index outgrows three times the range plus twenty years. When a caller's
// holiday provider makes an index give up (more than five holidays in a row), the index grown
// last is kept and the times beyond it, up to the span's end, run the exact walk, which then
// throws or not exactly as CalculateMarketSecondsBetween does; an index that gives up from the
// start answers all its times by the walk.
//
// The indexes depend on Min, Max, the clocks and the providers, never on Domain. The key compares
// those fields and each provider's target; a provider that is absent or a plain function is
// identified by it completely, so SetDomain keeps the indexes then. A render calls SetDomain once
// per panel; only a provider the key cannot tell apart from its replacement (a callable of one
// type with other captures) makes SetDomain drop them, as every other setter does.
//
// GetTicks tries the five market time sequences from dense to sparse. A sequence over a leading
// part of the span is a prefix of the sequence over the whole span (the cursor never depends on
// the end, which only stops the loop), and labels only add width, so a part whose labels do not
// fit rejects the whole sequence without building it: parts grow from 16 days by doubling until
// they reach Max.

#include "tickmark/axis/market_hours_range.hpp"

#include "tickmark/axis/internal/axis_constants.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <variant>

#include "absl/strings/str_format.h"
#include "absl/time/civil_time.h"
#include "tickmark/error.hpp"
#include "tickmark/seq/time.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/date_internal.hpp"
#include "tickmark/util/internal/int_clamp.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

namespace D = util::Date;
using util::internal::clampToFloatTimes;

// The least span an index grows by, so that values trickling in just outside it do not rebuild
// it for every few days.
constexpr absl::Duration kMinGrowth = absl::Hours(24 * 31);

// The least distance beyond either end of the range within which times are counted exactly.
constexpr absl::Duration kExactMargin = absl::Hours(24 * 3653);

// The longest span between Min and Max: ticks and the index walk it session by session, so a
// longer range (up to the six centuries of float times) would take seconds to draw.
constexpr std::int64_t kMaxSpanYears = 150;
constexpr absl::Duration kMaxSpan = absl::Hours(24 * 54787);  // 150 years of 365.25 days

// Throws unless the range from a to b (clamped to float times) is at most kMaxSpan long.
void checkSpan(absl::Time a, absl::Time b) {
  const absl::Duration span = absl::AbsDuration(clampToFloatTimes(b) - clampToFloatTimes(a));
  if (span > kMaxSpan) {
    throw Error(absl::StrFormat("market-hours range spans %d days, the limit is %d (%d years)",
                                absl::ToInt64Hours(span) / 24, kMaxSpan / absl::Hours(24),
                                kMaxSpanYears));
  }
}

// Pixels between two neighbouring labels.
constexpr std::int64_t kLabelSpacing = internal::kTickLabelGap;

// The first leading part GetTicks builds a sequence over, and the part beyond which the whole
// span is used (longer than every span of float times, so it only stops a loop towards an
// infinite Max).
constexpr std::int64_t kFirstPartDays = 16;
constexpr std::int64_t kMaxPartDays = std::int64_t{1} << 18;

using Sequence = std::vector<Time> (*)(const Time&, const Time&, const Time&, const Time&,
                                       const util::HolidayProvider&);
constexpr Sequence kSequences[] = {seq::MarketHours, seq::MarketHourQuarters, seq::MarketDayCloses,
                                   seq::MarketDayAlternateCloses, seq::MarketDayMondayCloses};

// The New York midnight that starts t's New York day.
absl::Time nyMidnight(absl::Time t, absl::TimeZone eastern) {
  return absl::FromCivil(absl::CivilDay(absl::ToCivilDay(t, eastern)), eastern);
}

// Writes the label style, then formats and measures times into labels while they can still fit:
// true when their widths plus the spacing between them come to at most domain.
bool labelsFit(Renderer& r, const Style& textOptions, const ValueFormatter& vf,
               const std::vector<Time>& times, int domain, std::vector<std::string>& labels) {
  textOptions.WriteToRenderer(r);
  labels.clear();
  if (times.empty()) return domain >= 0;
  // The spacing alone rules out a long sequence before any label is formatted.
  if (static_cast<std::int64_t>(times.size() - 1) * kLabelSpacing > domain) return false;
  std::int64_t width = 0;
  for (const Time& t : times) {
    if (!labels.empty()) width += kLabelSpacing;
    labels.push_back(vf(t));
    width += r.MeasureText(labels.back()).Width();
    if (width > domain) return false;
  }
  return true;
}

// The seconds of one weekday session for the estimate beyond the exact span: from the opening
// clock to the closing clock on t's New York day, the next day's when that closing comes first
// (an overnight session), none when they coincide.
std::int64_t weekdaySession(absl::Time t, const Time& open, const Time& close,
                            absl::TimeZone eastern) {
  const Time noon = D::NoonOn(Time(t, eastern));
  const std::int64_t seconds =
      util::internal::wholeSeconds(D::On(close, noon).Sub(D::On(open, noon)));
  const std::int64_t session = seconds < 0 ? seconds + 86400 : seconds;
  return std::clamp<std::int64_t>(session, 0, 86400);
}

// Market seconds up to t, from a fixed origin, of a calendar whose every weekday (in New York) is
// a session of `session` seconds from the opening clock: whole weeks and days by arithmetic, t's
// own day from its opening (read at New York noon, so that it stays put all day) up to the
// session's length. Non-decreasing in t. t lies within the float-time years (or on the New York
// day of their first instant).
std::int64_t weekdaySeconds(absl::Time t, const Time& open, std::int64_t session,
                            absl::TimeZone eastern) {
  const absl::CivilDay day = absl::ToCivilDay(t, eastern);
  // Days from Monday 1677-09-20, the New York day of the earliest float time: never negative.
  const std::int64_t days = day - absl::CivilDay(1677, 9, 20);
  const std::int64_t weeks = days / 7;
  const std::int64_t weekday = days % 7;  // 0 Monday .. 6 Sunday
  std::int64_t seconds = (5 * weeks + std::min<std::int64_t>(weekday, 5)) * session;
  if (weekday < 5) {
    const Time opening = D::On(open, D::NoonOn(Time(t, eastern)));
    seconds +=
        std::clamp<std::int64_t>(util::internal::wholeSeconds(t - opening.Instant()), 0, session);
  }
  return seconds;
}

}  // namespace

bool MarketHoursRange::Key::identifiesProviders() const noexcept {
  return (providerFunction != nullptr || *providerType == typeid(void)) &&
         (earlyFunction != nullptr || *earlyType == typeid(void));
}

bool MarketHoursRange::Key::operator==(const Key& o) const noexcept {
  return min == o.min && max == o.max && open == o.open && openZone == o.openZone &&
         close == o.close && closeZone == o.closeZone && providerType == o.providerType &&
         providerFunction == o.providerFunction && earlyType == o.earlyType &&
         earlyFunction == o.earlyFunction;
}

Time MarketHoursRange::GetMarketOpen() const {
  return MarketOpen.IsZero() ? util::NYSEOpen() : MarketOpen;
}

Time MarketHoursRange::GetMarketClose() const {
  return MarketClose.IsZero() ? util::NYSEClose() : MarketClose;
}

util::HolidayProvider MarketHoursRange::GetHolidayProvider() const {
  if (HolidayProvider) return HolidayProvider;
  return D::IsNYSEHoliday;
}

absl::TimeZone MarketHoursRange::GetTimezone() const {
  return GetMarketOpen().Zone();
}

Time MarketHoursRange::GetEffectiveMax() const {
  const Time maxClose = D::On(MarketClose, Max);
  return maxClose.After(Max) ? maxClose : Max;
}

double MarketHoursRange::GetDelta() const {
  return GetMax() - GetMin();
}

double MarketHoursRange::GetMax() const {
  return util::ToFloat64(GetEffectiveMax());
}

double MarketHoursRange::GetMin() const {
  return util::ToFloat64(Min);
}

bool MarketHoursRange::IsZero() const {
  return Min.IsZero() && Max.IsZero();
}

// The indexes do not depend on the domain: they are kept unless the key could miss a replaced
// provider. Every setter call still picks such a replacement up.
void MarketHoursRange::SetDomain(int domain) {
  Domain = domain;
  if (cache_ && !cache_->key.identifiesProviders()) cache_.reset();
}

void MarketHoursRange::SetMax(double max) {
  Max = util::FromFloat64(max).In(GetTimezone());
  cache_.reset();
}

void MarketHoursRange::SetMin(double min) {
  Min = util::FromFloat64(min).In(GetTimezone());
  cache_.reset();
}

std::string MarketHoursRange::String() const {
  return absl::StrFormat("MarketHoursRange [%s, %s] => %d", Min.String(), Max.String(), Domain);
}

MarketHoursRange::Key MarketHoursRange::key() const {
  Key k{.min = Min.Instant(),
        .max = Max.Instant(),
        .open = MarketOpen.Instant(),
        .openZone = MarketOpen.Zone(),
        .close = MarketClose.Instant(),
        .closeZone = MarketClose.Zone(),
        .providerType = &HolidayProvider.target_type(),
        .earlyType = &EarlyCloseProvider.target_type()};
  if (const auto* f = HolidayProvider.target<bool (*)(const Time&)>()) k.providerFunction = *f;
  using EarlyFunction = std::optional<Time> (*)(const Time&);
  if (const auto* f = EarlyCloseProvider.target<EarlyFunction>()) k.earlyFunction = *f;
  return k;
}

MarketHoursRange::Cache& MarketHoursRange::cache() const {
  Key k = key();
  if (cache_ && cache_->key == k) return *cache_;
  // Built aside, so that a calendar Error leaves the old cache (which the key then rejects).
  Cache c;
  c.key = std::move(k);
  c.eastern = D::Eastern();
  c.min = Min.In(c.eastern);
  c.open = GetMarketOpen();
  c.close = GetMarketClose();
  c.isHoliday = GetHolidayProvider();
  c.earlyCloses = EarlyCloseProvider;
  const Time effectiveMax = GetEffectiveMax();
  checkSpan(Min.Instant(), effectiveMax.Instant());
  c.forwardTo = clampToFloatTimes(std::max(effectiveMax.Instant(), Min.Instant()));
  const absl::Time lowest = clampToFloatTimes(std::min(effectiveMax.Instant(), Min.Instant()));
  const absl::Duration margin = std::max(kExactMargin, c.forwardTo - lowest);
  c.exactTo = std::max(nyMidnight(clampToFloatTimes(c.forwardTo + margin), c.eastern), c.forwardTo);
  c.exactFrom = std::min(nyMidnight(clampToFloatTimes(lowest - margin), c.eastern), lowest);
  c.session = weekdaySession(c.min.Instant(), c.open, c.close, c.eastern);
  c.forward.emplace(c.min, Time(c.forwardTo, c.eastern), c.open, c.close, c.isHoliday,
                    c.earlyCloses);
  c.total = effectiveMax >= Min
                ? c.forward->SecondsTo(effectiveMax)
                : D::CalculateMarketSecondsBetween(c.min, effectiveMax, c.open, c.close,
                                                   c.isHoliday, c.earlyCloses);
  cache_ = std::move(c);
  return *cache_;
}

std::int64_t MarketHoursRange::secondsTo(Cache& c, absl::Time t) {
  t = clampToFloatTimes(t);
  const auto estimate = [&c](absl::Time from, absl::Time to) {
    return weekdaySeconds(to, c.open, c.session, c.eastern) -
           weekdaySeconds(from, c.open, c.session, c.eastern);
  };
  if (t > c.exactTo) return exactSecondsTo(c, c.exactTo) + estimate(c.exactTo, t);
  if (t < c.exactFrom) return exactSecondsTo(c, c.exactFrom) - estimate(t, c.exactFrom);
  return exactSecondsTo(c, t);
}

std::int64_t MarketHoursRange::exactSecondsTo(Cache& c, absl::Time t) {
  const Time at(t, c.eastern);
  const absl::Time min = c.min.Instant();
  if (t >= min) {
    if (t > c.forwardTo && !c.forwardFinal) {
      const absl::Duration covered = c.forwardTo - min;
      const absl::Time to = std::min(
          clampToFloatTimes(std::max(t, c.forwardTo + std::max(covered, kMinGrowth))), c.exactTo);
      util::MarketSecondsIndex grown(c.min, Time(to, c.eastern), c.open, c.close, c.isHoliday,
                                     c.earlyCloses);
      if (grown.Indexed() || !c.forward->Indexed()) {
        c.forward.emplace(std::move(grown));
        c.forwardTo = to;
      } else {
        c.forwardFinal = true;  // keep the working index; what lies beyond it is walked
      }
    }
    return c.forward->SecondsTo(at);  // walks by itself beyond forwardTo
  }

  if ((!c.backward || t < c.backwardFrom) && !c.backwardFinal) {
    // The first index reaches back as far as the range is long, later ones twice as far.
    const absl::Time edge = c.backward ? c.backwardFrom : min;
    const absl::Duration reach =
        c.backward ? min - c.backwardFrom : absl::AbsDuration(c.forwardTo - min);
    const absl::Time from = std::max(
        nyMidnight(clampToFloatTimes(std::min(t, edge - std::max(reach, kMinGrowth))), c.eastern),
        c.exactFrom);
    util::MarketSecondsIndex grown(Time(from, c.eastern), c.min, c.open, c.close, c.isHoliday,
                                   c.earlyCloses);
    if (grown.Indexed() || !c.backward) {
      c.backwardMin = grown.Indexed() ? grown.SecondsTo(c.min) : 0;
      c.backwardFinal = !grown.Indexed();
      c.backward.emplace(std::move(grown));
      c.backwardFrom = from;
    } else {
      c.backwardFinal = true;
    }
  }
  if (!c.backward->Indexed() || t < c.backwardFrom) {
    return D::CalculateMarketSecondsBetween(c.min, at, c.open, c.close, c.isHoliday, c.earlyCloses);
  }
  // The walk from t truncates t's own session part, (close - t), which for whole-second clocks
  // equals the part from t rounded up to the second; at whole seconds the difference is exact.
  const absl::Time up =
      std::min(absl::UnixEpoch() + absl::Ceil(t - absl::UnixEpoch(), absl::Seconds(1)), min);
  return c.backward->SecondsTo(Time(up, c.eastern)) - c.backwardMin;
}

int MarketHoursRange::Translate(double value) const {
  return translate(cache(), value);
}

// One key check for the whole batch: the fields cannot change between its values.
void MarketHoursRange::TranslateBatch(std::span<const double> values, std::span<int> out) const {
  if (values.empty()) return;
  Cache& c = cache();
  for (std::size_t i = 0; i < values.size(); ++i)
    out[i] = translate(c, values[i]);
}

int MarketHoursRange::translate(Cache& c, double value) const {
  if (c.total == 0) return 0;
  const std::int64_t delta = secondsTo(c, absl::FromUnixNanos(util::TruncInt64(value)));
  const int translated = util::TruncInt(static_cast<double>(delta) / static_cast<double>(c.total) *
                                        static_cast<double>(Domain));
  if (!Descending) return translated;
  // In 64 bits: Domain minus a saturated offset does not fit an int.
  return util::ClampInt(static_cast<std::int64_t>(Domain) - translated);
}

MarketHoursRange::TickTimes* MarketHoursRange::keptTickTimes() const {
  Key k = key();
  if (!k.identifiesProviders()) {
    tickTimes_.reset();
    return nullptr;
  }
  if (!tickTimes_ || !(tickTimes_->key == k)) tickTimes_ = TickTimes{.key = std::move(k)};
  return &*tickTimes_;
}

std::vector<Tick> MarketHoursRange::GetTicks(Renderer& r, const Style& defaults,
                                             const tickmark::ValueFormatter& vf) const {
  const tickmark::ValueFormatter format = vf ? vf : tickmark::ValueFormatter(TimeValueFormatter);
  const Time open = GetMarketOpen();
  const Time close = GetMarketClose();
  const util::HolidayProvider isHoliday = GetHolidayProvider();
  const Style textOptions = defaults.GetTextOptions();
  const absl::Time start = clampToFloatTimes(Min.Instant());
  checkSpan(Min.Instant(), Max.Instant());

  // The instants of each sequence over each part, kept for the next call while the key identifies
  // the providers (a render asks once per panel and once more for the layout).
  TickTimes* kept = keptTickTimes();
  std::vector<Time> built;
  std::vector<std::string> labels;
  for (std::size_t s = 0; s < std::size(kSequences); ++s) {
    for (std::int64_t days = kFirstPartDays;; days *= 2) {
      const absl::Time partEnd = start + absl::Hours(24) * days;
      const bool whole = !(partEnd < Max.Instant()) || days >= kMaxPartDays;
      const auto build = [&] {
        return kSequences[s](Min, whole ? Max : Time(partEnd, Max.Zone()), open, close, isHoliday);
      };
      const std::vector<Time>* found = nullptr;
      if (kept) {
        const auto [at, added] = kept->parts.try_emplace({s, days});
        if (added) {
          try {
            at->second = build();
          } catch (...) {
            kept->parts.erase(at);  // a calendar Error: nothing is kept for this part
            throw;
          }
        }
        found = &at->second;
      } else {
        built = build();
        found = &built;
      }
      const std::vector<Time>& times = *found;
      if (!labelsFit(r, textOptions, format, times, Domain, labels)) break;
      if (!whole) continue;
      std::vector<Tick> ticks;
      ticks.reserve(times.size());
      for (std::size_t i = 0; i < times.size(); ++i) {
        ticks.push_back({util::ToFloat64(times[i]), std::move(labels[i])});
      }
      return ticks;
    }
  }

  // Continuous ticks carry floats; the formatter still gets times, in the range's zone.
  const absl::TimeZone zone = GetTimezone();
  const tickmark::ValueFormatter asTimes = [&format, zone](const FormatValue& v) {
    if (const double* tf = std::get_if<double>(&v)) return format(util::FromFloat64(*tf).In(zone));
    return format(v);
  };
  return GenerateContinuousTicks(r, *this, /*isVertical=*/false, defaults, asTimes);
}

}  // namespace tickmark
