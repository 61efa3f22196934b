#pragma once
// The state of reading one chart description, and the place of a value in it.
//
// A Node is one JSON value with its path; the Reader hands out child nodes, applying the --set
// overrides on the way, and carries what the whole read shares: the directory data files are
// resolved against, the CSV columns still to load, the data arrays handed over, and the parsed
// fonts.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv_loader.hpp"
#include "data_folder.hpp"
#include "data_arrays.hpp"
#include "overrides.hpp"
#include "simdjson.h"
#include "tickmark/font/font.hpp"

namespace tickmark::cli {

// One value of the description and where it sits.
struct Node {
  simdjson::dom::element value{};
  std::string path{};                     // "" for the top level
  const Overrides::Entry* set = nullptr;  // the --set override the value comes from, if any

  // The path for messages: "the top level" for the root.
  [[nodiscard]] std::string Where() const { return path.empty() ? "the top level" : path; }
  // The JSON type of the value, for messages: "a number", "an object", ...
  [[nodiscard]] std::string TypeName() const;
  // Throws ReadError "<path>: expected <what>, got <TypeName()>".
  [[noreturn]] void Expected(std::string_view what) const;
};

// A reference from a derived series to one of the chart's series, resolved once all are read.
struct SeriesRef {
  // The std::shared_ptr<ValuesProvider> to fill, or with candles the
  // std::shared_ptr<CandlestickSeries>.
  void* target = nullptr;
  bool candles = false;
  std::size_t index = 0;  // the position referred to, when name is empty
  std::string name{};     // the Name referred to
  std::size_t owner = 0;  // the position of the chart series the reference is inside
  std::string path{};     // where the reference is written
};

// What a read needs from outside.
struct ReaderOptions {
  std::filesystem::path dataDir{};  // data files are read from it and below (DataFolder);
                                    // empty: no folder, only the memory files
  std::shared_ptr<const MemoryFiles> files{};  // data files held in memory, found first
  std::string source{};  // the description's name in messages (its file); empty: "the description"
  Overrides overrides{};
  DataArrays data{};  // arrays the description names as {"Data": "name"}
};

// The shared state of one read.
class Reader {
 public:
  explicit Reader(ReaderOptions options);

  // The root node of a parsed document (its override, if the whole description is set).
  [[nodiscard]] Node Root(simdjson::dom::element value);
  // The child of an object node at key; value may be absent (an empty object stands in) when
  // only overrides inside it exist.
  [[nodiscard]] Node Child(const Node& parent, std::string_view key, simdjson::dom::element value);
  // The element at index of an array node.
  [[nodiscard]] Node Element(const Node& parent, std::size_t index, simdjson::dom::element value);
  // An empty object, for a field that only overrides give.
  [[nodiscard]] simdjson::dom::element EmptyObject() const noexcept { return emptyObject_; }

  // The "Kind" of an object node, one of kinds; fallback when it has none (an error when the
  // fallback is empty).
  [[nodiscard]] std::string KindOf(const Node& node, std::span<const std::string_view> kinds,
                                   std::string_view fallback = {});

  // References to the chart's series, and the position of the series being read.
  std::vector<SeriesRef> seriesRefs{};
  std::optional<std::size_t> seriesOwner{};
  // Fields to be filled from data arrays at the end of the read.
  std::vector<DataBinding> dataBindings{};

  [[nodiscard]] Overrides& overrides() noexcept { return options_.overrides; }
  [[nodiscard]] CsvLoader& csv() noexcept { return csv_; }
  // The data folder files are read from.
  [[nodiscard]] const DataFolder& folder() const noexcept { return folder_; }
  // A data file named in the description, as a name relative to the data folder, checked to be a
  // regular file inside it of at most limit bytes. Throws ReadError located at node.
  [[nodiscard]] std::filesystem::path DataFile(const Node& node, std::string_view name,
                                               std::size_t limit) const;
  // The data array of that name, or null.
  [[nodiscard]] const DataArray* Data(std::string_view name) const;
  // The font in the file name (parsed once per file). Throws ReadError located at node.
  [[nodiscard]] std::shared_ptr<const TrueTypeFont> Font(const Node& node, std::string_view name);

 private:
  [[nodiscard]] Node Make(simdjson::dom::element value, std::string path);

  ReaderOptions options_;
  DataFolder folder_;
  simdjson::dom::parser emptyParser_{};
  simdjson::dom::element emptyObject_{};
  CsvLoader csv_;
  std::map<std::filesystem::path, std::shared_ptr<const TrueTypeFont>> fonts_{};
};

}  // namespace tickmark::cli
