/*
 * Bins samples into cached bar heights and draws them as boxes. Render, Validate, Len and
 * GetBoundedValues all reach the data through Refresh, which rebuilds edges_ and heights_ when the
 * inputs recorded in key_ differ. Series linked through StackOn share the lowest one's edges, and
 * TopAt adds up their heights, so it may run only after Refresh.
 */
#include "tickmark/series/sample_histogram_series.hpp"

#include <cstdint>

#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/series_fill.hpp"

namespace tickmark {
namespace {

// Deeper StackOn chains than this are taken for a cycle (a series stacked on itself through
// others), which would otherwise recurse until the stack overflows.
constexpr int kMaxStackDepth = 1000;

}  // namespace

void SampleHistogramSeries::Refresh(int depth) const {
  if (depth > kMaxStackDepth) throw Error("histogram stacked on itself");
  // The lower series goes first because its edges_ and generation_ feed this series' key and bins.
  if (StackOn) StackOn->Refresh(depth + 1);
  const Key now{.Data = Samples.data(),
                .Size = Samples.size(),
                .Count = Bins.Count,
                .Width = Bins.Width,
                .Edges = Bins.Edges.data(),
                .EdgeCount = Bins.Edges.size(),
                .Density = Density,
                .Cumulative = Cumulative,
                .Below = StackOn.get(),
                .BelowGeneration = StackOn ? StackOn->generation_ : 0};
  if (key_ && *key_ == now) return;
  // Dropping the key before binning means that, if binning throws, the next read tries again
  // instead of taking the old bins for current.
  key_.reset();
  tickmark::Bins bins = BinSamples(Samples, StackOn ? BinRule{.Edges = StackOn->edges_} : Bins);
  std::vector<double> heights = Density ? DensityOf(bins) : std::move(bins.Counts);
  if (Cumulative) {
    // A cumulative density runs over the bins' areas, so that it ends at 1.
    if (Density) {
      for (std::size_t i = 0; i < heights.size(); ++i) {
        heights[i] *= bins.Edges[i + 1] - bins.Edges[i];
      }
    }
    heights = CumulativeOf(std::move(heights));
  }
  edges_ = std::move(bins.Edges);
  heights_ = std::move(heights);
  key_ = now;
  ++generation_;
}

// The index is not checked here; after Refresh the whole chain has the same number of bins, so one
// valid index fits every level.
double SampleHistogramSeries::TopAt(std::size_t index) const {
  const double below = StackOn ? StackOn->TopAt(index) : 0;
  return below + heights_[index];
}

SampleHistogramSeries::Bars SampleHistogramSeries::GetBars() const {
  Refresh(0);
  Bars bars{.Edges = edges_};
  bars.Tops.resize(heights_.size());
  bars.Bottoms.resize(heights_.size());
  for (std::size_t i = 0; i < heights_.size(); ++i) {
    bars.Tops[i] = TopAt(i);
    // A zero height makes the bottom exactly equal to the top, which is what Render's skip
    // compares.
    bars.Bottoms[i] = bars.Tops[i] - heights_[i];
  }
  return bars;
}

void SampleHistogramSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                                   const Range& yrange, const tickmark::Style& defaults) const {
  const Bars bars = GetBars();
  const tickmark::Style style = internal::WithTranslucentFill(Style.InheritFrom(defaults));
  for (std::size_t i = 0; i < bars.Tops.size(); ++i) {
    if (bars.Tops[i] == bars.Bottoms[i]) continue;
    // Pixel rows grow downwards, so heights are subtracted from the canvas bottom.
    Draw::Box(r,
              Box{.Top = canvasBox.Bottom - yrange.Translate(bars.Tops[i]),
                  .Left = canvasBox.Left + xrange.Translate(bars.Edges[i]),
                  .Right = canvasBox.Left + xrange.Translate(bars.Edges[i + 1]),
                  .Bottom = canvasBox.Bottom - yrange.Translate(bars.Bottoms[i])},
              style);
  }
}

std::optional<Error> SampleHistogramSeries::Validate() const {
  // Under StackOn, having no samples is accepted: the edges come from below and the heights are
  // all 0.
  if (Samples.empty() && !StackOn) return Error("histogram series must have samples");
  try {
    Refresh(0);
  } catch (const Error& e) {
    return e;
  }
  return std::nullopt;
}

int SampleHistogramSeries::Len() const {
  Refresh(0);
  return static_cast<int>(edges_.size());
}

std::tuple<double, double, double> SampleHistogramSeries::GetBoundedValues(int index) const {
  Refresh(0);
  if (index < 0 || static_cast<std::size_t>(index) >= edges_.size()) return {0, 0, 0};
  const auto i = static_cast<std::size_t>(index);
  // With 4 bins, edge 4 falls back to bar 3. Refresh leaves at least one bin, so the subtraction
  // cannot wrap.
  const std::size_t bar = i < heights_.size() ? i : heights_.size() - 1;
  const double top = TopAt(bar);
  return {edges_[i], top, top - heights_[bar]};
}

}  // namespace tickmark
