#pragma once
// Ticks for a LogRange: powers of ten, with 2 and 5 (or every digit) between them when few decades
// are shown, or every second, third ... decade when many are.
//
//   auto ticks = tickmark::GenerateLogTicks(*r, logRange, /*isVertical=*/true, style, {});
//   // 0.001 .. 1e6 on 300 pixels: "10⁻³", "0.01", "1", "100", "10k", "1M"

#include <string>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/log_range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark {

// The label of m x 10^n (m a digit 1..9) on a log axis:
// - n from 0 to 2 prints the number: "1", "20", "500";
// - n from 3 to 14 prints it with k, M, G or T: "1k", "20k", "5M", "100T";
// - n of -1 and -2 prints the decimal: "0.1", "0.05";
// - other n print a power of ten with a superscript exponent: "10⁻³", "2×10⁻⁵", "10¹⁵".
// Other values print with %g.
[[nodiscard]] std::string LogTickLabel(double value);

// The densest of these tick sets within [Min, Max] whose neighbouring labels keep 20 pixels
// between their text boxes (heights when isVertical, else widths, measured by r after style's
// text options are written to it): every digit times each power of ten; 1, 2 and 5 times it;
// the powers of ten; every 2nd, 3rd, 5th, 10th, 20th, 50th or 100th power (by exponents divisible
// by the step), none of more than MaxIntermediateTicks + 1 ticks. vf formats the labels when set,
// else LogTickLabel. When no set gives two ticks that fit, GenerateContinuousTicks with vf
// (FloatValueFormatter when empty). A range whose bounds are not positive and finite gives no
// ticks.
[[nodiscard]] std::vector<Tick> GenerateLogTicks(Renderer& r, const LogRange& ra, bool isVertical,
                                                 const Style& style, const ValueFormatter& vf);

}  // namespace tickmark
