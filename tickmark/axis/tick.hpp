#pragma once
// Axis ticks: a value with its label, the capability by which a range chooses its own ticks, and
// the generator of evenly spaced, rounded ticks for a linear range.
//
//   auto ticks = tickmark::GenerateContinuousTicks(*r, range, /*isVertical=*/false, style, {});
//   ticks.front().Label;   // "0.00": FloatValueFormatter when no formatter is given

#include <string>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark {

// A data value and the label drawn for it.
struct Tick {
  // The data value the tick marks.
  double Value = 0;
  // The text drawn at the tick.
  std::string Label{};
  // A second line the x axis draws under the label, such as the year under "Jan" where calendar
  // ticks change year; empty: none. The y axes do not draw it.
  std::string Sublabel{};
};

// A range that chooses its own ticks (the market-hours range) also derives from this; axes ask for
// it before generating continuous ticks.
class TicksProvider {
 public:
  virtual ~TicksProvider() = default;
  // The ticks of the range; defaults is the axis's style, vf the label formatter (empty: the
  // provider's own default).
  [[nodiscard]] virtual std::vector<Tick> GetTicks(Renderer& r, const Style& defaults,
                                                   const ValueFormatter& vf) const = 0;
};

// At most this many label slots between the two end ticks. Bounds the work (and the output) of one
// axis whatever the domain: without it a very wide axis would format and draw a label every 20
// pixels.
inline constexpr int MaxIntermediateTicks = 1024;

// Ticks for a linear range: the two ends, and between them as many values as there are label slots
// of (label extent + 20) pixels in the domain after the two ends are reserved, spaced evenly and
// rounded up to a hundredth of the largest power of ten below the range's span.
//
// The label extent is the width (height when isVertical) of the minimum's label, measured after
// style's text options are written to r (r keeps them). vf formats every label; when empty,
// FloatValueFormatter. The result is ascending for an ascending range and descending for a
// descending one, and always holds at least the two ends (a domain too small for one slot gives
// exactly those), at most MaxIntermediateTicks + 1 ticks in all. When the slot count is capped the
// capped count spaces the ticks, so they still span the whole range.
[[nodiscard]] std::vector<Tick> GenerateContinuousTicks(Renderer& r, const Range& ra,
                                                        bool isVertical, const Style& style,
                                                        const ValueFormatter& vf);

}  // namespace tickmark
