#include "tickmark/axis/tick.hpp"

#include "tickmark/axis/internal/axis_constants.hpp"

#include <algorithm>
#include <cmath>

#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/math.hpp"

namespace tickmark {

std::vector<Tick> GenerateContinuousTicks(Renderer& r, const Range& ra, bool isVertical,
                                          const Style& style, const ValueFormatter& vf) {
  const ValueFormatter format = vf ? vf : ValueFormatter(FloatValueFormatter);
  const double min = ra.GetMin();
  const double max = ra.GetMax();
  const bool descending = ra.IsDescending();

  std::vector<Tick> ticks;
  const double first = descending ? max : min;
  ticks.push_back({first, format(first)});

  // The minimum's label stands for every label's extent.
  const std::string minLabel = format(min);
  style.GetTextOptions().WriteToRenderer(r);
  const Box labelBox = r.MeasureText(minLabel);
  const double tickSize = static_cast<double>(isVertical ? labelBox.Height() : labelBox.Width()) +
                          static_cast<double>(internal::kTickLabelGap);

  // The two end ticks take their slots first; the rest of the domain holds as many as fit.
  const double domainRemainder = static_cast<double>(ra.GetDomain()) - 2 * tickSize;
  const int intermediateTickCount =
      std::min(util::TruncInt(std::floor(domainRemainder / tickSize)), MaxIntermediateTicks);
  const double rangeDelta = std::fabs(max - min);
  const double tickStep = rangeDelta / intermediateTickCount;
  const double roundTo = util::Math::GetRoundToForDelta(rangeDelta) / 10;

  if (intermediateTickCount > 1) ticks.reserve(static_cast<std::size_t>(intermediateTickCount) + 1);
  for (int x = 1; x < intermediateTickCount; ++x) {
    // A span of denormals has no unit to round to (0, which would make every offset NaN).
    const double offset = roundTo > 0 ? util::Math::RoundUp(tickStep * x, roundTo) : tickStep * x;
    const double value = descending ? max - offset : min + offset;
    ticks.push_back({value, format(value)});
  }

  const double last = descending ? min : max;
  ticks.push_back({last, format(last)});
  return ticks;
}

}  // namespace tickmark
