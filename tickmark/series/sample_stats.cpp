#include "tickmark/series/sample_stats.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "absl/strings/str_format.h"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark {
namespace {

struct Extent {
  double Min = 0;
  double Max = 0;
};

// The smallest and largest samples (0 and 0 for none), refusing any that is not finite.
Extent FiniteExtent(std::span<const double> samples) {
  if (samples.empty()) return {};
  double lo = samples[0];
  double hi = samples[0];
  bool finite = true;
  for (const double v : samples) {
    // v - v is NaN exactly for NaN and the infinities; one test per sample keeps the loop tight.
    finite &= (v - v == 0);
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  if (!finite) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (!std::isfinite(samples[i])) {
        throw Error(absl::StrFormat("sample %d is not a finite number", i));
      }
    }
  }
  return {lo, hi};
}

// Linear interpolation from a to b at t, exact at both ends (from b's side for t >= 0.5).
double Lerp(double a, double b, double t) {
  const double d = b - a;
  return t >= 0.5 ? b - d * (1 - t) : a + d * t;
}

// The samples at ranks (positions in sorted order, ascending, each below the sample count), in
// the order of ranks: copied and partly sorted.
template <std::size_t N>
std::array<double, N> RanksBySelection(std::span<const double> samples,
                                       const std::array<std::size_t, N>& ranks) {
  std::vector<double> work(samples.begin(), samples.end());
  std::array<double, N> out{};
  auto from = work.begin();
  for (std::size_t k = 0; k < N; ++k) {
    const auto at = work.begin() + static_cast<std::ptrdiff_t>(ranks[k]);
    std::nth_element(from, at, work.end());
    out[k] = *at;
    from = at;
  }
  return out;
}

// Fewer samples than this are ranked by selection on a copy; more by buckets first.
constexpr std::size_t kBucketedRanking = std::size_t{1} << 16;
constexpr std::size_t kRankBuckets = 4096;

// RanksBySelection without copying every sample: one pass counts the samples into equal buckets
// over e (the bucket of a sample never decreases as the sample grows, so the buckets hold ranges
// of ranks), a second copies only the samples of the buckets that hold the ranks, which are then
// selected among. Exact for any samples; at worst (one bucket holding nearly all) as costly as the
// copy.
template <std::size_t N>
std::array<double, N> RanksByBuckets(std::span<const double> samples,
                                     const std::array<std::size_t, N>& ranks, const Extent& e) {
  const double scale = static_cast<double>(kRankBuckets) / (e.Max - e.Min);
  const auto bucket = [&](double v) {
    const auto b = static_cast<std::size_t>((v - e.Min) * scale);
    return std::min(b, kRankBuckets - 1);
  };
  std::vector<std::size_t> first(kRankBuckets + 1, 0);  // counts, then each bucket's first rank
  for (const double v : samples)
    ++first[bucket(v) + 1];
  for (std::size_t b = 1; b <= kRankBuckets; ++b)
    first[b] += first[b - 1];
  std::array<std::size_t, N> holder{};
  for (std::size_t k = 0; k < N; ++k) {
    holder[k] = static_cast<std::size_t>(std::upper_bound(first.begin(), first.end(), ranks[k]) -
                                         first.begin()) -
                1;
  }
  std::vector<bool> wanted(kRankBuckets, false);
  for (const std::size_t b : holder)
    wanted[b] = true;
  // The wanted buckets' samples, bucket by bucket, each at its rank less the ranks before it.
  std::vector<std::size_t> start(kRankBuckets + 1, 0);
  for (std::size_t b = 0; b < kRankBuckets; ++b)
    start[b + 1] = start[b] + (wanted[b] ? first[b + 1] - first[b] : 0);
  std::vector<double> picked(start[kRankBuckets]);
  std::vector<std::size_t> fill(start.begin(), start.end() - 1);
  for (const double v : samples) {
    const std::size_t b = bucket(v);
    if (wanted[b]) picked[fill[b]++] = v;
  }
  std::array<double, N> out{};
  for (std::size_t k = 0; k < N; ++k) {
    const std::size_t b = holder[k];
    const auto begin = picked.begin() + static_cast<std::ptrdiff_t>(start[b]);
    const auto end = picked.begin() + static_cast<std::ptrdiff_t>(start[b + 1]);
    const auto at = begin + static_cast<std::ptrdiff_t>(ranks[k] - first[b]);
    std::nth_element(begin, at, end);
    out[k] = *at;
  }
  return out;
}

