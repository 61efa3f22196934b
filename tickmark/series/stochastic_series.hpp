#pragma once
// The stochastic oscillator of candles: %K and its moving average %D.
//
//   auto k = tickmark::Make<tickmark::StochasticSeries>({.Name = "%K", .Candles = candles});
//   auto d = tickmark::Make<tickmark::StochasticSeries>(
//       {.Name = "%D", .Candles = candles, .Line = tickmark::StochasticLine::D});
//
// %K[i] = 100 × (close[i] - lowest low) / (highest high - lowest low) over the KPeriod candles
// ending at i (50 when the window's high equals its low, a flat run); %D is the simple mean of the
// last DPeriod %K values. %K's first point sits at candle KPeriod - 1, %D's DPeriod - 1 candles
// later: each at its first full window.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/indicator_line.hpp"

namespace tickmark {

// Which line of the stochastic oscillator a series draws.
enum class StochasticLine : int {
  K = 0,  // %K, the close's place in the window's range
  D = 1,  // %D, the mean of %K
};

// The fields of a StochasticSeries, in order.
struct StochasticSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The candles, in strictly increasing Timestamp order; required.
  std::shared_ptr<CandlestickSeries> Candles{};
  // %K's window; 0 means 14. At most 10000.
  int KPeriod = 0;
  // %D's window, in %K values; 0 means 3. At most 10000.
  int DPeriod = 0;
  // The line drawn.
  StochasticLine Line = StochasticLine::K;
  // Reference levels drawn behind the line; empty: none (the publication preset draws 20 and 80).
  std::vector<double> Levels{};
};

// %K or %D, drawn as a line between its reference levels.
class StochasticSeries : public StochasticSeriesFields, public IndicatorLine {
 public:
  // The record of fields this class extends.
  using Fields = StochasticSeriesFields;

  // The built-in windows and the levels the publication preset draws.
  static constexpr int DefaultKPeriod = 14;
  static constexpr int DefaultDPeriod = 3;
  // The reference lines the preset draws when Levels is empty.
  static constexpr double PresetLevels[] = {20, 80};

  StochasticSeries() = default;
  // A series with the given fields.
  explicit StochasticSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  [[nodiscard]] std::vector<double> GetLevels() const override { return Levels; }
  [[nodiscard]] std::shared_ptr<Series> WithPresetLevels() const override;
  // `stochastic series "<Name>": requires Candles to be set`, or the period or candle-order error
  // of indicator_line.hpp; nothing when the series can be drawn.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // (KPeriod or 14, DPeriod or 3): a 0 period is its default.
  [[nodiscard]] std::pair<int, int> GetPeriods() const noexcept;

 protected:
  [[nodiscard]] IndicatorPoints compute() const override;
};

}  // namespace tickmark
