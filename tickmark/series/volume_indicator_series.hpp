#pragma once
// Indicators of candles that weigh prices by volume: the session-anchored volume-weighted average
// price and on-balance volume. Both need every candle's Volume.
//
//   auto vwap = tickmark::Make<tickmark::VWAPSeries>({.Name = "VWAP", .Candles = minutes});
//   auto obv = tickmark::Make<tickmark::OBVSeries>({.Name = "OBV", .Candles = days});
//
// VWAP: within each session (the calendar day of a candle's Timestamp, read in the Timestamp's
// own zone) the running sum of typical price (high + low + close) / 3 times volume over the
// running sum of volume, starting afresh at the session's first candle. While a session has traded
// no volume yet, the value is the candle's typical price. One point per candle.
//
// OBV: 0 at the first candle, then the previous value plus the candle's volume when its close is
// above the previous close, minus it when below, unchanged when equal. One point per candle.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/indicator_line.hpp"

namespace tickmark {

// The fields of a VWAPSeries or OBVSeries, in order.
struct VolumeIndicatorFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The candles, each with a Volume, in strictly increasing Timestamp order; required.
  std::shared_ptr<CandlestickSeries> Candles{};
  // Reference levels drawn behind the line; empty: none.
  std::vector<double> Levels{};
};

// What VWAPSeries and OBVSeries share: their fields and the Series accessors.
class VolumeIndicatorLine : public VolumeIndicatorFields, public IndicatorLine {
 public:
  // The record of fields this class extends.
  using Fields = VolumeIndicatorFields;

  VolumeIndicatorLine() = default;
  // A series with the given fields.
  explicit VolumeIndicatorLine(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  [[nodiscard]] std::vector<double> GetLevels() const override { return Levels; }

 protected:
  // `<kind> series "<Name>": requires Candles to be set`, or the candle-order or missing-volume
  // error of indicator_line.hpp; nothing when the series can be drawn.
  [[nodiscard]] std::optional<Error> validateAs(std::string_view kind) const;
};

// The session-anchored VWAP, drawn as a line (over the candles, on the price axis).
class VWAPSeries : public VolumeIndicatorLine {
 public:
  using VolumeIndicatorLine::VolumeIndicatorLine;
  // The error of a missing or unfit candle source (volume_indicator_series.hpp), kind "vwap".
  [[nodiscard]] std::optional<Error> Validate() const override { return validateAs("vwap"); }

 protected:
  [[nodiscard]] IndicatorPoints compute() const override;
};

// On-balance volume, drawn as a line.
class OBVSeries : public VolumeIndicatorLine {
 public:
  using VolumeIndicatorLine::VolumeIndicatorLine;
  // The error of a missing or unfit candle source, kind "obv".
  [[nodiscard]] std::optional<Error> Validate() const override { return validateAs("obv"); }

 protected:
  [[nodiscard]] IndicatorPoints compute() const override;
};

}  // namespace tickmark
