#pragma once
// The sample a placed legend draws beside an entry's label, drawn the way its series draws: a
// line, a filled swatch, the series' dot, a band's fill with its edges (an area's with its upper
// one), a filled bar, or a rising and a falling candle. Internal to the library;
// Legend(chart, LegendOptions) draws with it.

#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/internal/legend_layout.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::internal {

// Draws the sample of e inside slot (kLegendSampleLength wide, a row high). Filled samples keep a
// pixel clear of the slot's top and bottom. Leaves the renderer's style reset.
void DrawLegendSample(Renderer& r, const LegendEntry& e, const Box& slot);

}  // namespace tickmark::internal
