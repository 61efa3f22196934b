#pragma once
// The record tables of the description format: one table per record, one line per field.

#include "codec.hpp"
#include "tickmark/axis/grid_line.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/axis/xaxis.hpp"
#include "tickmark/axis/yaxis.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/core/box.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/scatter_series.hpp"
#include "values.hpp"

namespace tickmark::cli {

// Declares the table of a record type (defined in a .cpp file).
#define TICKMARK_DECLARE_RECORD(...)                \
  template <>                                       \
  const std::string_view Record<__VA_ARGS__>::Name; \
  template <>                                       \
  std::span<const Field<__VA_ARGS__>> Record<__VA_ARGS__>::Fields()

TICKMARK_DECLARE_RECORD(Color);
TICKMARK_DECLARE_RECORD(Box);
TICKMARK_DECLARE_RECORD(Style);
TICKMARK_DECLARE_RECORD(Tick);
TICKMARK_DECLARE_RECORD(GridLine);
TICKMARK_DECLARE_RECORD(TickOptions);
TICKMARK_DECLARE_RECORD(XAxis);
TICKMARK_DECLARE_RECORD(YAxis);
TICKMARK_DECLARE_RECORD(Value2);
TICKMARK_DECLARE_RECORD(CandleValue);
TICKMARK_DECLARE_RECORD(Value);
TICKMARK_DECLARE_RECORD(ColumnRef);
TICKMARK_DECLARE_RECORD(ColorNorm);
TICKMARK_DECLARE_RECORD(ColorScale);
TICKMARK_DECLARE_RECORD(SizeScale);
TICKMARK_DECLARE_RECORD(ColorBarOptions);

// Labelled values: an array of Value records, or CSV columns {"File": .., "Label": .., "Value":
// ..}.
TICKMARK_DECLARE_CODEC(Values);
// Candles: an array of CandleValue records, or CSV columns {"File": .., "Timestamp": ..,
// "Open": .., "High": .., "Low": .., "Close": ..}.
TICKMARK_DECLARE_CODEC(std::vector<CandleValue>);

}  // namespace tickmark::cli
