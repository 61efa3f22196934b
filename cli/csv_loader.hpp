#pragma once
// Columns of CSV files, read with libcsv. Requests are gathered while the description is read and
// loaded together at its end, so each file is parsed once however many columns come from it.
//
//   CsvLoader csv;
//   csv.Request({.file = "prices.csv", .name = "prices.csv"},
//               {{.key = {.name = "close"}, .kind = ColumnKind::Number, .jsonPath = "..."}},
//               [&](std::vector<Column>& columns) { ys = std::get<Numbers>(std::move(columns[0]));
//               });
//   csv.Load();   // throws ReadError "prices.csv:12:3: ..." for a field that is not a number
//
// Lines are counted from 1, the header included; columns (fields) from 1. Spaces and tabs around
// unquoted fields are ignored; empty lines are skipped.

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/time.hpp"

namespace tickmark::cli {

// A CSV file and how to split it.
struct CsvSource {
  std::filesystem::path file{};  // resolved, for opening
  std::string name{};            // as the description names it, for messages
  char delimiter = ',';
  bool header = true;  // the first line names the columns
};

// A column: by its header name when name is not empty, else by its 1-based position.
struct ColumnKey {
  std::string name{};
  int index = 0;
};

// What the fields of a column hold.
enum class ColumnKind { Number, Time, Text };

// One column wanted, and how to read its fields.
struct ColumnSpec {
  ColumnKey key{};
  ColumnKind kind = ColumnKind::Number;
  std::string timeLayout{};  // absl::ParseTime layout, for times
  absl::TimeZone zone{};     // times without an offset are read in it; their zone
  std::string jsonPath{};    // where the description asks for the column, for messages
};

using Numbers = std::vector<double>;
using Times = std::vector<Time>;
using Texts = std::vector<std::string>;
// A loaded column: Numbers, Times or Texts as its spec's kind says.
using Column = std::variant<Numbers, Times, Texts>;

// Gathers column requests and loads them.
class CsvLoader {
 public:
  // Receives the columns of one request, in the order they were asked for, all of one length.
  using Deliver = std::function<void(std::vector<Column>& columns)>;

  // Asks for columns of source, handed to deliver by Load.
  void Request(const CsvSource& source, std::vector<ColumnSpec> columns, Deliver deliver);
  // Parses every file asked for once and delivers every request, in the order of the requests.
  // Throws ReadError for a file that cannot be read, malformed CSV, a missing column, a short
  // line, or a field its kind cannot read.
  void Load();

 private:
  struct Request_ {
    CsvSource source;
    std::vector<ColumnSpec> columns;
    Deliver deliver;
  };
  std::vector<Request_> requests_{};
};

// Parses text as a number the way CSV fields and JSON strings are read: decimal or scientific,
// "nan" and "inf" allowed, an optional leading '+'; nothing else around it.
[[nodiscard]] bool ParseNumber(std::string_view text, double& out) noexcept;
// Parses text as a time: with layout (absl::ParseTime) when not empty, else as RFC 3339; in zone
// when the text has no offset. The result carries zone. Returns the parser's message on failure.
[[nodiscard]] bool ParseTime(std::string_view text, const std::string& layout, absl::TimeZone zone,
                             Time& out, std::string& error);

}  // namespace tickmark::cli
