#pragma once
// The horizontal axis along the bottom of a line chart's canvas.
//
//   tickmark::Chart chart{.XAxis = {.Name = "Day", .NameStyle = tickmark::StyleShow(),
//                                   .Style = tickmark::StyleShow()}};
//
// An axis chooses its ticks, measures the room its labels and name need below the canvas (the
// chart shrinks the canvas to make it), and draws its line, tick marks, labels, name and grid
// lines.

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

namespace tickmark {

// Where an x label goes.
enum class TickPosition : int {
  Unset = 0,         // behaves as UnderTick
  BetweenTicks = 1,  // centred in the gap between its tick and the previous one (the first tick
                     // gets no label)
  UnderTick = 2,     // centred under its tick
};
// Short names of the values.
inline constexpr TickPosition TickPositionUnset = TickPosition::Unset;
inline constexpr TickPosition TickPositionBetweenTicks = TickPosition::BetweenTicks;
inline constexpr TickPosition TickPositionUnderTick = TickPosition::UnderTick;

// The x axis record. The chart draws it only when Style.Show is true.
struct XAxis {
  std::string Name{};                         // axis title under the labels; empty: none
  tickmark::Style NameStyle{};                // the name is drawn only when its Show is true
  tickmark::Style Style{};                    // axis line, ticks and labels
  tickmark::ValueFormatter ValueFormatter{};  // tick labels; empty: FloatValueFormatter
  std::shared_ptr<tickmark::Range> Range{};   // optional caller range (the chart mutates it)
  tickmark::Style TickStyle{};                // ticks and labels, over Style
  std::vector<Tick> Ticks{};                  // caller ticks, used as they are when not empty
  // Where labels sit relative to ticks; unset means between them.
  tickmark::TickPosition TickPosition = TickPositionUnset;
  std::vector<GridLine> GridLines{};  // caller grid lines, replacing the generated ones
  tickmark::Style GridMajorStyle{};   // major lines are drawn only when its Show is true
  tickmark::Style GridMinorStyle{};   // minor lines are drawn only when its Show is true
  // Opt-in tick choices (round numbers, calendar units, the label zone); the default keeps the
  // plain ticks. ValueFormatter, when set, labels the ticks these options generate.
  tickmark::TickOptions TickOptions{};

  // Name.
  [[nodiscard]] const std::string& GetName() const noexcept { return Name; }
  // Style.
  [[nodiscard]] const tickmark::Style& GetStyle() const noexcept { return Style; }
  // ValueFormatter, or FloatValueFormatter when empty.
  [[nodiscard]] tickmark::ValueFormatter GetValueFormatter() const;
  // TickPosition when set, else UnderTick.
  [[nodiscard]] tickmark::TickPosition GetTickPosition() const noexcept;
  // TickPosition when set, else fallback.
  [[nodiscard]] tickmark::TickPosition GetTickPosition(
      tickmark::TickPosition fallback) const noexcept;

  // internal::AxisTicks with TickOptions: Ticks when not empty; else log ticks for a LogRange, the
  // option generators as asked, the range's own when it is a TicksProvider; else
  // GenerateContinuousTicks (horizontal) with Style over defaults.
  [[nodiscard]] std::vector<Tick> GetTicks(Renderer& r, const tickmark::Range& ra,
                                           const tickmark::Style& defaults,
                                           const tickmark::ValueFormatter& vf) const;
  // GridLines when not empty, else GenerateGridLines(ticks, GridMajorStyle, GridMinorStyle).
  [[nodiscard]] std::vector<GridLine> GetGridLines(const std::vector<Tick>& ticks) const;

  // The box the labels and the name occupy below canvasBox: top the canvas bottom, left and right
  // the labels' (and sublabels') extremes, bottom below the labels (10 pixels down), their
  // sublabels (3 more each) and the shown name (10 more).
  // Without ticks left is 2147483647 and right 0, which grows nothing.
  [[nodiscard]] Box Measure(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
                            const tickmark::Style& defaults, const std::vector<Tick>& ticks) const;
  // Draws the axis line along the canvas bottom, a 5 pixel mark and a label per tick (with its
  // sublabel under it, centred, when labels sit under ticks), the name
  // centred under the labels, and the shown grid lines.
  void Render(Renderer& r, const Box& canvasBox, const tickmark::Range& ra,
              const tickmark::Style& defaults, const std::vector<Tick>& ticks) const;
};

}  // namespace tickmark
