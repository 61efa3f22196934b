#pragma once
// Codecs of the shared objects of a line chart: ranges, series and the inner series of derived
// ones. Each is an object with a "Kind" naming the C++ class ("ContinuousRange", "SMASeries",
// ...) and that class's fields.

#include <memory>
#include <vector>

#include "tickmark/core/range.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/series.hpp"
#include "values.hpp"

namespace tickmark::cli {

// {"Kind": "ContinuousRange" | "MarketHoursRange", ...fields}.
TICKMARK_DECLARE_CODEC(std::shared_ptr<Range>);
// The chart's series, each {"Kind": "<series class>", ...fields}. Inner series given by position
// or name are resolved once all are read; a series that reaches itself through them is refused.
TICKMARK_DECLARE_CODEC(std::vector<std::shared_ptr<Series>>);
// The values a derived series reads: the position (from 0) or the Name of one of the chart's
// series, or a series object of its own ({"Kind": "MACDSeries", ...} is only possible here).
TICKMARK_DECLARE_CODEC(std::shared_ptr<ValuesProvider>);
// The candles an indicator reads: the position or the Name of one of the chart's
// CandlestickSeries, or {"Kind": "CandlestickSeries", ...} of its own.
TICKMARK_DECLARE_CODEC(std::shared_ptr<CandlestickSeries>);

}  // namespace tickmark::cli
