#pragma once
// Codecs of the plain values of a description: numbers, text, colours, enumerations, times, data
// arrays (inline, or a CSV column), fonts, palettes and value formatters.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codec.hpp"
#include "tickmark/axis/tick_options.hpp"
#include "tickmark/axis/xaxis.hpp"
#include "tickmark/backend/color_map.hpp"
#include "tickmark/backend/color_scale.hpp"
#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/chart/color_bar.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/preset.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/series/marker.hpp"
#include "tickmark/series/series.hpp"
#include "tickmark/series/stochastic_series.hpp"
#include "tickmark/time.hpp"
#include "tickmark/util/date.hpp"

namespace tickmark::cli {

// Declares the codec of a type whose Read and Schema are defined in a .cpp file.
#define TICKMARK_DECLARE_CODEC(...)                                         \
  template <>                                                               \
  struct Codec<__VA_ARGS__> {                                               \
    static void Read(Reader& reader, const Node& node, __VA_ARGS__& value); \
    static std::string Schema(SchemaWriter& writer);                        \
  }

TICKMARK_DECLARE_CODEC(bool);
TICKMARK_DECLARE_CODEC(std::uint8_t);
TICKMARK_DECLARE_CODEC(int);
TICKMARK_DECLARE_CODEC(std::int64_t);
TICKMARK_DECLARE_CODEC(double);
TICKMARK_DECLARE_CODEC(std::string);
// "#rrggbb", "#rrggbbaa", "#rgb", [r, g, b] or [r, g, b, a], or {"R": .., "G": .., "B": .., "A":
// ..}.
TICKMARK_DECLARE_CODEC(Color);
TICKMARK_DECLARE_CODEC(TextHorizontalAlign);
TICKMARK_DECLARE_CODEC(TextVerticalAlign);
TICKMARK_DECLARE_CODEC(TextWrap);
TICKMARK_DECLARE_CODEC(YAxisType);
TICKMARK_DECLARE_CODEC(TickPosition);
TICKMARK_DECLARE_CODEC(ThousandsStyle);
// "TopLeft", "TopRight", "BottomLeft", "BottomRight", "OutsideRight", "Below", "Best" or
// "BestOrOutside".
TICKMARK_DECLARE_CODEC(LegendPlacement);
// "Default" or "Publication".
TICKMARK_DECLARE_CODEC(Preset);
// "Circle", "Square", "TriangleUp", "TriangleDown", "Diamond", "Plus", "Cross" or "Star".
TICKMARK_DECLARE_CODEC(MarkerShape);
// "Linear", "Log" or "TwoSlope".
TICKMARK_DECLARE_CODEC(NormKind);
// "Right" or "Below".
TICKMARK_DECLARE_CODEC(ColorBarPlacement);
// A map's name ("viridis", "cividis_r", ...: ColorMapNames, each also with "_r"), or an array of
// 1 to 65536 colours.
TICKMARK_DECLARE_CODEC(ColorMap);
// "K" or "D".
TICKMARK_DECLARE_CODEC(StochasticLine);
// RFC 3339 text (read in UTC), or {"Time": .., "TimeLayout": .., "TimeZone": ..}.
TICKMARK_DECLARE_CODEC(Time);
// An array of numbers, a CSV column (numbers, or times as nanoseconds since the epoch when a
// TimeLayout or TimeZone is given), {"Values": [times], ...} as nanoseconds, or a data array
// {"Data": "name"}.
TICKMARK_DECLARE_CODEC(std::vector<double>);
// An array of RFC 3339 texts, a CSV column of times, {"Values": [...], "TimeLayout": ..}, or a data
// array of times {"Data": "name"}.
TICKMARK_DECLARE_CODEC(std::vector<Time>);
// A font file, relative to the data directory, or a list of them in fallback order (each character
// from the first that has it: FontWithFallbacks).
TICKMARK_DECLARE_CODEC(std::shared_ptr<const TrueTypeFont>);
// "Default" or "Alternate".
TICKMARK_DECLARE_CODEC(std::shared_ptr<const ColorPalette>);
// "NYSECalendar::IsHoliday" (the rules of every year from 1990 to 2100), "Date::IsNYSEHoliday"
// (the fixed table, also the default when absent), or "LSECalendar::IsHoliday",
// "XetraCalendar::IsHoliday", "TSECalendar::IsHoliday", "TSXCalendar::IsHoliday".
TICKMARK_DECLARE_CODEC(util::HolidayProvider);
// "NYSECalendar::EarlyClose", "LSECalendar::EarlyClose", ...: the exchange's early closes.
TICKMARK_DECLARE_CODEC(util::EarlyCloseProvider);
// {"Kind": "FloatValueFormatter", "Format": printf pattern, "Divisor": the value is divided by
// first} or {"Kind": "TimeValueFormatter", "Format": time layout}.
TICKMARK_DECLARE_CODEC(ValueFormatter);

// Arrays of records (ticks, grid lines, annotations, ...), read in place so that nothing moves
// once read.
template <class T>
struct Codec<std::vector<T>> {
  static void Read(Reader& reader, const Node& node, std::vector<T>& value) {
    simdjson::dom::array array;
    if (node.value.get(array) != simdjson::SUCCESS) node.Expected("an array");
    value.clear();
    value.resize(array.size());
    std::size_t i = 0;
    for (const auto element : array) {
      Codec<T>::Read(reader, reader.Element(node, i, element), value[i]);
      ++i;
    }
  }
  static std::string Schema(SchemaWriter& writer) {
    return "{\"type\":\"array\",\"items\":" + Codec<T>::Schema(writer) + "}";
  }
};

// An optional value: absent when the key is absent, else read as T.
template <class T>
struct Codec<std::optional<T>> {
  static void Read(Reader& reader, const Node& node, std::optional<T>& value) {
    Codec<T>::Read(reader, node, value.emplace());
  }
  static std::string Schema(SchemaWriter& writer) { return Codec<T>::Schema(writer); }
};

// The zone of a name from the time zone database ("America/New_York"; empty: UTC). Throws
// ReadError at node for unknown names and for names that are paths ("..", a leading '/').
[[nodiscard]] absl::TimeZone LoadZone(const Node& node, const std::string& name);

// A CSV column reference: {"File": "prices.csv", "Column": "close" or 2, ...}.
struct ColumnRef {
  std::string File{};        // relative to the data directory
  ColumnKey Column{};        // a header name, or a position counted from 1
  std::string Delimiter{};   // one character; empty: ','
  bool Header = true;        // the first line names the columns
  std::string TimeLayout{};  // for times: an absl::ParseTime layout; empty: RFC 3339
  std::string TimeZone{};    // for times without an offset; empty: UTC
};
TICKMARK_DECLARE_CODEC(ColumnKey);

// The CSV source of the File, Delimiter and Header fields of a CSV reference at node, with the
// file resolved.
[[nodiscard]] CsvSource SourceOf(Reader& reader, const Node& node, const std::string& file,
                                 const std::string& delimiter, bool header);
// Whether an object node is a CSV column reference (it names a File).
[[nodiscard]] bool IsColumnRef(const Node& node);

}  // namespace tickmark::cli
