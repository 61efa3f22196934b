/*
 * Passes the lengths of a chart's lists to CheckListLength, each with a label that tells which
 * list is meant. There is one overload per chart type, and the axis lists go through a shared
 * helper.
 */
#include "tickmark/record_limits.hpp"

#include "tickmark/annotation_series.hpp"
#include "tickmark/bar_chart.hpp"
#include "tickmark/chart.hpp"
#include "tickmark/input_limits.hpp"
#include "tickmark/pie_chart.hpp"

namespace tickmark::detail {
namespace {

// A template, so it takes any axis type whose Ticks and GridLines have a size().
template <class Axis>
void checkAxis(const Axis& a, const char* ticks, const char* gridLines) {
  CheckListLength(a.Ticks.size(), ticks);
  CheckListLength(a.GridLines.size(), gridLines);
}

}  // namespace

void CheckRecordLimits(const Chart& c) {
  checkAxis(c.XAxis, "x axis ticks", "x axis grid lines");
  checkAxis(c.YAxis, "y axis ticks", "y axis grid lines");
  checkAxis(c.YAxisSecondary, "secondary y axis ticks", "secondary y axis grid lines");
  CheckListLength(c.Series.size(), "series");
  for (const auto& s : c.Series) {
    // The cast gives null for other kinds of series, and for a null entry, so those are passed
    // over.
    if (const auto* notes = dynamic_cast<const AnnotationSeries*>(s.get())) {
      CheckListLength(notes->Annotations.size(), "annotations");
    }
  }
}

void CheckRecordLimits(const BarChart& c) {
  checkAxis(c.YAxis, "y axis ticks", "y axis grid lines");
}

void CheckRecordLimits(const PieChart& c) {
  CheckListLength(c.Values.size(), "pie chart values");
}

}  // namespace tickmark::detail
