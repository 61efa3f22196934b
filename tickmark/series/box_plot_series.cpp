/*
 * Summarises each category's samples and draws the results as boxes with whiskers, caps and
 * outlier dots. The point and summary accessors, Validate and Render go through Refresh, which
 * refills the mutable stats_ and extents_ when key_ no longer matches, so they may be called in
 * any order. stats_ has one entry per category, its index being the position, while extents_
 * leaves out the empty ones. Render works in (along, across) pixels, which BoxFrame turns into x
 * and y, so one drawing path serves both orientations.
 */
#include "tickmark/series/box_plot_series.hpp"

#include <algorithm>
#include <cmath>

#include "absl/strings/str_format.h"
#include "tickmark/core/internal/pixels.hpp"
#include "tickmark/series/internal/series_fill.hpp"
#include "tickmark/series/internal/stroke_line.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark {
namespace {

using internal::Pixels;

// The default outlier dot width in pixels.
constexpr double kOutlierDotWidth = 3;
// Half the diagonal of the mean's diamond in pixels, at stroke width 1.
constexpr int kMeanHalfSize = 4;

// Maps (category position, value) to pixels for either orientation.
struct BoxFrame {
  const Box& canvas;
  const Range& xrange;
  const Range& yrange;
  bool horizontal;

  // The pixel of a value along the value axis.
  [[nodiscard]] std::int64_t Along(double v) const {
    // Rows grow down, hence the subtraction from Bottom: with Bottom 100 and 10 pixels per unit,
    // value 4 lands on row 60.
    return horizontal ? canvas.Left + xrange.Translate(v) : canvas.Bottom - yrange.Translate(v);
  }
  // The pixel of a position across, on the category axis.
  [[nodiscard]] std::int64_t Across(double p) const {
    return horizontal ? canvas.Bottom - yrange.Translate(p) : canvas.Left + xrange.Translate(p);
  }
  // The image point of (along, across) pixels.
  void MoveTo(Renderer& r, std::int64_t along, std::int64_t across) const {
    const int x = Pixels{horizontal ? along : across}.ToInt();
    const int y = Pixels{horizontal ? across : along}.ToInt();
    r.MoveTo(x, y);
  }
  void LineTo(Renderer& r, std::int64_t along, std::int64_t across) const {
    const int x = Pixels{horizontal ? along : across}.ToInt();
    const int y = Pixels{horizontal ? across : along}.ToInt();
    r.LineTo(x, y);
  }
  // A segment at constant across from along a to b, or at constant along.
  void Segment(Renderer& r, std::int64_t along0, std::int64_t across0, std::int64_t along1,
               std::int64_t across1) const {
    MoveTo(r, along0, across0);
    LineTo(r, along1, across1);
    r.Stroke();
  }
};

// The box outline from q1 to q3 between across pixels a0 and a1, notched at the median when the
// notch values are given: the sides step in by a quarter of the width at the notch.
void BoxPath(Renderer& r, const BoxFrame& f, const BoxStats& s, std::int64_t a0, std::int64_t a1,
             bool notched) {
  // Only the path is traced here; Render writes the style before and calls FillStroke after.
  const std::int64_t q1 = f.Along(s.Q1);
  const std::int64_t q3 = f.Along(s.Q3);
  if (!notched) {
    f.MoveTo(r, q1, a0);
    f.LineTo(r, q3, a0);
    f.LineTo(r, q3, a1);
    f.LineTo(r, q1, a1);
    r.Close();
    return;
  }
  // The sign follows a1 - a0, so both notch points move inwards whichever side comes first: 25 and
  // 75 give 12 and the points 37 and 63, while 75 and 25 give -12 and the points 63 and 37.
  const std::int64_t inset = (a1 - a0) / 4;
  // The notch stays inside the box, as it may reach past the quartiles for few samples.
  const auto inside = [&](double v) {
    // std::clamp requires that its lower bound does not exceed the upper one.
    const double lo = std::min(s.Q1, s.Q3);
    const double hi = std::max(s.Q1, s.Q3);
    return f.Along(std::clamp(v, lo, hi));
  };
  const std::int64_t n0 = inside(s.NotchLow);
  const std::int64_t n1 = inside(s.NotchHigh);
  const std::int64_t m = f.Along(s.Median);
  f.MoveTo(r, q1, a0);
  f.LineTo(r, n0, a0);
  f.LineTo(r, m, a0 + inset);
  f.LineTo(r, n1, a0);
  f.LineTo(r, q3, a0);
  f.LineTo(r, q3, a1);
  f.LineTo(r, n1, a1);
  f.LineTo(r, m, a1 - inset);
  f.LineTo(r, n0, a1);
  f.LineTo(r, q1, a1);
  r.Close();
}

}  // namespace

