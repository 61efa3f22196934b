/*
 * Refuses chart records whose lists are too long by handing each list's length, with the words for
 * the message, to CheckListLength. The checks run in a fixed order, axes before series, so the
 * first list past the limit is the one reported.
 */
#include "tickmark/chart/internal/record_limits.hpp"

#include "tickmark/backend/internal/input_limits.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/series/annotation_series.hpp"

namespace tickmark::internal {
namespace {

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
    // The cast gives null for an empty entry as well as for other kinds of series. The limit holds
    // for each annotation series alone, not for their sum.
    if (const auto* notes = dynamic_cast<const AnnotationSeries*>(s.get())) {
      CheckListLength(notes->Annotations.size(), "annotations");
    }
  }
}

void CheckRecordLimits(const BarChart& c) {
  checkAxis(c.YAxis, "y axis ticks", "y axis grid lines");
  CheckListLength(c.Series.size(), "bar series");
}

void CheckRecordLimits(const PieChart& c) {
  CheckListLength(c.Values.size(), "pie chart values");
}

}  // namespace tickmark::internal
