#pragma once
// The --set overrides of a render: each replaces (or adds) the value at one path of the
// description.
//
//   Overrides o;
//   o.Add("Series[0].Style.StrokeWidth=2");   // JSON values: numbers, true, arrays, objects ...
//   o.Add("Title=Prices, 2024");               // anything that is not JSON is a string
//
// A path names object fields by their keys joined with '.', and array elements by [index]; a
// leading '.' is allowed. The reader asks for the override of every value it visits, and every
// override must be used by the end of the read, so a mistyped path is an error, not a no-op.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "simdjson.h"

namespace tickmark::cli {

// The overrides given on the command line, in order; a later one for the same path wins.
class Overrides {
 public:
  // One override: the value at a path.
  struct Entry {
    std::string path;                                 // normalised: "Series[0].Style"
    std::string text;                                 // the value as given
    std::unique_ptr<simdjson::dom::parser> parser{};  // owns value
    simdjson::dom::element value{};                   // the text as JSON, or as a JSON string
    bool isJson = false;                              // the text was JSON itself
    bool used = false;
  };

  // Adds "path=value". Throws ReadError (located at "--set <assignment>") for a missing '=' or a
  // malformed path.
  void Add(std::string_view assignment);
  // Whether there are none at all (the reader's fast paths).
  [[nodiscard]] bool Empty() const noexcept { return entries_.empty(); }
  // The last override at exactly path, marked used; null when there is none.
  [[nodiscard]] const Entry* At(std::string_view path);
  // Whether some override lies strictly inside path (at path.x or path[i], or deeper).
  [[nodiscard]] bool AnyInside(std::string_view path) const;
  // The object keys directly inside path that overrides name (path.key or deeper), in order of
  // first mention.
  [[nodiscard]] std::vector<std::string> KeysInside(std::string_view path) const;
  // Throws ReadError for the first override the read never reached.
  void CheckAllUsed() const;

 private:
  std::vector<Entry> entries_{};
};

// Normalises a path as written on the command line: "Series.0.Name" and ".Series[0].Name" both
// become "Series[0].Name". Throws ReadError for empty keys or unbalanced brackets.
[[nodiscard]] std::string NormalisePath(std::string_view path, const std::string& location);

}  // namespace tickmark::cli