void BoxPlotSeries::Refresh() const {
  // The key holds sample addresses and lengths, so the check costs one pair per category however
  // many samples there are.
  Key now{.Reach = Whiskers.Reach, .ToExtremes = Whiskers.ToExtremes};
  now.Samples.reserve(Categories.size());
  for (const BoxPlotCategory& c : Categories)
    now.Samples.emplace_back(c.Samples.data(), c.Samples.size());
  if (key_ && *key_ == now) return;
  // Cleared before the work: if a summary throws, stats_ and extents_ keep their old contents, and
  // the empty key makes the next read compute again instead of returning them.
  key_.reset();
  std::vector<BoxStats> stats;
  std::vector<std::tuple<std::size_t, double, double>> extents;
  stats.reserve(Categories.size());
  for (std::size_t i = 0; i < Categories.size(); ++i) {
    try {
      stats.push_back(BoxPlotStats(Categories[i].Samples, Whiskers));
    } catch (const Error& e) {
      throw Error(absl::StrFormat("category %d: %s", i, e.what()));
    }
    const BoxStats& s = stats.back();
    // An empty category keeps its stats_ entry, so indexes still match positions, but it has no
    // values to bound.
    if (s.Count == 0) continue;
    double lo = s.WhiskerLow;
    double hi = s.WhiskerHigh;
    for (const double v : s.Outliers) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    extents.emplace_back(i, lo, hi);
  }
  stats_ = std::move(stats);
  extents_ = std::move(extents);
  key_ = std::move(now);
}

const std::vector<BoxStats>& BoxPlotSeries::GetStats() const {
  Refresh();
  return stats_;
}

std::vector<std::string> BoxPlotSeries::Labels() const {
  std::vector<std::string> labels;
  labels.reserve(Categories.size());
  for (const BoxPlotCategory& c : Categories)
    labels.push_back(c.Label);
  return labels;
}

std::optional<Error> BoxPlotSeries::Validate() const {
  if (Categories.empty()) return Error("box plot series must have categories");
  // NaN differs from 0 and fails isfinite, so it is rejected here along with infinities and
  // negative widths.
  if (BoxWidth != 0 && !(std::isfinite(BoxWidth) && BoxWidth > 0)) {
    return Error("box width must be a finite, positive number");
  }
  try {
    Refresh();
  } catch (const Error& e) {
    return e;
  }
  return std::nullopt;
}

int BoxPlotSeries::Len() const {
  Refresh();
  // The cap is the largest even int, so a category's two points are never split.
  return static_cast<int>(std::min<std::size_t>(extents_.size() * 2, 2147483646));
}

std::tuple<double, double, double> BoxPlotSeries::GetBoundedValues(int index) const {
  Refresh();
  if (index < 0 || static_cast<std::size_t>(index) >= extents_.size() * 2) return {0, 0, 0};
  // Consecutive indexes share a category and the parity picks the side: with an empty middle
  // category of three, index 2 reads extents_[1], which is category 2, and gives the side 2 - 0.25
  // = 1.75.
  const auto& [category, lo, hi] = extents_[static_cast<std::size_t>(index) / 2];
  const double half = (BoxWidth != 0 ? BoxWidth : 0.5) / 2;
  const double side = static_cast<double>(category) + (index % 2 == 0 ? -half : half);
  // The value is the x here, so the two points carry lo and hi between them to cover the span.
  if (Horizontal) return {index % 2 == 0 ? lo : hi, side, side};
  return {side, lo, hi};
}

void BoxPlotSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                           const Range& yrange, const tickmark::Style& defaults) const {
  Refresh();
  const tickmark::Style style = internal::WithTranslucentFill(Style.InheritFrom(defaults));
  const BoxFrame f{canvasBox, xrange, yrange, Horizontal};
  const double half = (BoxWidth != 0 ? BoxWidth : 0.5) / 2;
  const double width = style.GetStrokeWidth(1);
  const tickmark::Style strokes = style.GetStrokeOptions();
  tickmark::Style median = strokes;
  median.StrokeWidth = 2 * width;
  const tickmark::Style outliers{.DotColor = style.GetDotColor(style.GetStrokeColor()),
                                 .DotWidth = style.GetDotWidth(kOutlierDotWidth)};
  for (std::size_t i = 0; i < stats_.size(); ++i) {
    const BoxStats& s = stats_[i];
    if (s.Count == 0) continue;
    const double at = static_cast<double>(i);
    const std::int64_t a0 = f.Across(at - half);
    const std::int64_t a1 = f.Across(at + half);
    const std::int64_t mid = f.Across(at);
    // A quarter on each side of mid makes the cap half the box's width: 50 pixels across give 12
    // each way. The abs is needed because a0 exceeds a1 for horizontal boxes on an ascending
    // range.
    const std::int64_t capHalf = std::abs(a1 - a0) / 4;

    strokes.WriteToRenderer(r);
    // Whiskers start at the quartiles, since a line through the box would show beneath a
    // translucent fill.
    f.Segment(r, f.Along(s.Q1), mid, f.Along(s.WhiskerLow), mid);
    f.Segment(r, f.Along(s.Q3), mid, f.Along(s.WhiskerHigh), mid);
    f.Segment(r, f.Along(s.WhiskerLow), mid - capHalf, f.Along(s.WhiskerLow), mid + capHalf);
    f.Segment(r, f.Along(s.WhiskerHigh), mid - capHalf, f.Along(s.WhiskerHigh), mid + capHalf);
    r.ResetStyle();

    style.GetFillAndStrokeOptions().WriteToRenderer(r);
    BoxPath(r, f, s, a0, a1, Notches);
    r.FillStroke();
    r.ResetStyle();

    // The median line shortens to the notch's narrowed width, 37 to 63 for a box from 25 to 75.
    const std::int64_t inset = Notches ? std::abs(a1 - a0) / 4 : 0;
    median.WriteToRenderer(r);
    f.Segment(r, f.Along(s.Median), std::min(a0, a1) + inset, f.Along(s.Median),
              std::max(a0, a1) - inset);
    r.ResetStyle();

    if (Means) {
      const std::int64_t m = f.Along(s.Mean);
      // The diamond grows with the stroke width, cut to whole pixels: 4 at width 1, 5 at width
      // 1.4.
      const auto size = static_cast<std::int64_t>(kMeanHalfSize * width);
      style.GetFillAndStrokeOptions().WriteToRenderer(r);
      f.MoveTo(r, m - size, mid);
      f.LineTo(r, m, mid - size);
      f.LineTo(r, m + size, mid);
      f.LineTo(r, m, mid + size);
      r.Close();
      r.FillStroke();
      r.ResetStyle();
    }

    outliers.GetDotOptions().WriteToRenderer(r);
    for (const double v : s.Outliers) {
      const std::int64_t p = f.Along(v);
      const int x = Pixels{Horizontal ? p : mid}.ToInt();
      const int y = Pixels{Horizontal ? mid : p}.ToInt();
      r.Circle(outliers.DotWidth, x, y);
      r.FillStroke();
    }
    r.ResetStyle();
  }
}

}  // namespace tickmark
