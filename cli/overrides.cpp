/*
 * Turns --set arguments into pairs of path and value and answers the reader's questions about
 * them. Add splits an assignment, normalises its path and parses its value. The lookups then
 * compare the stored paths as plain text with those the reader builds, so both sides must spell a
 * path the same way. At also marks what it finds as used, and CheckAllUsed relies on those marks,
 * so it belongs after the whole description has been read.
 */
#include "overrides.hpp"

#include <algorithm>

#include "read_error.hpp"
#include "schema.hpp"

namespace tickmark::cli {
namespace {

bool AllDigits(std::string_view s) {
  // An empty string does not count as digits, so "[]" is refused as an index.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether inner lies strictly inside outer: outer.x or outer[i] (or everything, for the root).
bool Inside(std::string_view inner, std::string_view outer) {
  if (outer.empty()) return !inner.empty();
  // The character after the prefix must begin a new step: "XAxis.Name" is inside "XAxis" but not
  // inside "XAxi". The size test keeps that character in range.
  return inner.size() > outer.size() && inner.substr(0, outer.size()) == outer &&
         (inner[outer.size()] == '.' || inner[outer.size()] == '[');
}

}  // namespace

std::string NormalisePath(std::string_view path, const std::string& location) {
  std::string out;
  if (!path.empty() && path.front() == '.') path.remove_prefix(1);
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '[') {
      const std::size_t close = path.find(']', i);
      if (close == std::string_view::npos || !AllDigits(path.substr(i + 1, close - i - 1))) {
        throw ReadError(location, "an index is written [0], [1], ...");
      }
      out += path.substr(i, close - i + 1);
      i = close + 1;
      if (i < path.size() && path[i] == '.') ++i;
      continue;
    }
    const std::size_t end = std::min(path.find_first_of(".[", i), path.size());
    const std::string_view key = path.substr(i, end - i);
    if (key.empty()) throw ReadError(location, "the path has an empty field name");
    // A numeric key becomes an index: "Series.0.Style" grows as "Series", "Series[0]",
    // "Series[0].Style".
    if (AllDigits(key)) {
      out += '[';
      out += key;
      out += ']';
    } else {
      if (!out.empty()) out += '.';
      out += key;
    }
    i = end;
    if (i < path.size() && path[i] == '.') {
      ++i;
      if (i == path.size()) throw ReadError(location, "the path ends in '.'");
    }
  }
  if (out.empty()) throw ReadError(location, "the path is empty");
  return out;
}

void Overrides::Add(std::string_view assignment) {
  const std::string location = "--set " + std::string(assignment);
  // The first '=' splits, so the value may contain more of them: "Title=a=b" sets "a=b".
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) throw ReadError(location, "expected path=value");
  Entry e;
  e.path = NormalisePath(assignment.substr(0, eq), location);
  e.text = std::string(assignment.substr(eq + 1));
  // A simdjson element points into the document its parser holds, so each entry needs its own
  // parser. The pointer keeps that document in place when entries_ grows and moves the entry.
  e.parser = std::make_unique<simdjson::dom::parser>();
  // Text that is not JSON by itself is a string; so is an empty value.
  if (!e.text.empty() && e.parser->parse(e.text).get(e.value) == simdjson::SUCCESS) {
    e.isJson = true;
  } else {
    const std::string quoted = JsonString(e.text);
    if (e.parser->parse(quoted).get(e.value) != simdjson::SUCCESS) {
      throw ReadError(location, "the value is not valid UTF-8");
    }
  }
  entries_.push_back(std::move(e));
}

const Overrides::Entry* Overrides::At(std::string_view path) {
  Entry* found = nullptr;
  for (auto& e : entries_) {
    // The loop runs on after a match: the last one wins, and earlier duplicates are marked used
    // too, so CheckAllUsed does not report them. The returned pointer holds until the next Add.
    if (e.path == path) {
      e.used = true;
      found = &e;
    }
  }
  return found;
}

bool Overrides::AnyInside(std::string_view path) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return Inside(e.path, path); });
}

std::vector<std::string> Overrides::KeysInside(std::string_view path) const {
  std::vector<std::string> keys;
  for (const auto& e : entries_) {
    if (!Inside(e.path, path)) continue;
    // For path "XAxis" and the entry "XAxis.Style.Show" the rest is ".Style.Show", which yields
    // the key "Style".
    std::string_view rest = std::string_view(e.path).substr(path.size());
    if (rest.front() == '[') continue;
    if (!path.empty()) rest.remove_prefix(1);  // the '.'
    const std::string key(rest.substr(0, rest.find_first_of(".[")));
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

void Overrides::CheckAllUsed() const {
  for (const auto& e : entries_) {
    if (!e.used) {
      throw ReadError("--set " + e.path + "=" + e.text,
                      "the description has nothing at " + e.path + " to set");
    }
  }
}

}  // namespace tickmark::cli
