#pragma once
// What the technical indicators drawn as one line share (RSISeries, StochasticSeries, ATRSeries,
// VWAPSeries, OBVSeries, ROCSeries): their points computed once from their input, reference
// levels across the canvas, and the checks of periods and candle order.
//
//   auto rsi = tickmark::Make<tickmark::RSISeries>({.InnerSeries = closes,
//                                                   .Levels = {30, 70}});
//   rsi->Len();           // the points from the first full window on
//   rsi->GetValues(0);    // (x of that point, its value)
//
// An indicator's points start at its first full window: the first point is the first value the
// indicator's definition gives, and each point sits at the x of the input point it ends on.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tickmark/series/series.hpp"

namespace tickmark {

struct CandleValue;
class CandlestickSeries;

// The points of an indicator: parallel x and y values.
struct IndicatorPoints {
  // The x value of each point.
  std::vector<double> X{};
  // The indicator value of each point.
  std::vector<double> Y{};
};

// An indicator drawn as a line, with optional reference levels (horizontal dashed lines at fixed
// values, such as an oscillator's 30 and 70) drawn across the canvas behind it. The y range a
// chart takes from the data covers the levels as well as the points.
//
// The points are computed on the first read that needs them and kept for the life of the object:
// the fields and the input must not change afterwards (chart changed data with a new series
// object). A series that fails Validate has no points. Copies compute for themselves. Safe to read
// from several threads at once (the kept points are guarded by a mutex), as far as the input is.
class IndicatorLine : public Series, public ValuesProvider, public LastValuesProvider {
 public:
  IndicatorLine() = default;
  // Copies nothing: the copy computes its own points.
  IndicatorLine(const IndicatorLine&) {}
  // Keeps this object's points (they follow from the derived fields, which the caller copies).
  IndicatorLine& operator=(const IndicatorLine&);

  // The reference levels drawn behind the line, in the order given.
  [[nodiscard]] virtual std::vector<double> GetLevels() const = 0;
  // A copy drawing the levels the publication preset gives this kind (RSI 30 and 70, stochastic
  // 20 and 80) when its own are empty; null when it has levels or the kind has none to give.
  [[nodiscard]] virtual std::shared_ptr<Series> WithPresetLevels() const { return nullptr; }

  // Draws the levels (each across the canvas, 1 pixel, grey, dashed 4-4), then the line with
  // Style over defaults (Draw::LineSeries).
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;

  // The number of points: 0 before the first full window, without input, or when Validate fails.
  [[nodiscard]] int Len() const override;
  // (x, value) of point index; (0, 0) for an index outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;
  // GetValues of consecutive points, copied from the kept points.
  void GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const override;
  // The last point; (0, 0) without points.
  [[nodiscard]] std::pair<double, double> GetLastValues() const override;
  // The Validate error the points were computed under (computing them first, and kept with
  // them): what a chart checks before its ranges, so that a render validates the input once.
  [[nodiscard]] std::optional<Error> PointsError() const;

 protected:
  // The indicator's points from its valid fields and input.
  [[nodiscard]] virtual IndicatorPoints compute() const = 0;

 private:
  // The kept points and the error they were computed under.
  struct Computed {
    IndicatorPoints points;
    std::optional<Error> error;
  };
  [[nodiscard]] const Computed& computed() const;
  [[nodiscard]] const IndicatorPoints& points() const { return computed().points; }

  mutable std::mutex mu_{};
  mutable std::optional<Computed> computed_{};
};

namespace internal {

// The longest window an indicator takes: forty years of daily candles. A longer one is refused
// rather than walked, so that a mistyped period cannot make a render crawl.
inline constexpr int kMaxIndicatorPeriod = 10000;

// `<kind> series "<name>"`, or `<kind> series` without a name: how an indicator's errors begin.
[[nodiscard]] std::string IndicatorLabel(std::string_view kind, const std::string& name);

// The error for a period outside [1, kMaxIndicatorPeriod] (0 counts as unset and is given
// here already replaced by its default):
//   <label>: <what> must be between 1 and 10000, not <period>
[[nodiscard]] std::optional<Error> CheckPeriod(const std::string& label, std::string_view what,
                                               int period);

// The error of an indicator over prices: `<label>: requires InnerSeries to be set` without
// them, else the period error, else CheckPointOrder's.
[[nodiscard]] std::optional<Error> CheckPriceSource(const std::string& label,
                                                    const ValuesProvider* prices, int period);

// Every point of values, read in one batch.
[[nodiscard]] IndicatorPoints ReadPoints(const ValuesProvider& values);

// The first point of values whose x is not after the one before it, or NaN:
//   <label>: point <i> has the same x as point <i - 1>   (duplicate)
//   <label>: point <i> comes before point <i - 1>        (out of order)
[[nodiscard]] std::optional<Error> CheckPointOrder(const std::string& label,
                                                   const ValuesProvider& values);

// The error of an indicator's candle source: `<label>: requires Candles to be set` without one,
// else CheckCandles of its candles.
[[nodiscard]] std::optional<Error> CheckCandleSource(const std::string& label,
                                                     const CandlestickSeries* candles,
                                                     bool needVolume);

// The candles of source: its CandleValues themselves when given (no copy), else its aggregated
// candles, kept in scratch.
[[nodiscard]] const std::vector<CandleValue>& CandlesOf(const CandlestickSeries& source,
                                                        std::vector<CandleValue>& scratch);

// Wilder's smoothing, fed one value at a time: the mean of the first `period` values, then
// avg = (avg × (period - 1) + value) / period for each value after them.
class WilderAverage {
 public:
  // period >= 1.
  explicit WilderAverage(int period) noexcept : period_(period) {}
  // Takes the next value; true once the average covers a full window (from the period-th value).
  bool Add(double value) noexcept {
    if (count_ < period_) {
      sum_ += value;
      if (++count_ < period_) return false;
      average_ = sum_ / period_;
      return true;
    }
    average_ = (average_ * (period_ - 1) + value) / period_;
    return true;
  }
  // The average after the last Add that returned true.
  [[nodiscard]] double Value() const noexcept { return average_; }

 private:
  int period_;
  int count_ = 0;
  double sum_ = 0;
  double average_ = 0;
};

// The same for candles, by Timestamp, naming the times (RFC 3339):
//   <label>: candle <i> (<time>) has the same timestamp as candle <i - 1>
//   <label>: candle <i> (<time>) comes before candle <i - 1> (<time>)
// With needVolume, a candle without Volume is refused too:
//   <label>: candle <i> (<time>) has no volume
[[nodiscard]] std::optional<Error> CheckCandles(const std::string& label,
                                                std::span<const CandleValue> candles,
                                                bool needVolume);

}  // namespace internal

}  // namespace tickmark
