/*
 * Computes the two volume-weighted lines in a single pass over the candles each. Both take their x
 * values from PointPerCandle and fill in y by index, so x and y stay the same length. They
 * dereference Candles and each Volume they use unchecked, which relies on validateAs having
 * accepted the source first.
 */
#include "tickmark/series/volume_indicator_series.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tickmark/util/internal/date_internal.hpp"
#include "tickmark/util/internal/local_day.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark {
namespace {

// The candles' x values, one point per candle.
IndicatorPoints PointPerCandle(const std::vector<CandleValue>& c) {
  IndicatorPoints p;
  p.X.reserve(c.size());
  for (const CandleValue& candle : c)
    p.X.push_back(util::ToFloat64(candle.Timestamp));
  // The y values start at 0, and OBVSeries relies on that for its first point.
  p.Y.resize(c.size());
  return p;
}

}  // namespace

std::optional<Error> VolumeIndicatorLine::validateAs(std::string_view kind) const {
  // The final true asks for the volume check as well.
  return internal::CheckCandleSource(internal::IndicatorLabel(kind, Name), Candles.get(), true);
}

IndicatorPoints VWAPSeries::compute() const {
  // Declared ahead of c, since the returned reference may point into it.
  std::vector<CandleValue> scratch;
  const std::vector<CandleValue>& c = internal::CandlesOf(*Candles, scratch);
  IndicatorPoints p = PointPerCandle(c);
  double priceVolume = 0, volume = 0;
  // Day numbers without a zone lookup per candle; a candle in another zone than the one before
  // starts counting in its own.
  std::optional<util::LocalDays> days;
  absl::TimeZone zone;
  std::int64_t session = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Time& t = c[i].Timestamp;
    if (!days || t.Zone() != zone) days.emplace(zone = t.Zone());
    const std::int64_t day =
        days->Number(absl::ToUnixNanos(util::internal::clampToFloatTimes(t.Instant())));
    // Typical prices 10 and 20 with volumes 1 and 3 give 70 / 4 = 17.5; the next day starts again
    // from zero sums.
    if (i == 0 || day != session) {
      session = day;
      priceVolume = volume = 0;
    }
    const double typical = (c[i].High + c[i].Low + c[i].Close) / 3;
    priceVolume += typical * *c[i].Volume;
    volume += *c[i].Volume;
    p.Y[i] = volume != 0 ? priceVolume / volume : typical;
  }
  return p;
}

IndicatorPoints OBVSeries::compute() const {
  std::vector<CandleValue> scratch;
  const std::vector<CandleValue>& c = internal::CandlesOf(*Candles, scratch);
  IndicatorPoints p = PointPerCandle(c);
  double obv = 0;
  // Closes 10, 12, 11, 11 with volumes 5, 3, 2, 4 give 0, 3, 1, 1; the first volume is never
  // counted.
  for (std::size_t i = 1; i < c.size(); ++i) {
    if (c[i].Close > c[i - 1].Close) obv += *c[i].Volume;
    if (c[i].Close < c[i - 1].Close) obv -= *c[i].Volume;
    p.Y[i] = obv;
  }
  return p;
}

}  // namespace tickmark
