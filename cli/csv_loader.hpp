#pragma once
// Columns of CSV files, read with libcsv. Requests are gathered while the description is read and
// loaded together at its end, so each file is parsed once however many columns come from it.
//
//   const DataFolder folder("data");
//   CsvLoader csv(folder);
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
#include "data_folder.hpp"
#include "tickmark/time.hpp"

namespace tickmark::cli {

// A CSV file and how to split it.
struct CsvSource {
  std::filesystem::path file{};  // relative to the data folder, for opening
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

// The first value of a loaded number column that is not finite: a chart refuses it, and its
// error names the value by its index, which this turns into a place in the file.
struct NonFiniteAt {
  std::string jsonPath{};  // the column's ColumnSpec::jsonPath
  std::size_t index = 0;   // among the column's values
  std::string location{};  // "prices.csv:12:3"
};

// Gathers column requests and loads them from the files of a data folder.
class CsvLoader {
 public:
  // Reads files from folder, which must outlive the loader.
  explicit CsvLoader(const DataFolder& folder) noexcept : folder_(folder) {}

  // Receives the columns of one request, in the order they were asked for, all of one length.
  using Deliver = std::function<void(std::vector<Column>& columns)>;

  // Asks for columns of source, handed to deliver by Load.
  void Request(const CsvSource& source, std::vector<ColumnSpec> columns, Deliver deliver);
  // Parses every file asked for once and delivers every request, in the order of the requests.
  // Throws ReadError for a file that cannot be read or is larger than kMaxCsvFileBytes, malformed
  // CSV, a missing column, a short line, a field longer than kMaxCsvFieldBytes, a header of more
  // than kMaxCsvColumns fields, or a field its kind cannot read.
  void Load();
  // The first value that is not finite of each number column loaded, in the order of the files.
  [[nodiscard]] const std::vector<NonFiniteAt>& NonFinite() const noexcept { return nonFinite_; }

 private:
  struct Request_ {
    CsvSource source;
    std::vector<ColumnSpec> columns;
    Deliver deliver;
  };
  const DataFolder& folder_;
  std::vector<Request_> requests_{};
  std::vector<NonFiniteAt> nonFinite_{};
};

// Parses text as a number the way CSV fields and JSON strings are read: decimal or scientific,
// "nan" and "inf" allowed, an optional leading '+'; nothing else around it.
[[nodiscard]] bool ParseNumber(std::string_view text, double& out) noexcept;
// Parses text as a time: with layout (absl::ParseTime) when not empty, else as RFC 3339; in zone
// when the text has no offset. The result carries zone. Returns the parser's message on failure.
[[nodiscard]] bool ParseTime(std::string_view text, const std::string& layout, absl::TimeZone zone,
                             Time& out, std::string& error);

}  // namespace tickmark::cli
