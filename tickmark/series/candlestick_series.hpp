#pragma once
// Daily price candles: a body between the day's opening and closing prices (green when the price
// rose, red otherwise) and a wick from the day's high to its low.
//
//   // Candles given directly:
//   auto candles = tickmark::Make<tickmark::CandlestickSeries>({.CandleValues = {
//       {.Timestamp = day, .High = 9.5, .Low = 8.25, .Open = 8.5, .Close = 9}}});
//   // Or aggregated from (time, price) points, one candle per calendar day:
//   auto prices = tickmark::Make<tickmark::TimeSeries>({.XValues = times, .YValues = ys});
//   auto daily = tickmark::Make<tickmark::CandlestickSeries>({.InnerSeries = prices});
//
// Each candle's x is its Timestamp; the body reaches from 09:30 to 16:00 New York time on that day
// (Draw::CandlestickSeries). The series is a BoundedValuesProvider whose bounds are each candle's
// low and high. The x values are nanoseconds since the epoch: give the chart's x axis a
// TimeValueFormatter (or put a TimeSeries on the chart) for date labels.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"
#include "tickmark/time.hpp"

namespace tickmark {

// One day's candle.
struct CandleValue {
  Time Timestamp{};  // the candle's day (aggregated candles: noon New York time)
  double High = 0;   // highest price of the day
  double Low = 0;    // lowest price of the day
  double Open = 0;   // first price of the day
  double Close = 0;  // last price of the day
  // Shares or contracts traded, when known: the volume indicators (VWAPSeries, OBVSeries) need it,
  // drawing the candle does not. Candles aggregated from an InnerSeries have none.
  std::optional<double> Volume{};

  // "candle 2017-05-15 high: 9.50 low: 8.25 open: 8.50 close: 9.00": the Timestamp's date in its
  // own zone, the prices with two decimals (never locale-dependent).
  [[nodiscard]] std::string String() const;
  // Whether Timestamp is the zero time.
  [[nodiscard]] bool IsZero() const noexcept { return Timestamp.IsZero(); }
};

// The fields of a CandlestickSeries, in order.
struct CandlestickSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The candles; when empty they are aggregated from InnerSeries.
  std::vector<CandleValue> CandleValues{};
  // (time as nanoseconds since the epoch, price) points, used when CandleValues is empty.
  std::shared_ptr<ValuesProvider> InnerSeries{};
  // When true, a candle's frame and wick take its body colour (green rising, red falling) instead
  // of the style's stroke colour and the light wick colour.
  bool DirectionColors = false;
};

// Candles given in CandleValues or aggregated from InnerSeries.
//
// Aggregation: the inner points are taken in time order (as given when their times are sorted;
// otherwise stably sorted by time first), and each calendar day of the process's local zone that
// holds points yields exactly one candle: Timestamp noon New York time on that date, Open the
// day's first price, High and Low its extremes, Close its last price.
//
// The aggregated candles are kept and reused, so reading n candles costs one aggregation, not n.
// They are aggregated again whenever InnerSeries is another object, or its Len(), its first point
// or its last point differ from the last aggregation, and on every GetBoundedValues(0) and
// GenerateCandleValues(): a pass over the candles that starts at index 0 (a chart's range pass)
// sees the inner series as it is then. An in-place edit of a middle point (same length, same first
// and last points) is not seen by reads of other indexes until then.
//
// Safe to read from several threads at once (the kept candles are guarded by a mutex), as far as
// the inner series is.
class CandlestickSeries : public CandlestickSeriesFields,
                          public Series,
                          public BoundedValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = CandlestickSeriesFields;

  CandlestickSeries() = default;
  // A series with the given fields.
  explicit CandlestickSeries(Fields fields) : Fields(std::move(fields)) {}
  // Copies the fields; the copy aggregates for itself.
  CandlestickSeries(const CandlestickSeries& other) : Fields(other) {}
  // Copies the fields; the copy aggregates for itself.
  CandlestickSeries& operator=(const CandlestickSeries& other);

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::CandlestickSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "candlestick series requires either `CandleValues` or `InnerSeries` to be set" when
  // CandleValues is empty and there is no InnerSeries.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // CandleValues when not empty, else the aggregated candles.
  [[nodiscard]] std::vector<CandleValue> GetCandleValues() const;
  // The candles aggregated from InnerSeries afresh (empty without one, or for an empty one).
  [[nodiscard]] std::vector<CandleValue> GenerateCandleValues() const;

  // The number of candles from GetCandleValues(); 0 with neither source.
  [[nodiscard]] int Len() const override;
  // (candle Timestamp as nanoseconds since the epoch, Low, High); (0, 0, 0) for an index outside
  // [0, Len()).
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;

  // The x span the candles cover, as (min, max) nanoseconds since the epoch: from the start of the
  // first candle's New York day to the end of the last one's. A chart whose x range comes from
  // the data widens it to this span, so that every body and wick (drawn from 09:30 to 16:00 on
  // its day) lies inside the plot: for noon timestamps, half a candle period (a day) either side.
  // nullopt without candles.
  [[nodiscard]] std::optional<std::pair<double, double>> GetXExtent() const;

 private:
  // What identifies the inner series an aggregation came from.
  struct InnerKey {
    const ValuesProvider* inner = nullptr;
    int len = 0;
    std::pair<double, double> first{}, last{};
    [[nodiscard]] bool SameAs(const InnerKey& o) const noexcept;
  };
  // The aggregated candles, refreshed when the inner series' key changed (or always, when
  // refresh is set). Requires InnerSeries and mu_ held.
  const std::vector<CandleValue>& aggregatedLocked(bool refresh) const;

  mutable std::mutex mu_{};
  mutable std::weak_ptr<ValuesProvider> cachedInner_{};  // keeps the key's address meaningful
  mutable std::optional<InnerKey> cachedKey_{};
  mutable std::vector<CandleValue> cached_{};
};

}  // namespace tickmark
