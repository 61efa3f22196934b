#pragma once
// The contracts between a line chart and its series: the mandatory Series interface, the optional
// capabilities the chart detects with dynamic_cast and the axis selector (extra chart elements:
// element.hpp).
//
// A series type keeps its documented fields in an aggregate base (so designated initialisers work)
// and derives from Series and the capabilities it offers:
//
//   auto s = tickmark::Make<tickmark::ContinuousSeries>({.Name = "a", .XValues = {1, 2},
//                                                        .YValues = {3, 4}});
//   s->YValues.push_back(5);   // fields are public
//   if (auto* vp = dynamic_cast<const tickmark::ValuesProvider*>(s.get())) vp->Len();

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/error.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/element.hpp"

namespace tickmark {

// Which y axis a series is measured and drawn against. Any other value keeps the series' y values
// out of both y ranges and the series undrawn; its x values still count for the x range.
enum class YAxisType : int {
  Primary = 0,    // the default: the axis on the right of the canvas
  Secondary = 1,  // the axis on the left of the canvas
};
// Short names of the values.
inline constexpr YAxisType YAxisPrimary = YAxisType::Primary;
inline constexpr YAxisType YAxisSecondary = YAxisType::Secondary;

// A chart series. Read operations are const; a series may be rendered any number of times.
class Series {
 public:
  virtual ~Series() = default;
  // Display name, used by the legend.
  [[nodiscard]] virtual std::string GetName() const = 0;
  // The series' own style as the caller set it (not merged with the chart's defaults).
  [[nodiscard]] virtual Style GetStyle() const = 0;
  // The y axis the series is drawn against.
  [[nodiscard]] virtual YAxisType GetYAxis() const = 0;
  // Draws the series into canvasBox. The ranges' domains are set; defaults is the style the chart
  // derived for this series' position.
  virtual void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
                      const Style& defaults) const = 0;
  // The first problem that would keep the series from being drawn, or nothing.
  [[nodiscard]] virtual std::optional<Error> Validate() const = 0;
};

// Values for ranges, drawing and derived series: points 0 to Len() - 1.
class ValuesProvider {
 public:
  virtual ~ValuesProvider() = default;
  // The number of points.
  [[nodiscard]] virtual int Len() const = 0;
  // (x, y) of point index. Implementations in this library return (0, 0) for an index outside
  // [0, Len()) rather than reading outside their data.
  [[nodiscard]] virtual std::pair<double, double> GetValues(int index) const = 0;
  // GetValues of the points from start on into xs and ys, which have equal sizes; the points lie
  // in [0, Len()). Charts read a series' points in batches through here, so that a series with
  // its values in arrays pays no call per point.
  virtual void GetValuesBatch(int start, std::span<double> xs, std::span<double> ys) const {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      std::tie(xs[i], ys[i]) = GetValues(start + static_cast<int>(i));
    }
  }
};

// Values of series that occupy a band per x (Bollinger bands, histograms, candlesticks): both y1
// and y2 count for the y range. Preferred over ValuesProvider by the chart when a series offers
// both.
class BoundedValuesProvider {
 public:
  virtual ~BoundedValuesProvider() = default;
  // The number of points.
  [[nodiscard]] virtual int Len() const = 0;
  // (x, y1, y2) of point index.
  [[nodiscard]] virtual std::tuple<double, double, double> GetBoundedValues(int index) const = 0;
};

// Default tick label formatting for the axes a series is on.
class ValueFormatterProvider {
 public:
  virtual ~ValueFormatterProvider() = default;
  // (x formatter, y formatter).
  [[nodiscard]] virtual std::pair<ValueFormatter, ValueFormatter> GetValueFormatters() const = 0;
};

// The values at the end of a series (each series documents which point). The chart never asks.
class LastValuesProvider {
 public:
  virtual ~LastValuesProvider() = default;
  // (x, y) at the end of the series, as the series documents.
  [[nodiscard]] virtual std::pair<double, double> GetLastValues() const = 0;
};

namespace internal {

// The point count of two parallel arrays: the shorter length, saturated at the largest int.
[[nodiscard]] constexpr int PairedLen(std::size_t xs, std::size_t ys) noexcept {
  const std::size_t n = xs < ys ? xs : ys;
  return n < static_cast<std::size_t>(std::numeric_limits<int>::max())
             ? static_cast<int>(n)
             : std::numeric_limits<int>::max();
}
// The batch read of a series with parallel arrays xv and yv: points from start on into xs and ys
// (toX turning an x value into a double), (0, 0) for points outside the paired length.
template <class X, class ToX>
void CopyPairedValues(const std::vector<X>& xv, const std::vector<double>& yv, int start,
                      std::span<double> xs, std::span<double> ys, ToX toX) {
  const int n = PairedLen(xv.size(), yv.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const std::int64_t index = std::int64_t{start} + static_cast<std::int64_t>(i);
    const bool inside = index >= 0 && index < n;
    const auto k = static_cast<std::size_t>(inside ? index : 0);
    xs[i] = inside ? toX(xv[k]) : 0;
    ys[i] = inside ? yv[k] : 0;
  }
}
// f, or FloatValueFormatter when f is empty.
[[nodiscard]] ValueFormatter OrFloatFormatter(const ValueFormatter& f);

}  // namespace internal

}  // namespace tickmark
