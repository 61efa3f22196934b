#pragma once
// The average true range of candles, with Wilder's smoothing.
//
//   auto atr = tickmark::Make<tickmark::ATRSeries>({.Name = "ATR(14)", .Candles = candles});
//
// The true range of candle i (from 1) is max(high - low, |high - close[i - 1]|, |low - close[i -
// 1]|). The ATR starts as the plain mean of the first `period` true ranges and then follows
//   atr[i] = (atr[i - 1] × (period - 1) + tr[i]) / period.
// The first point sits at candle `period`, the first full window of true ranges.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/indicator_line.hpp"

namespace tickmark {

// The fields of an ATRSeries, in order.
struct ATRSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The candles, in strictly increasing Timestamp order; required.
  std::shared_ptr<CandlestickSeries> Candles{};
  // Window length; 0 means 14. At most 10000.
  int Period = 0;
  // Reference levels drawn behind the line; empty: none.
  std::vector<double> Levels{};
};

// The ATR, drawn as a line.
class ATRSeries : public ATRSeriesFields, public IndicatorLine {
 public:
  // The record of fields this class extends.
  using Fields = ATRSeriesFields;

  // The built-in window length.
  static constexpr int DefaultPeriod = 14;

  ATRSeries() = default;
  // A series with the given fields.
  explicit ATRSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  [[nodiscard]] std::vector<double> GetLevels() const override { return Levels; }
  // `atr series "<Name>": requires Candles to be set`, or the period or candle-order error of
  // indicator_line.hpp; nothing when the series can be drawn.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Period when not 0, else 14.
  [[nodiscard]] int GetPeriod() const noexcept { return Period != 0 ? Period : DefaultPeriod; }

 protected:
  [[nodiscard]] IndicatorPoints compute() const override;
};

}  // namespace tickmark
