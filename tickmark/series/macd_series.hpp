#pragma once
// The moving average convergence/divergence indicator, as three cooperating series over one inner
// series, each built from exponential moving averages (EMASeries):
//
//   auto line = tickmark::Make<tickmark::MACDLineSeries>({.InnerSeries = prices});     // fast -
//   slow auto signal = tickmark::Make<tickmark::MACDSignalSeries>({.InnerSeries = prices}); // EMA
//   of line auto macd = tickmark::Make<tickmark::MACDSeries>({.InnerSeries = prices});         //
//   line - signal auto bars = tickmark::Make<tickmark::HistogramSeries>({.InnerSeries = macd});
//   chart.Series = {bars, line, signal};
//
// With the default periods the line is EMA(12) - EMA(26) of the inner y values, the signal the
// 9-period EMA of the line, and the MACD values their difference; every value sits at the inner
// series' x. Each average is seeded with the first inner value.
//
// A period of 0 (or below) means its default. The child averages are built on the first read and
// kept, with their caches, for the life of the object: the periods and the inner series must not
// change afterwards (chart changed data with new series objects). Reads mutate the children, so an
// object must not be read from two threads at once.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "tickmark/series/series.hpp"

namespace tickmark {

class EMASeries;

// The fields of a MACDLineSeries, in order.
struct MACDLineSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The series the averages are computed from; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
  int PrimaryPeriod = 0;    // the slow average's period; 0 means 26
  int SecondaryPeriod = 0;  // the fast average's period; 0 means 12
};

// The MACD line: the fast average minus the slow average, drawn as a line.
class MACDLineSeries : public MACDLineSeriesFields, public Series, public ValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = MACDLineSeriesFields;

  MACDLineSeries() = default;
  // A series with the given fields.
  explicit MACDLineSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // The first error of the slow, then the fast child average (once they exist), else
  // "MACDLineSeries: must provide an inner series" without an inner series, else nothing.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // (primary, secondary): (PrimaryPeriod or 26, SecondaryPeriod or 12).
  [[nodiscard]] std::pair<int, int> GetPeriods() const noexcept;

  // The inner Len(); 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x at index, fast average - slow average there); (0, 0) without an inner series or for
  // an index outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;

 private:
  // Builds the two averages on the first read.
  void ensureEMASeries() const;

  mutable std::shared_ptr<EMASeries> ema1_{};  // slow
  mutable std::shared_ptr<EMASeries> ema2_{};  // fast
};

// The fields of a MACDSignalSeries, in order.
struct MACDSignalSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back.
  tickmark::Style Style{};
  // The y axis whose range maps the values; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The series the averages are computed from; required.
  std::shared_ptr<ValuesProvider> InnerSeries{};
  int PrimaryPeriod = 0;    // the slow average's period; 0 means 26
  int SecondaryPeriod = 0;  // the fast average's period; 0 means 12
  int SignalPeriod = 0;     // the period of the line's average; 0 means 9
};

// The signal line: the exponential average of the MACD line, drawn as a line.
class MACDSignalSeries : public MACDSignalSeriesFields, public Series, public ValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = MACDSignalSeriesFields;

  MACDSignalSeries() = default;
  // A series with the given fields.
  explicit MACDSignalSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Merges Style over defaults and draws with Draw::LineSeries.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // The error of its signal average once that exists, else nothing: a missing inner series is not
  // reported here (the series then has no points).
  [[nodiscard]] std::optional<Error> Validate() const override;

  // (PrimaryPeriod or 26, SecondaryPeriod or 12, SignalPeriod or 9).
  [[nodiscard]] std::tuple<int, int, int> GetPeriods() const noexcept;

  // The inner Len(); 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x at index, the signal average there); (0, 0) without an inner series or for an index
  // outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;

 private:
  // Builds the line and its average on the first read.
  void ensureSignal() const;

  mutable std::shared_ptr<EMASeries> signal_{};
};

// The fields of a MACDSeries, in order: the same as a MACDSignalSeries'.
using MACDSeriesFields = MACDSignalSeriesFields;

// The MACD values: the MACD line minus the signal line. Not drawn by itself (it is no Series); it
// serves as the inner series of another, such as a HistogramSeries.
class MACDSeries : public MACDSeriesFields, public ValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = MACDSeriesFields;

  MACDSeries() = default;
  // A series with the given fields.
  explicit MACDSeries(Fields fields) : Fields(std::move(fields)) {}

  // Name.
  [[nodiscard]] std::string GetName() const { return Name; }
  // Style.
  [[nodiscard]] tickmark::Style GetStyle() const { return Style; }
  // YAxis.
  [[nodiscard]] YAxisType GetYAxis() const { return YAxis; }
  // The error of the signal child, then of the line child, once they exist; else nothing (a MACD
  // series that has not been read always validates).
  [[nodiscard]] std::optional<Error> Validate() const;

  // (PrimaryPeriod or 26, SecondaryPeriod or 12, SignalPeriod or 9).
  [[nodiscard]] std::tuple<int, int, int> GetPeriods() const noexcept;

  // The inner Len(); 0 without an inner series.
  [[nodiscard]] int Len() const override;
  // (inner x at index, MACD line - signal line there); (0, 0) without an inner series or for an
  // index outside [0, Len()).
  [[nodiscard]] std::pair<double, double> GetValues(int index) const override;

 private:
  // Builds both children on the first read.
  void ensureChildSeries() const;

  mutable std::shared_ptr<MACDSignalSeries> signal_{};
  mutable std::shared_ptr<MACDLineSeries> macdl_{};
};

}  // namespace tickmark
