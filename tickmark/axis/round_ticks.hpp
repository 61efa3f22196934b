#pragma once
// Round-number ticks for a linear range: multiples of a step from {1, 2, 2.5, 5} x 10^n, the
// smallest such step whose labels, measured with the renderer in use, keep at least 20 pixels
// apart (and, horizontally, whose ticks are 50 pixels apart); labels with only the decimals the
// step needs.
//
//   auto ticks = tickmark::GenerateRoundTicks(*r, range, /*isVertical=*/true, style, {}, {});
//   // over 640..1590 on 300 pixels: 800, 1,000, 1,200, 1,400 (600 ... 1,600 on a RoundRange)

#include <string>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/axis/tick_options.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark {

// The label text of round-number ticks of one step. Every label of an axis shares the decimals
// the step needs and one scale:
// - values whose largest magnitude is at least 1e15 or, non-zero, below 1e-4 print as a mantissa
//   and a shared power of ten: "1.5e-9", "2e15";
// - ThousandsStyle::Short with a largest magnitude of at least 1000 prints the values divided by
//   1e3, 1e6, 1e9 or 1e12 with k, M, G or T: "1.2k", "25k";
// - else the value itself, digits grouped by commas from 1,000 on: "0.25", "-1,200".
// Negative zero prints as "0". Never depends on the locale.
class RoundLabeler {
 public:
  // Labels for multiples of step (positive) on an axis whose largest tick magnitude is maxAbs.
  RoundLabeler(double step, double maxAbs, ThousandsStyle thousands) noexcept;
  // The label of value.
  [[nodiscard]] std::string operator()(double value) const;

 private:
  double step_ = 1;
  double scale_ = 1;
  int decimals_ = 0;
  int exponent_ = 0;
  bool scientific_ = false;
  bool group_ = true;
  const char* suffix_ = "";
};

// The fewest decimals (at most 12) that print every multiple of step exactly: 0 for 5, 1 for 2.5,
// 2 for 0.25.
[[nodiscard]] int StepDecimals(double step) noexcept;

// Round-number ticks over ra. When ra is a RoundRange its data bounds are widened to the nearest
// ticks (RoundRange::WidenTo) and the ticks run from one shown bound to the other; otherwise the
// ticks are the multiples of the step within [GetMin(), GetMax()]. The step is the smallest from
// {1, 2, 2.5, 5} x 10^n whose neighbouring labels keep 20 pixels between their text boxes (widths
// horizontally, heights when isVertical), measured by r after style's text options are written to
// it. vf formats the labels when set, else RoundLabeler with thousands. Ascending, or descending
// for a descending range. A range of a single finite value gives one tick at it, and so does a
// range too short for two labels that holds one multiple of the first step that fits. A range whose
// bounds are not finite gets GenerateContinuousTicks with vf (FloatValueFormatter when empty);
// one whose domain is below 1 pixel, whose span no step can divide (a span of subnormals) or
// where no step gives two ticks that fit gets its two ends, labelled by vf or with %g.
[[nodiscard]] std::vector<Tick> GenerateRoundTicks(Renderer& r, const Range& ra, bool isVertical,
                                                   const Style& style, const ValueFormatter& vf,
                                                   ThousandsStyle thousands);

}  // namespace tickmark
