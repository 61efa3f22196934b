/*
 * Turns points and their error distances into bar ends, both for a chart's ranges and for drawing.
 * ErrorsAt picks the four distances of a point; GetValues turns them into data points and Render
 * into strokes, so ranges and bars rest on the same numbers. Points cuts the value lists to the
 * shorter one, which keeps reads within both even when Validate was not called. Results are
 * computed from the public fields at each call, with nothing cached.
 */
#include "tickmark/series/error_bar_series.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "absl/strings/str_format.h"
#include "tickmark/series/draw.hpp"
#include "tickmark/series/internal/stroke_line.hpp"

namespace tickmark {
namespace {

// The default cap length in pixels.
constexpr int kCapWidth = 8;

// The error at i of the list that applies: the one-sided list when given, else the symmetric one.
double ErrorAt(const std::vector<double>& sided, const std::vector<double>& symmetric,
               std::size_t i) {
  // An empty list counts as not given, but a list of zeros does override: with symmetric {1, 2}
  // and sided {5, 0}, point 1 gets 0, not 2.
  const std::vector<double>& list = !sided.empty() ? sided : symmetric;
  return i < list.size() ? list[i] : 0;
}

}  // namespace

std::size_t ErrorBarSeries::Points() const {
  return std::min(XValues.size(), YValues.size());
}

ErrorBarSeries::Errors ErrorBarSeries::ErrorsAt(std::size_t i) const {
  return {.Low = ErrorAt(YErrorsLow, YErrors, i),
          .High = ErrorAt(YErrorsHigh, YErrors, i),
          .Left = ErrorAt(XErrorsLow, XErrors, i),
          .Right = ErrorAt(XErrorsHigh, XErrors, i)};
}

std::optional<Error> ErrorBarSeries::Validate() const {
  if (XValues.empty()) return Error("error bar series must have xvalues set");
  if (YValues.size() != XValues.size()) {
    return Error("error bar series needs as many y values as x values");
  }
  if (CapWidth < 0) return Error("cap width must not be negative");
  // Pairs each list with its field name, so one loop checks them all and the message can name the
  // field.
  const std::array<std::pair<const char*, const std::vector<double>*>, 6> lists{{
      {"YErrors", &YErrors},
      {"XErrors", &XErrors},
      {"YErrorsLow", &YErrorsLow},
      {"YErrorsHigh", &YErrorsHigh},
      {"XErrorsLow", &XErrorsLow},
      {"XErrorsHigh", &XErrorsHigh},
  }};
  for (const auto& [name, list] : lists) {
    if (list->empty()) continue;
    if (list->size() != XValues.size()) {
      return Error(absl::StrFormat("error bar list %s has %d values for %d points", name,
                                   list->size(), XValues.size()));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      // NaN and infinity fail isfinite, -1 fails the comparison; 0 passes and means no error at
      // that point.
      if (!(std::isfinite((*list)[i]) && (*list)[i] >= 0)) {
        return Error(
            absl::StrFormat("error bar %s[%d] must be a finite, non-negative number", name, i));
      }
    }
  }
  return std::nullopt;
}

int ErrorBarSeries::Len() const {
  const std::size_t n = Points();
  // Limits the points so that four times their count still fits an int: with 32 bits, 536870911
  // points give 2147483644.
  const std::size_t limit = std::numeric_limits<int>::max() / 4;
  return static_cast<int>(std::min(n, limit) * 4);
}

std::pair<double, double> ErrorBarSeries::GetValues(int index) const {
  if (index < 0 || index >= Len()) return {0, 0};
  // Index 6 belongs to point 6 / 4 = 1, and 6 % 4 = 2 makes it the left end.
  const auto i = static_cast<std::size_t>(index) / 4;
  const double x = XValues[i];
  const double y = YValues[i];
  const Errors e = ErrorsAt(i);
  switch (index % 4) {
    case 0:
      return {x, y - e.Low};
    case 1:
      return {x, y + e.High};
    case 2:
      return {x - e.Left, y};
    default:
      return {x + e.Right, y};
  }
}

void ErrorBarSeries::Render(Renderer& r, const Box& canvasBox, const Range& xrange,
                            const Range& yrange, const tickmark::Style& defaults) const {
  const tickmark::Style style = Style.InheritFrom(defaults);
  const std::size_t n = static_cast<std::size_t>(Len()) / 4;
  // Half a cap, as it reaches this far to each side of the bar. The division is on integers: 8
  // gives 4, 7 gives 3, and 1 gives 0, which draws no caps.
  const internal::Pixels cap{NoCaps ? 0 : (CapWidth != 0 ? CapWidth : kCapWidth) / 2};
  const auto px = [&](double x) { return internal::Pixels(canvasBox.Left) + xrange.Translate(x); };
  // Pixel y grows downwards, so the translated value is subtracted from the bottom edge.
  const auto py = [&](double y) {
    return internal::Pixels(canvasBox.Bottom) - yrange.Translate(y);
  };
  if (style.ShouldDrawStroke()) {
    style.GetStrokeOptions().WriteToRenderer(r);
    for (std::size_t i = 0; i < n; ++i) {
      const Errors e = ErrorsAt(i);
      const internal::Pixels x = px(XValues[i]);
      const internal::Pixels y = py(YValues[i]);
      // With just one side at zero the line starts at the point itself, and both caps are still
      // drawn, one of them through the point.
      if (e.Low != 0 || e.High != 0) {
        const internal::Pixels y0 = py(YValues[i] - e.Low);
        const internal::Pixels y1 = py(YValues[i] + e.High);
        internal::StrokeLine(r, x, y0, x, y1);
        if (cap > 0) {
          internal::StrokeLine(r, x - cap, y0, x + cap, y0);
          internal::StrokeLine(r, x - cap, y1, x + cap, y1);
        }
      }
      if (e.Left != 0 || e.Right != 0) {
        const internal::Pixels x0 = px(XValues[i] - e.Left);
        const internal::Pixels x1 = px(XValues[i] + e.Right);
        internal::StrokeLine(r, x0, y, x1, y);
        if (cap > 0) {
          internal::StrokeLine(r, x0, y - cap, x0, y + cap);
          internal::StrokeLine(r, x1, y - cap, x1, y + cap);
        }
      }
    }
    r.ResetStyle();
  }
  // Dots come after the bars so that they lie on top of them.
  if (style.ShouldDrawDot()) {
    style.GetDotOptions().WriteToRenderer(r);
    for (std::size_t i = 0; i < n; ++i) {
      r.Circle(style.GetDotWidth(), px(XValues[i]).ToInt(), py(YValues[i]).ToInt());
      r.FillStroke();
    }
    r.ResetStyle();
  }
}

}  // namespace tickmark
