#pragma once
// Bollinger bands: a ribbon K standard deviations either side of a moving average.
//
//   auto bands = tickmark::Make<tickmark::BollingerBandsSeries>({.Name = "BB(16, 2)",
//                                                                .InnerSeries = prices});
//   chart.Series.push_back(bands);
//
// For index i the bands are mean ± K × sd of a window of the most recent inner y values (the
// population standard deviation). The window slides with the reads: reads are expected in index
// order starting at 0, as the chart makes them (once for the ranges, once to draw), and then the
// window at index i holds the values of indexes max(0, i - period + 1) through i.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "tickmark/seq/buffer.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// The fields of a BollingerBandsSeries, in order (the sliding window is private to the series).
struct BollingerBandsSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // Window length; 0 (or, when not validated, a negative value) means 16.
  int Period = 0;
  // Band width in standard deviations; 0 means 2. NaN counts as set (and gives NaN bands); a
  // negative K swaps the upper and lower bands.
  double K = 0;
  // The series the bands are computed over; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
};

// Bollinger bands, drawn as a filled ribbon by Draw::BoundedSeries from index GetPeriod() on.
//
// GetBoundedValues keeps a sliding window (a seq::Buffer) that a read of index 0 empties and every
// read advances by one value: a read of index 0 starts over, any other order gives bands over
// whatever was read last. The window holds at most min(period, Len()) values for in-order reads
// and is reused from pass to pass, so once it has been filled, reads allocate nothing. Each read
// costs O(period) (the mean and the standard deviation walk the window). NaN inner values make the
// bands NaN while they are in the window.
//
// Not thread-safe: reads move the window, so one object must not be read from two threads at once.
class BollingerBandsSeries : public BollingerBandsSeriesFields,
                             public Series,
                             public BoundedValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = BollingerBandsSeriesFields;

  // The built-in window length and band width.
  static constexpr int DefaultPeriod = 16;
  static constexpr double DefaultK = 2.0;

  BollingerBandsSeries() = default;
  // A series with the given fields.
  explicit BollingerBandsSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Draws the ribbon in GetDrawnStyle(defaults), starting at index GetPeriod().
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // The style the ribbon is drawn in: the own style over defaults over the built-in band style
  // (stroke width 1, DefaultAxisColor at alpha 64 for the outline and alpha 32 for the fill).
  [[nodiscard]] tickmark::Style GetDrawnStyle(const tickmark::Style& defaults) const;
  // "bollinger bands series requires InnerSeries to be set" without an inner series, else
  // "bollinger bands series period must not be negative" when Period < 0, else nothing.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // Period when above 0, else 16.
  [[nodiscard]] int GetPeriod() const noexcept;
  // K when it is not 0 (NaN counts as set), else 2.
  [[nodiscard]] double GetK() const noexcept;
  // K when it is not 0 (NaN counts as set), else fallback.
  [[nodiscard]] double GetK(double fallback) const noexcept;

  // The inner series' Len(); 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x, mean + k × sd, mean - k × sd) over the sliding window after adding the inner y at
  // index; (0, 0, 0) without an inner series or for an index outside [0, Len()), which neither
  // reaches the inner series nor moves the window.
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;
  // The bands at the last index over its own window of the last min(period, Len()) values,
  // computed afresh; the sliding window is not touched. (0, 0, 0) without an inner series or when
  // it is empty.
  [[nodiscard]] std::tuple<double, double, double> GetBoundedLastValues() const;

 private:
  // (mean + k × sd, mean - k × sd) of window.
  [[nodiscard]] std::pair<double, double> bands(const seq::Buffer& window) const noexcept;

  mutable std::optional<seq::Buffer> valueBuffer_{};
};

}  // namespace tickmark
