#pragma once
// Shared by the tick generator tests: both real back-ends with the chart's axis font, and the
// check that no two labels of a tick list overlap on the axis.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/font/font.hpp"

namespace tickmark::testing {

// The PNG and SVG back-ends by name.
inline std::vector<std::pair<std::string, RendererProvider>> Backends() {
  return {{"PNG", PNG}, {"SVG", SVG}};
}

// The chart's axis text: the embedded font at 10 points.
inline Style AxisTextStyle() {
  return Style{.FontSize = 10, .Font = GetDefaultFont()};
}

// A renderer of the provider at the charts' 92 DPI.
inline std::unique_ptr<Renderer> AxisRenderer(const RendererProvider& provider) {
  auto r = provider(4100, 4100);
  r->SetDPI(92);
  return r;
}

// The label of each tick, in order.
inline std::vector<std::string> Labels(const std::vector<Tick>& ticks) {
  std::vector<std::string> out;
  for (const auto& t : ticks)
    out.push_back(t.Label);
  return out;
}

// Fails (naming context) when two labels' text boxes, placed as the axes place them (centred on
// their ticks; a sublabel under its label counts with its width), overlap or touch along the axis.
inline void ExpectNoOverlap(Renderer& r, const Range& ra, const std::vector<Tick>& ticks,
                            bool isVertical, const std::string& context) {
  AxisTextStyle().GetTextOptions().WriteToRenderer(r);
  std::vector<std::pair<double, double>> spans;
  for (const Tick& t : ticks) {
    const Box b = r.MeasureText(t.Label);
    double extent = static_cast<double>(isVertical ? b.Height() : b.Width());
    if (!isVertical && !t.Sublabel.empty()) {
      extent = std::max(extent, static_cast<double>(r.MeasureText(t.Sublabel).Width()));
    }
    const double at = ra.Translate(t.Value);
    spans.emplace_back(at - extent / 2, at + extent / 2);
  }
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) {
    EXPECT_LT(spans[i - 1].second, spans[i].first)
        << context << ": labels " << i - 1 << " and " << i << " overlap";
  }
}

}  // namespace tickmark::testing