// The percentiles qs (ascending, each in [0, 100]) of samples, which span e (FiniteExtent), with
// numpy's default linear interpolation between the two samples around each rank.
template <std::size_t N>
std::array<double, N> PercentilesOf(std::span<const double> samples,
                                    const std::array<double, N>& qs, const Extent& e) {
  const std::size_t n = samples.size();
  std::array<std::size_t, 2 * N> ranks{};
  std::array<double, N> fraction{};
  for (std::size_t k = 0; k < N; ++k) {
    const double rank = static_cast<double>(n - 1) * (qs[k] / 100);
    const auto below = std::min(static_cast<std::size_t>(rank), n - 1);
    ranks[2 * k] = below;
    ranks[2 * k + 1] = std::min(below + 1, n - 1);
    fraction[k] = rank - static_cast<double>(below);
  }
  // Buckets need a finite, non-zero span to divide.
  const double span = e.Max - e.Min;
  const std::array<double, 2 * N> at = n < kBucketedRanking || !(std::isfinite(span) && span > 0)
                                           ? RanksBySelection(samples, ranks)
                                           : RanksByBuckets(samples, ranks, e);
  std::array<double, N> out{};
  for (std::size_t k = 0; k < N; ++k) {
    out[k] =
        ranks[2 * k] == ranks[2 * k + 1] ? at[2 * k] : Lerp(at[2 * k], at[2 * k + 1], fraction[k]);
  }
  return out;
}

// numpy-compatible equal edges: first + i × step, the last one exactly last.
std::vector<double> EqualEdges(double first, double last, std::int64_t count) {
  std::vector<double> edges(static_cast<std::size_t>(count) + 1);
  const double step = (last - first) / static_cast<double>(count);
  for (std::size_t i = 0; i < edges.size(); ++i)
    edges[i] = static_cast<double>(i) * step + first;
  edges.back() = last;
  return edges;
}

void CheckBinCount(double count) {
  if (!(count <= static_cast<double>(kMaxHistogramBins))) {
    throw Error(
        absl::StrFormat("histogram of %.0f bins, the limit is %d", count, kMaxHistogramBins));
  }
}

// The automatic bin count of samples spanning e.
std::int64_t AutoBinCount(std::span<const double> samples, const Extent& e) {
  const double n = static_cast<double>(samples.size());
  const double range = e.Max - e.Min;
  const double sturges = range / (std::log2(n) + 1.0);
  const auto [q1, q3] = PercentilesOf(samples, std::array<double, 2>{25, 75}, e);
  const double fd = 2.0 * (q3 - q1) * std::pow(n, -1.0 / 3.0);
  const double width = fd != 0 ? std::min(fd, sturges) : sturges;
  if (width == 0) return 1;
  const double count = std::ceil(range / width);
  CheckBinCount(count);
  return std::max<std::int64_t>(util::TruncInt64(count), 1);
}

// Counts samples into equal bins over edges, placing each by arithmetic and then correcting
// against the edges themselves so that a sample on an edge lands where a search would put it.
void CountEqual(std::span<const double> samples, const std::vector<double>& edges,
                std::vector<double>& counts) {
  const auto bins = static_cast<std::int64_t>(counts.size());
  const double first = edges.front();
  const double last = edges.back();
  const double denom = last - first;
  const double bins_d = static_cast<double>(bins);
  for (const double v : samples) {
    if (!(v >= first && v <= last)) continue;
    std::int64_t i = util::TruncInt64((v - first) / denom * bins_d);
    if (i >= bins) i = bins - 1;
    const auto at = [&](std::int64_t k) { return edges[static_cast<std::size_t>(k)]; };
    if (v < at(i)) --i;
    if (i != bins - 1 && v >= at(i + 1)) ++i;
    counts[static_cast<std::size_t>(i)] += 1;
  }
}

// Counts samples into bins of arbitrary increasing edges by binary search.
void CountSearch(std::span<const double> samples, const std::vector<double>& edges,
                 std::vector<double>& counts) {
  const double first = edges.front();
  const double last = edges.back();
  for (const double v : samples) {
    if (!(v >= first && v <= last)) continue;
    const auto above = std::upper_bound(edges.begin(), edges.end(), v);
    auto i = static_cast<std::size_t>(above - edges.begin()) - 1;
    if (i == counts.size()) --i;  // the last edge belongs to the last bin
    counts[i] += 1;
  }
}

void CheckEdges(const std::vector<double>& edges) {
  if (edges.size() < 2) throw Error("histogram needs at least two bin edges");
  CheckBinCount(static_cast<double>(edges.size() - 1));
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (!std::isfinite(edges[i]) || (i > 0 && !(edges[i] > edges[i - 1]))) {
      throw Error(absl::StrFormat(
          "histogram bin edges must be finite and strictly increasing (edge %d)", i));
    }
  }
}

}  // namespace

