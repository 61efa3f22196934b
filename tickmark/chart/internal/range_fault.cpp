/*
 * Finds which series, and which of its values, made an axis range fail, and attaches that to the
 * error. WithRangeFault asks LocateRangeFault, which walks the series in chart order twice, so a
 * NaN in the third series is named ahead of a failing Validate in the first. Both passes skip null
 * entries and series that TakesPart turns away.
 */
#include "tickmark/chart/internal/range_fault.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::internal {
namespace {

bool Bad(double v) {
  return !std::isfinite(v);
}

bool TakesPart(const Series& s, RangeAxis axis) {
  if (!IsVisible(s)) return false;
  switch (axis) {
    case RangeAxis::X:
      return true;
    case RangeAxis::Y:
      return s.GetYAxis() == YAxisPrimary;
    case RangeAxis::YSecondary:
      return s.GetYAxis() == YAxisSecondary;
  }
  return false;
}

// The index of s's first value that is bad on axis, or -1.
int FirstBadValue(const Series& s, RangeAxis axis) {
  const bool x = axis == RangeAxis::X;
  // Tested before ValuesProvider, so a series offering both interfaces has both its bounds
  // checked. A series offering neither gives -1 and can be named only by its Validate.
  if (const auto* bvp = dynamic_cast<const BoundedValuesProvider*>(&s)) {
    const int n = bvp->Len();
    for (int i = 0; i < n; ++i) {
      const auto [vx, vy1, vy2] = bvp->GetBoundedValues(i);
      if (x ? Bad(vx) : Bad(vy1) || Bad(vy2)) return i;
    }
  } else if (const auto* vp = dynamic_cast<const ValuesProvider*>(&s)) {
    const int n = vp->Len();
    for (int i = 0; i < n; ++i) {
      const auto [vx, vy] = vp->GetValues(i);
      if (Bad(x ? vx : vy)) return i;
    }
  }
  return -1;
}

}  // namespace

ErrorLocation LocationOf(const Series& s, std::size_t index, int valueIndex) {
  const std::optional<Error> invalid = s.Validate();
  return {.SeriesName = s.GetName(),
          .SeriesIndex = static_cast<int>(index),
          .ValueIndex = valueIndex,
          .SeriesError = invalid ? invalid->what() : "",
          .PanelIndex = -1};
}

std::optional<ErrorLocation> LocateRangeFault(const LineChartSettings& c, RangeAxis axis) {
  for (std::size_t i = 0; i < c.Series.size(); ++i) {
    const Series* s = c.Series[i].get();
    if (s == nullptr || !TakesPart(*s, axis)) continue;
    // i counts null and hidden entries too, so it indexes the chart's own list.
    if (const int bad = FirstBadValue(*s, axis); bad >= 0) return LocationOf(*s, i, bad);
  }
  for (std::size_t i = 0; i < c.Series.size(); ++i) {
    const Series* s = c.Series[i].get();
    if (s == nullptr || !TakesPart(*s, axis)) continue;
    if (s->Validate()) return LocationOf(*s, i, -1);
  }
  return std::nullopt;
}

Error WithRangeFault(const LineChartSettings& c, RangeAxis axis, const Error& err) {
  if (std::optional<ErrorLocation> where = LocateRangeFault(c, axis)) {
    // The new error keeps only err's message, with the location found here.
    return Error(err.what(), std::move(*where));
  }
  return err;
}

}  // namespace tickmark::internal
