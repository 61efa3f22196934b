#pragma once
// Summaries of raw samples for histograms and box plots: bin edges and counts, percentiles and
// the five-number summary with whiskers, outliers and notches.
//
//   const tickmark::Bins bins = tickmark::BinSamples(samples, {});  // the automatic rule
//   const double median = tickmark::Percentile(samples, 50);
//   const tickmark::BoxStats box = tickmark::BoxPlotStats(samples, {});
//
// Bins follow the rules most numeric libraries share: equal bins span the smallest to the largest
// sample (half a unit either side when they are equal); each bin holds the samples from its left
// edge up to, not including, its right edge, except the last, which holds its right edge too.
// The automatic rule picks the narrower of the Freedman–Diaconis width (2 IQR / n^(1/3)) and
// Sturges' width (range / (log2 n + 1)), Sturges' alone when the IQR is 0, and makes
// ceil(range / width) equal bins. Percentiles interpolate linearly between the two nearest order
// statistics (rank q / 100 × (n - 1)).
//
// Every sample must be finite: a NaN or an infinity is an Error naming its index, not skipped, so
// that a summary never silently describes fewer samples than it was given.

#include <cstdint>
#include <span>
#include <vector>

namespace tickmark {

// The most bins a histogram may have: more cannot be told apart on any image this library makes,
// and an automatic rule over heavy-tailed data could otherwise ask for billions.
inline constexpr std::int64_t kMaxHistogramBins = 100000;

// How samples are divided into bins. Edges win over Width, Width over Count; all unset picks the
// automatic rule.
struct BinRule {
  // Equal bins over the samples' range; 0 means unset.
  int Count = 0;
  // Bins this wide, the first starting at the smallest sample, as many as reach the largest (the
  // last edge may lie beyond it); 0 means unset.
  double Width = 0;
  // Explicit edges, strictly increasing; samples outside them are not counted.
  std::vector<double> Edges{};
};

// Bin edges (one more than bins) and the number of samples in each bin.
struct Bins {
  // The bin edges, increasing.
  std::vector<double> Edges{};
  // The samples in each bin (or their density).
  std::vector<double> Counts{};
};

// The bins of samples under rule. Empty samples give the rule's bins over [0, 1] (one bin for the
// automatic rule), all empty. Throws Error:
//   "sample <i> is not a finite number";
//   "histogram bin count must not be negative", "histogram bin width must be a finite, positive
//   number" (a negative, NaN or infinite Width);
//   "histogram bin edges must be finite and strictly increasing (edge <i>)" (also for fewer than
//   two edges: "histogram needs at least two bin edges");
//   "histogram of <n> bins, the limit is 100000".
[[nodiscard]] Bins BinSamples(std::span<const double> samples, const BinRule& rule);

// Each count divided by the total count and its bin's width, so that the bars' areas sum to 1;
// all zeros when no sample was counted.
[[nodiscard]] std::vector<double> DensityOf(const Bins& bins);

// The running sums of values.
[[nodiscard]] std::vector<double> CumulativeOf(std::vector<double> values);

// The q-th percentile (q in [0, 100]) of samples, interpolated linearly. Throws Error for an empty
// span ("percentile of no samples"), a q outside [0, 100] or NaN ("percentile must be between 0
// and 100") and samples that are not finite ("sample <i> is not a finite number").
[[nodiscard]] double Percentile(std::span<const double> samples, double q);

// How a box plot's whiskers reach out.
struct WhiskerRule {
  // The whiskers end at the furthest samples within Reach × IQR of the quartiles; 0 means 1.5.
  double Reach = 0;
  // The whiskers end at the smallest and largest samples instead (no outliers).
  bool ToExtremes = false;
};

// The summary a box plot draws. With Count 0 every value is NaN and Outliers is empty.
struct BoxStats {
  // The number of finite samples.
  std::int64_t Count = 0;
  double Q1 = 0;      // 25th percentile
  double Median = 0;  // 50th percentile
  double Q3 = 0;      // 75th percentile
  // The mean of the finite samples.
  double Mean = 0;
  double WhiskerLow = 0;   // the smallest sample at or above Q1 - reach × IQR (Q1 when none)
  double WhiskerHigh = 0;  // the largest sample at or below Q3 + reach × IQR (Q3 when none)
  double NotchLow = 0;     // Median - 1.57 IQR / sqrt(Count): a rough 95% interval of the median
  double NotchHigh = 0;    // Median + 1.57 IQR / sqrt(Count)
  std::vector<double> Outliers{};  // the samples beyond the whiskers, in their given order
};

// The box plot summary of samples. Throws Error for samples that are not finite ("sample <i> is
// not a finite number") and a negative or non-finite reach ("whisker reach must be a finite,
// positive number").
[[nodiscard]] BoxStats BoxPlotStats(std::span<const double> samples, const WhiskerRule& rule);

}  // namespace tickmark
