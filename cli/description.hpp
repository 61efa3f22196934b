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
#include <vector>

#include "data_folder.hpp"
#include "reader.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/error.hpp"

namespace tickmark::cli {

// A chart read from a description. Not copyable: a line chart's legend refers to its chart.
class Description {
 public:
  using Charts = std::variant<std::unique_ptr<Chart>, std::unique_ptr<BarChart>,
                              std::unique_ptr<PieChart>, std::unique_ptr<StackedChart>>;
  // The chart, and the first value of each CSV column that is not finite.
  explicit Description(Charts chart, std::vector<NonFiniteAt> nonFinite = {})
      : chart_(std::move(chart)), nonFinite_(std::move(nonFinite)) {}

  // Renders the chart; throws the chart's Error.
  void Render(const RendererProvider& rp, std::ostream& out) const;
  // The chart read.
  [[nodiscard]] const Charts& chart() const noexcept { return chart_; }
  // The message of an Error of Render with the place of its fault in the description: a value
  // that is not finite, read from CSV, as "prices.csv:12:3: nan y-range delta
  // (Series[0].YValues)"; else the series, bar or slice as "nan y-range delta (Series[0] "ACME",
  // value 2)", "… (Bars[3] "North")", "… (Panels[1].Chart.Series[0], value 5)"; the message alone
  // when the error names no place.
  [[nodiscard]] std::string Explain(const Error& e) const;

 private:
  Charts chart_;
  std::vector<NonFiniteAt> nonFinite_;
};

// Reads a description, its CSV data and fonts. Throws ReadError for anything that does not fit
// the format, located by JSON path or CSV position; text that is not JSON at all by
// "<source>:<line>:<column>" (options.source, or "the description").
[[nodiscard]] Description ReadDescription(std::string_view json, ReaderOptions options);

// The text of a description from fd (a file or a stream), at most limit bytes; what names it in
// errors. Input of more than 64 KiB is refused as soon as it shows bytes JSON text never holds,
// so that a device or a data file given by mistake is not read to the limit: a first byte other
// than white space that is not "{" ("<what> is not a description: a JSON object starts with "{",
// this with "\x00\x00…""), or a control byte other than tab, line feed and carriage return
// ("<what>:1:2: not valid JSON: "\x00" is a control byte, which JSON text holds only escaped").
// Shorter input is returned for the JSON reader's own message. Throws DataFileError for these,
// past the limit and when a read fails.
[[nodiscard]] FileBytes ReadDescriptionText(int fd, std::size_t limit, std::string_view what);

// The JSON Schema (draft 2020-12) of descriptions.
[[nodiscard]] std::string DescriptionSchema();

}  // namespace tickmark::cli
