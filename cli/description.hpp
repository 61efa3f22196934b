#pragma once
// A chart description: JSON that mirrors the chart records, read into a Chart, BarChart, PieChart
// or StackedChart ready to render.
//
//   auto d = tickmark::cli::ReadDescription(R"({"Kind": "BarChart", "Bars": [...]})", {});
//   d.Render(tickmark::PNG, out);   // throws tickmark::Error
//
// The top-level object is a chart record with a "Kind" ("Chart" when absent, "BarChart",
// "PieChart", "StackedChart"); every key is the name of a field of the C++ record it fills.
// DescriptionSchema() is the JSON Schema of the whole format.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "reader.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"

namespace tickmark::cli {

// A chart read from a description. Not copyable: a line chart's legend refers to its chart.
class Description {
 public:
  using Charts = std::variant<std::unique_ptr<Chart>, std::unique_ptr<BarChart>,
                              std::unique_ptr<PieChart>, std::unique_ptr<StackedChart>>;
  explicit Description(Charts chart) : chart_(std::move(chart)) {}

  // Renders the chart; throws the chart's Error.
  void Render(const RendererProvider& rp, std::ostream& out) const;
  // The chart read.
  [[nodiscard]] const Charts& chart() const noexcept { return chart_; }

 private:
  Charts chart_;
};

// Reads a description, its CSV data and fonts. Throws ReadError for anything that does not fit
// the format, located by JSON path or CSV position; text that is not JSON at all by
// "<source>:<line>:<column>" (options.source, or "the description").
[[nodiscard]] Description ReadDescription(std::string_view json, ReaderOptions options);

// The JSON Schema (draft 2020-12) of descriptions.
[[nodiscard]] std::string DescriptionSchema();

}  // namespace tickmark::cli
