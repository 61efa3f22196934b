#pragma once
// A histogram of raw samples: the series bins them (sample_stats.hpp) and draws one bar per bin,
// from its left edge to its right edge, as counts, densities or running totals.
//
//   auto hist = tickmark::Make<tickmark::SampleHistogramSeries>(
//       {.Name = "latency", .Samples = latencies, .Bins = {.Count = 40}, .Density = true});
//
// Several histograms on one chart overlap (their fills are translucent by default); one whose
// StackOn names another is drawn on top of it, in that histogram's bins.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tickmark/series/sample_stats.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

class SampleHistogramSeries;

// The fields of a SampleHistogramSeries, in order.
struct SampleHistogramSeriesFields {
  // The name shown in the legend; empty names are left out of it.
  std::string Name{};
  // Overrides of the chart's default series style; unset fields fall back. Without a fill colour
  // the bars are filled with the stroke colour at a quarter opacity.
  tickmark::Style Style{};
  // The y axis whose range maps the bar heights; the primary one by default.
  YAxisType YAxis = YAxisPrimary;
  // The raw samples; each must be finite.
  std::vector<double> Samples{};
  // How the samples are binned (the automatic rule when unset). Ignored under StackOn.
  BinRule Bins{};
  // Heights are densities (the bars' areas sum to 1) instead of counts.
  bool Density = false;
  // Heights are running totals from the first bin on (with Density, ending at 1).
  bool Cumulative = false;
  // The histogram this one sits on: its bins are used, and each bar starts at the top of its bar.
  std::shared_ptr<const SampleHistogramSeries> StackOn{};
};

// Bars over the bins of Samples. The bins are computed at the first read and kept until Samples
// (its address or length), Bins, Density, Cumulative or StackOn change; values changed in place
// are not noticed. Not thread-safe: reads fill that cache.
class SampleHistogramSeries : public SampleHistogramSeriesFields,
                              public Series,
                              public BoundedValuesProvider {
 public:
  // The record of fields this class extends.
  using Fields = SampleHistogramSeriesFields;

  SampleHistogramSeries() = default;
  // A series with the given fields.
  explicit SampleHistogramSeries(Fields fields) : Fields(std::move(fields)) {}

  [[nodiscard]] std::string GetName() const override { return Name; }
  [[nodiscard]] tickmark::Style GetStyle() const override { return Style; }
  [[nodiscard]] YAxisType GetYAxis() const override { return YAxis; }
  // Draws each bin with a height as a box from its bottom to its top; empty bins draw nothing.
  void Render(Renderer& r, const Box& canvasBox, const Range& xrange, const Range& yrange,
              const tickmark::Style& defaults) const override;
  // "histogram series must have samples" without samples, or the binning error (sample_stats.hpp),
  // or "histogram stacked on itself" for a StackOn chain that returns to a series.
  [[nodiscard]] std::optional<Error> Validate() const override;

  // The number of edges (bins + 1). Throws the binning error.
  [[nodiscard]] int Len() const override;
  // (edge, top, bottom) at edge index; the last edge repeats the last bin's top and bottom, so
  // that a chart's ranges take in every bar. (0, 0, 0) outside [0, Len()).
  [[nodiscard]] std::tuple<double, double, double> GetBoundedValues(int index) const override;

  // The bars drawn: the bin edges, and each bar's bottom and top.
  struct Bars {
    // The bin edges, one more than the bins.
    std::vector<double> Edges{};
    // Where each bar starts (its stack below it, else zero).
    std::vector<double> Bottoms{};
    // Where each bar ends.
    std::vector<double> Tops{};
  };
  // The bars this series draws. Throws the binning error.
  [[nodiscard]] Bars GetBars() const;

 private:
  // What the cached bins were computed from: addresses and sizes, not contents, so that the check
  // on every read costs the same for any number of samples or edges.
  struct Key {
    const double* Data = nullptr;
    std::size_t Size = 0;
    int Count = 0;
    double Width = 0;
    const double* Edges = nullptr;
    std::size_t EdgeCount = 0;
    bool Density = false;
    bool Cumulative = false;
    const SampleHistogramSeries* Below = nullptr;
    std::uint64_t BelowGeneration = 0;
    bool operator==(const Key&) const = default;
  };
  // Brings the cache up to date with the fields (and the series below, depth levels down).
  void Refresh(int depth) const;
  // The top of bar index (the series below included).
  [[nodiscard]] double TopAt(std::size_t index) const;

  mutable std::optional<Key> key_{};
  mutable std::vector<double> edges_{};
  mutable std::vector<double> heights_{};  // this series' own heights, without the series below
  mutable std::uint64_t generation_ = 0;   // counts recomputations, for the series stacked on this
};

}  // namespace tickmark
