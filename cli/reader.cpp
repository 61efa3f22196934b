/*
 * Turns parsed JSON values into nodes that know their path, swapping in a --set override wherever
 * one sits at exactly that path. Root, Child and Element differ only in how they spell the path;
 * all three end in one private step that looks up the override and so marks it used. Data file and
 * font names are resolved through the reader's folder, and failures there are rethrown with the
 * place of the node that named the file. The free functions at the end build the errors for
 * unknown and repeated fields.
 */
#include "reader.hpp"

#include <algorithm>
#include <vector>

#include "codec.hpp"
#include "input_limits.hpp"
#include "read_error.hpp"
#include "tickmark/error.hpp"
#include "tickmark/internal/quoted.hpp"

namespace tickmark::cli {

std::string Node::TypeName() const {
  switch (value.type()) {
    case simdjson::dom::element_type::ARRAY:
      return "an array";
    case simdjson::dom::element_type::OBJECT:
      return "an object";
    case simdjson::dom::element_type::STRING:
      return "a string";
    case simdjson::dom::element_type::BOOL:
      return "a boolean";
    case simdjson::dom::element_type::NULL_VALUE:
      return "null";
    // Signed, unsigned and floating-point numbers are separate simdjson types; they share one
    // wording here.
    default:
      return "a number";
  }
}

void Node::Expected(std::string_view what) const {
  throw ReadError(Where(), "expected " + std::string(what) + ", got " + TypeName());
}

// An override replaces the whole value, and set then points into the overrides list, so no
// override may be added while nodes are in use. The lookup is by exact path, so callers must spell
// paths as NormalisePath does: "Series[0].Name", not "Series.0.Name".
Node Reader::Make(simdjson::dom::element value, std::string path) {
  Node n{.value = value, .path = std::move(path)};
  if (!options_.overrides.Empty()) {
    if (const Overrides::Entry* e = options_.overrides.At(n.path)) {
      n.value = e->value;
      n.set = e;
    }
  }
  return n;
}

Node Reader::Root(simdjson::dom::element value) {
  return Make(value, "");
}

Node Reader::Child(const Node& parent, std::string_view key, simdjson::dom::element value) {
  // The root's path is empty, so its children take the bare key without a leading dot: "Series",
  // then "Series[0]" from Element, then "Series[0].Style".
  return Make(value, parent.path.empty() ? std::string(key) : parent.path + "." + std::string(key));
}

Node Reader::Element(const Node& parent, std::size_t index, simdjson::dom::element value) {
  return Make(value, parent.path + "[" + std::to_string(index) + "]");
}

std::string Reader::KindOf(const Node& node, std::span<const std::string_view> kinds,
                           std::string_view fallback) {
  if (!node.value.is_object()) node.Expected("an object");
  std::string list;
  for (const auto k : kinds)
    list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
  simdjson::dom::element value;
  const bool present = node.value["Kind"].get(value) == simdjson::SUCCESS;
  // The child is made even when the object has no Kind, because an override may supply one. With
  // neither, kind.value is an empty element that must not be read, so the next check returns or
  // throws first.
  const Node kind = Child(node, "Kind", present ? value : simdjson::dom::element{});
  if (!present && kind.set == nullptr) {
    if (!fallback.empty()) return std::string(fallback);
    throw ReadError(node.Where(), "needs a \"Kind\": one of " + list);
  }
  std::string_view name;
  if (kind.value.get(name) != simdjson::SUCCESS) kind.Expected("one of " + list);
  for (const auto k : kinds) {
    if (k == name) return std::string(name);
  }
  throw ReadError(kind.Where(),
                  "unknown kind \"" + std::string(name) + "\"; expected one of " + list);
}

// Members are initialised in the order the class declares them: folder_ reads options_ because the
// parameter has been moved from, and csv_ needs folder_ to exist already.
Reader::Reader(ReaderOptions options)
    : options_(std::move(options)),
      folder_(options_.dataDir, Resolution::Kernel, options_.files),
      csv_(folder_) {
  // The element refers to memory owned by emptyParser_, so that parser must not parse anything
  // else.
  emptyObject_ = emptyParser_.parse(std::string_view("{}")).value();
}

const DataArray* Reader::Data(std::string_view name) const {
  const auto it = options_.data.find(name);
  return it == options_.data.end() ? nullptr : &it->second;
}

std::filesystem::path Reader::DataFile(const Node& node, std::string_view name,
                                       std::size_t limit) const {
  try {
    const std::filesystem::path relative = folder_.Relative(name);
    folder_.Check(name, limit);
    return relative;
  } catch (const DataFileError& e) {
    throw ReadError(node.Where(), e.what());
  }
}

std::shared_ptr<const TrueTypeFont> Reader::Font(const Node& node, std::string_view name) {
  const std::filesystem::path file = DataFile(node, name, kMaxFontFileBytes);
  // The key is the relative path, so names that resolve to the same path share one font. A failed
  // read or parse leaves a null entry, which the next call takes as not loaded and tries again.
  auto& font = fonts_[file];
  if (font) return font;
  try {
    const FileBytes bytes = folder_.Read(file.native(), kMaxFontFileBytes);
    const std::string_view text = bytes.Text();
    font = ParseFont(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
  } catch (const DataFileError& e) {
    throw ReadError(node.Where(), e.what());
  } catch (const Error& e) {
    throw ReadError(node.Where(), internal::Quoted(file.native()) + ": " + e.what());
  }
  return font;
}

namespace {

// The edit distance of two short keys, for suggestions.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row of the edit table is enough: after round i, row[j] is the distance from the first i
  // characters of a to the first j of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      // The three candidates drop a character of a, insert one of b, or match or substitute. The
      // old row[j] is kept in up because the next column needs it as its diagonal.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

void UnknownField(const Node& node, std::string_view key,
                  const std::vector<std::string_view>& allowed) {
  std::string list;
  std::string_view closest;
  std::size_t best = 3;  // suggest only near misses
  for (const auto a : allowed) {
    list += (list.empty() ? "" : ", ") + std::string(a);
    const std::size_t d = Distance(key, a);
    // Strictly less, so the first of equally close names wins. For "Lef" against Top, Left and
    // Right, Top is 3 away and is passed over, then Left at 1 is taken.
    if (d < best) {
      best = d;
      closest = a;
    }
  }
  std::string message = "unknown field \"" + std::string(key) + "\"";
  if (!closest.empty()) message += " (did you mean \"" + std::string(closest) + "\"?)";
  throw ReadError(node.Where(), message + "; the fields here are " + list);
}

void RejectRepeatedKeys(const Node& node, simdjson::dom::object object) {
  // The keys with their places, sorted: a repeat follows its first copy, so the smallest place
  // of a key equal to the one before it is the first repeat in the text.
  std::vector<std::pair<std::string_view, std::size_t>> keys;
  for (const auto field : object)
    keys.emplace_back(field.key, keys.size());
  std::sort(keys.begin(), keys.end());
  const std::pair<std::string_view, std::size_t>* repeat = nullptr;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    // For keys b, a, b, a the sorted pairs are (a,1), (a,3), (b,0), (b,2); the repeats sit at 3
    // and 2, so b is reported.
    if (keys[i].first == keys[i - 1].first && (!repeat || keys[i].second < repeat->second)) {
      repeat = &keys[i];
    }
  }
  if (!repeat) return;
  const std::string key(repeat->first);
  throw ReadError(node.path.empty() ? key : node.path + "." + key, "given more than once");
}

}  // namespace tickmark::cli