Bins BinSamples(std::span<const double> samples, const BinRule& rule) {
  if (rule.Count < 0) throw Error("histogram bin count must not be negative");
  if (rule.Edges.empty() && rule.Width != 0 && !(std::isfinite(rule.Width) && rule.Width > 0)) {
    throw Error("histogram bin width must be a finite, positive number");
  }
  if (!rule.Edges.empty()) CheckEdges(rule.Edges);
  const Extent e = FiniteExtent(samples);
  Bins bins;
  if (!rule.Edges.empty()) {
    bins.Edges = rule.Edges;
    bins.Counts.assign(bins.Edges.size() - 1, 0);
    CountSearch(samples, bins.Edges, bins.Counts);
    return bins;
  }
  double first = samples.empty() ? 0 : e.Min;
  double last = samples.empty() ? 1 : e.Max;
  if (first == last) {
    first -= 0.5;
    last += 0.5;
  }
  if (rule.Width != 0) {
    const double count = std::max(std::ceil((last - first) / rule.Width), 1.0);
    CheckBinCount(count);
    bins.Edges.resize(static_cast<std::size_t>(count) + 1);
    for (std::size_t i = 0; i < bins.Edges.size(); ++i) {
      bins.Edges[i] = static_cast<double>(i) * rule.Width + first;
    }
    bins.Counts.assign(bins.Edges.size() - 1, 0);
    CountSearch(samples, bins.Edges, bins.Counts);
    return bins;
  }
  std::int64_t count = rule.Count;
  if (count == 0) count = samples.empty() ? 1 : AutoBinCount(samples, e);
  CheckBinCount(static_cast<double>(count));
  bins.Edges = EqualEdges(first, last, count);
  bins.Counts.assign(static_cast<std::size_t>(count), 0);
  CountEqual(samples, bins.Edges, bins.Counts);
  return bins;
}

std::vector<double> DensityOf(const Bins& bins) {
  double total = 0;
  for (const double c : bins.Counts)
    total += c;
  std::vector<double> out(bins.Counts.size(), 0);
  if (total == 0) return out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = bins.Counts[i] / (bins.Edges[i + 1] - bins.Edges[i]) / total;
  }
  return out;
}

std::vector<double> CumulativeOf(std::vector<double> values) {
  double sum = 0;
  for (double& v : values) {
    sum += v;
    v = sum;
  }
  return values;
}

double Percentile(std::span<const double> samples, double q) {
  if (samples.empty()) throw Error("percentile of no samples");
  if (!(q >= 0 && q <= 100)) throw Error("percentile must be between 0 and 100");
  return PercentilesOf(samples, std::array<double, 1>{q}, FiniteExtent(samples))[0];
}

BoxStats BoxPlotStats(std::span<const double> samples, const WhiskerRule& rule) {
  const double reach = rule.Reach == 0 ? 1.5 : rule.Reach;
  if (!(std::isfinite(reach) && reach > 0)) {
    throw Error("whisker reach must be a finite, positive number");
  }
  const Extent e = FiniteExtent(samples);
  BoxStats s;
  s.Count = static_cast<std::int64_t>(samples.size());
  if (samples.empty()) {
    const double nan = std::nan("");
    s.Q1 = s.Median = s.Q3 = s.Mean = nan;
    s.WhiskerLow = s.WhiskerHigh = s.NotchLow = s.NotchHigh = nan;
    return s;
  }
  const auto [q1, median, q3] = PercentilesOf(samples, std::array<double, 3>{25, 50, 75}, e);
  s.Q1 = q1;
  s.Median = median;
  s.Q3 = q3;
  const double iqr = q3 - q1;
  const double notch = 1.57 * iqr / std::sqrt(static_cast<double>(s.Count));
  s.NotchLow = median - notch;
  s.NotchHigh = median + notch;
  double sum = 0;
  for (const double v : samples)
    sum += v;
  s.Mean = sum / static_cast<double>(s.Count);
  if (rule.ToExtremes) {
    s.WhiskerLow = e.Min;
    s.WhiskerHigh = e.Max;
    return s;
  }
  const double lowLimit = q1 - reach * iqr;
  const double highLimit = q3 + reach * iqr;
  // The furthest samples within reach, never inside the box.
  double low = q1;
  double high = q3;
  for (const double v : samples) {
    if (v >= lowLimit && v < low) low = v;
    if (v <= highLimit && v > high) high = v;
  }
  s.WhiskerLow = low;
  s.WhiskerHigh = high;
  for (const double v : samples) {
    if (v < low || v > high) s.Outliers.push_back(v);
  }
  return s;
}

}  // namespace tickmark
