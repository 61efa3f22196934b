/*
 * Groups (time, price) points into one candle per day and serves candles, given or aggregated,
 * through the bounded-values interface that range and draw code read. Given candles win; otherwise
 * the readers lock the mutex and go through aggregatedLocked, which compares a cheap key of the
 * inner series with the kept one and rebuilds the candles when it differs or a refresh is asked
 * for. Days are counted in the process's local zone, while candle timestamps and the x extent use
 * New York dates.
 */
#include "tickmark/series/candlestick_series.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "absl/strings/str_format.h"
#include "absl/time/civil_time.h"
#include "tickmark/series/draw_candlestick_series.hpp"
#include "tickmark/util/date.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/date_internal.hpp"
#include "tickmark/util/internal/local_day.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

// One inner point: its time as whole nanoseconds (as util::FromFloat64 truncates it) and price.
struct PricePoint {
  std::int64_t nanos;
  double price;
};

// The candle of a day (a day number of util::LocalDays) starting with price.
CandleValue StartCandle(std::int64_t dayNumber, double price, absl::TimeZone eastern) {
  const absl::CivilDay day = util::LocalDays::Civil(dayNumber);
  // Only the calendar date carries over from the local zone; the same date is then stamped in
  // eastern. Close stays 0 until the caller has seen the day's last point.
  return CandleValue{.Timestamp = util::Date::Date(day.year(), day.month(), day.day(), eastern),
                     .High = price,
                     .Low = price,
                     .Open = price};
}

// One candle per local calendar day of the points, in time order.
std::vector<CandleValue> AggregateCandles(const ValuesProvider& inner) {
  const int n = inner.Len();
  if (n <= 0) return {};
  std::vector<PricePoint> points(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto [t, v] = inner.GetValues(i);
    points[static_cast<std::size_t>(i)] = {util::TruncInt64(t), v};
  }
  const auto earlier = [](const PricePoint& a, const PricePoint& b) { return a.nanos < b.nanos; };
  // Points with equal times keep the inner series' order, because that order decides which price
  // becomes Open or Close. Input that is already sorted skips the sort.
  if (!std::is_sorted(points.begin(), points.end(), earlier)) {
    std::stable_sort(points.begin(), points.end(), earlier);
  }

  // Day numbers in the process's local zone, where util::FromFloat64 puts the times.
  util::LocalDays localDays(absl::LocalTimeZone());
  const absl::TimeZone eastern = util::Date::Eastern();

  std::vector<CandleValue> candles;
  // The early return for n <= 0 makes points[0] and points.back() valid. The zone is read once per
  // aggregation and is not part of InnerKey, so a zone change shows only after the next rebuild.
  std::int64_t day = localDays.Number(points[0].nanos);
  CandleValue candle = StartCandle(day, points[0].price, eastern);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double v = points[i].price;
    const std::int64_t d = localDays.Number(points[i].nanos);
    if (d == day) {
      if (v < candle.Low) candle.Low = v;
      if (v > candle.High) candle.High = v;
      continue;
    }
    // A new day is noticed one point late, so the finished day's Close is the point before this
    // one. Prices 1, 5, 0, 3 in one day give Open 1, High 5, Low 0, Close 3.
    candle.Close = points[i - 1].price;
    candles.push_back(candle);
    day = d;
    candle = StartCandle(day, v, eastern);
  }
  // No later point ends the last day, so it is closed here.
  candle.Close = points.back().price;
  candles.push_back(candle);
  return candles;
}

// Compares bits instead of using ==, so that a NaN equals itself and does not force an aggregation
// on each read. 0.0 and -0.0 count as different, which costs one more aggregation.
bool SameBits(double a, double b) noexcept {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

int ClampedSize(std::size_t n) noexcept {
  return static_cast<int>(std::min<std::size_t>(n, std::numeric_limits<int>::max()));
}

}  // namespace

std::string CandleValue::String() const {
  return absl::StrFormat("candle %s high: %.2f low: %.2f open: %.2f close: %.2f",
                         Timestamp.Format("%Y-%m-%d"), High, Low, Open, Close);
}

CandlestickSeries& CandlestickSeries::operator=(const CandlestickSeries& other) {
  if (this == &other) return *this;
  Fields::operator=(other);
  const std::lock_guard lock(mu_);
  // The kept candles belong to the old InnerSeries. With the key gone, the next read that needs
  // aggregation rebuilds them.
  cachedInner_.reset();
  cachedKey_.reset();
  cached_.clear();
  return *this;
}

void CandlestickSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                               const Range& yrange, const tickmark::Style& defaults) const {
  Draw::CandlestickSeries(r, canvasBox, xrange, yrange, Style.InheritFrom(defaults), *this);
}

std::optional<Error> CandlestickSeries::Validate() const {
  if (CandleValues.empty() && !InnerSeries) {
    return Error("candlestick series requires either `CandleValues` or `InnerSeries` to be set");
  }
  return std::nullopt;
}

bool CandlestickSeries::InnerKey::SameAs(const InnerKey& o) const noexcept {
  return inner == o.inner && len == o.len && SameBits(first.first, o.first.first) &&
         SameBits(first.second, o.first.second) && SameBits(last.first, o.last.first) &&
         SameBits(last.second, o.last.second);
}

// The reference points into cached_, which a later refresh overwrites, so callers copy or read it
// before releasing mu_.
const std::vector<CandleValue>& CandlestickSeries::aggregatedLocked(bool refresh) const {
  const ValuesProvider& inner = *InnerSeries;
  InnerKey key{.inner = &inner, .len = inner.Len()};
  // An empty inner series is never indexed; its key keeps zero pairs and len 0.
  if (key.len > 0) {
    key.first = inner.GetValues(0);
    key.last = inner.GetValues(key.len - 1);
  }
  // The weak pointer tells a new inner series apart from a freed one whose address was reused.
  const bool same = cachedKey_ && cachedKey_->SameAs(key) && cachedInner_.lock() == InnerSeries;
  if (refresh || !same) {
    // The candles are replaced before the key, so if aggregation throws, the old key still
    // describes the old candles.
    cached_ = AggregateCandles(inner);
    cachedKey_ = key;
    cachedInner_ = InnerSeries;
  }
  return cached_;
}

std::vector<CandleValue> CandlestickSeries::GetCandleValues() const {
  if (!CandleValues.empty()) return CandleValues;
  if (!InnerSeries) return {};
  const std::lock_guard lock(mu_);
  // The copy is made before the lock is released.
  return aggregatedLocked(false);
}

std::vector<CandleValue> CandlestickSeries::GenerateCandleValues() const {
  if (!InnerSeries) return {};
  const std::lock_guard lock(mu_);
  return aggregatedLocked(true);
}

int CandlestickSeries::Len() const {
  if (!CandleValues.empty()) return ClampedSize(CandleValues.size());
  if (!InnerSeries) return 0;
  const std::lock_guard lock(mu_);
  return ClampedSize(aggregatedLocked(false).size());
}

std::tuple<double, double, double> CandlestickSeries::GetBoundedValues(int index) const {
  const auto bounds = [index](const std::vector<CandleValue>& candles) {
    if (index < 0 || static_cast<std::size_t>(index) >= candles.size()) {
      return std::make_tuple(0.0, 0.0, 0.0);
    }
    const CandleValue& c = candles[static_cast<std::size_t>(index)];
    return std::make_tuple(util::ToFloat64(c.Timestamp), c.Low, c.High);
  };
  if (!CandleValues.empty()) return bounds(CandleValues);
  if (!InnerSeries) return {0, 0, 0};
  const std::lock_guard lock(mu_);
  // Index 0 marks the start of a pass and rebuilds; the other indexes reuse the result, so a pass
  // over 20 candles aggregates once here.
  return bounds(aggregatedLocked(index == 0));
}

std::optional<std::pair<double, double>> CandlestickSeries::GetXExtent() const {
  const std::vector<CandleValue> candles = GetCandleValues();
  if (candles.empty()) return std::nullopt;
  // Draw::CandlestickSeries reads each candle's day in New York, where its body is drawn.
  const absl::TimeZone eastern = util::Date::Eastern();
  // Clamped to the span of float times first: their days' neighbours stay representable.
  const auto day = [eastern](const CandleValue& c) {
    return absl::ToCivilDay(util::internal::clampToFloatTimes(c.Timestamp.Instant()), eastern);
  };
  // Given candles may come in any order, so the ends are searched for, not taken from front and
  // back.
  const auto [first, last] = std::minmax_element(
      candles.begin(), candles.end(),
      [&day](const CandleValue& a, const CandleValue& b) { return day(a) < day(b); });
  const auto at = [eastern](absl::CivilDay d) {
    return util::ToFloat64(Time(absl::FromCivil(d, eastern), eastern));
  };
  // Adds a calendar day, not 24 hours: 2017-03-12 has 23 hours in New York, and the span must
  // still end at the next midnight.
  return std::make_pair(at(day(*first)), at(day(*last) + 1));
}

}  // namespace tickmark
