#pragma once
// The vertical axes of a line chart: the primary one on the right edge of the canvas, the
// secondary one on the left edge.
//
//   tickmark::Chart chart{.YAxis = {.Name = "Price", .NameStyle = tickmark::StyleShow(),
//                                   .Style = tickmark::StyleShow()}};
//
// An axis chooses its ticks, measures the room its labels and name need beside the canvas (the
// chart shrinks the canvas to make it), and draws its line, tick marks, labels, name, zero line and
// grid lines. The name is rotated a quarter turn clockwise unless a style says otherwise.

#include <memory>
#include <string>
#include <vector>

#include "tickmark/axis/grid_line.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/axis/tick_options.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// A y axis record. The chart draws it only when Style.Show is true.
struct YAxis {
  std::string Name{};           // axis title beside the labels; empty: none
  tickmark::Style NameStyle{};  // the name is drawn only when its Show is true
  tickmark::Style Style{};      // axis line, ticks and labels
  GridLine Zero = GridLine();   // a horizontal reference line at Zero.Value, when Zero.Style.Show
  YAxisType AxisType = YAxisPrimary;          // primary: right of the canvas; secondary: left
  bool Ascending = false;                     // carried for callers; layout does not consult it
  tickmark::ValueFormatter ValueFormatter{};  // tick labels; empty: FloatValueFormatter
  std::shared_ptr<tickmark::Range> Range{};   // optional caller range (the chart mutates it)
  tickmark::Style TickStyle{};                // ticks and labels, over Style
  std::vector<Tick> Ticks{};                  // caller ticks, used as they are when not empty
  std::vector<GridLine> GridLines{};          // caller grid lines, replacing the generated ones
  tickmark::Style GridMajorStyle{};           // major lines are drawn only when its Show is true
  tickmark::Style GridMinorStyle{};           // minor lines are drawn only when its Show is true
  // Opt-in tick choices (round numbers, calendar units, the label zone); the default keeps the
  // plain ticks. ValueFormatter, when set, labels the ticks these options generate.
  tickmark::TickOptions TickOptions{};

  // Name.
  [[nodiscard]] const std::string& GetName() const noexcept { return Name; }
  // Style.
  [[nodiscard]] const tickmark::Style& GetStyle() const noexcept { return Style; }
  // ValueFormatter, or FloatValueFormatter when empty.
  [[nodiscard]] tickmark::ValueFormatter GetValueFormatter() const;

  // internal::AxisTicks with TickOptions: Ticks when not empty; else log ticks for a LogRange, the
  // option generators as asked, the range's own when it is a TicksProvider; else
  // GenerateContinuousTicks (vertical) with Style over defaults.
  [[nodiscard]] std::vector<Tick> GetTicks(Renderer& r, const tickmark::Range& ra,
                                           const tickmark::Style& defaults,
                                           const tickmark::ValueFormatter& vf) const;
  // GridLines when not empty, else GenerateGridLines(ticks, GridMajorStyle, GridMinorStyle).
  [[nodiscard]] std::vector<GridLine> GetGridLines(const std::vector<Tick>& ticks) const;

  // The box the labels occupy beside canvasBox: from the canvas edge to 10 pixels out plus the
  // widest label (plus a label height and 10 for a shown name), and half a label height above and
  // below the outermost ticks. Does not count the axis line's width, which drawing adds. Leaves
  // the tick style written to r. An AxisType other than primary or secondary measures no width
  // (left 2147483647, right 0).
  [[nodiscard]] Box Measure(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                            const tickmark::Style& defaults, const std::vector<Tick>& ticks) const {
    return Measure(r, canvasBox, ra, defaults, ticks, AxisType);
  }
  // As Measure above, for an axis on side instead of AxisType (the chart's secondary slot is
  // measured on the left, whatever its record says).
  [[nodiscard]] Box Measure(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                            const tickmark::Style& defaults, const std::vector<Tick>& ticks,
                            YAxisType side) const;
  // Draws the axis line just outside the canvas edge, a 5 pixel mark and a label per tick, the
  // name centred on the canvas's vertical middle, the zero line and the shown grid lines. An
  // AxisType other than primary or secondary draws its line and labels at x 0, without tick marks.
  void Render(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
              const tickmark::Style& defaults, const std::vector<Tick>& ticks) const {
    Render(r, canvasBox, ra, defaults, ticks, AxisType);
  }
  // As Render above, for an axis on side instead of AxisType.
  void Render(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
              const tickmark::Style& defaults, const std::vector<Tick>& ticks,
              YAxisType side) const;
};

}  // namespace tickmark
