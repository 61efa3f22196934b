#include "json_syntax.hpp"

#include <optional>

namespace tickmark::cli {
namespace {

namespace od = simdjson::ondemand;

// Reads every value below v, so that the on-demand parser meets the first fault in the text. The
// parser does not bound the nesting itself: arrays and objects deeper than depthLeft levels are a
// fault.
simdjson::error_code Walk(od::value v, std::size_t depthLeft) {
  od::json_type type{};
  if (const auto e = v.type().get(type)) return e;
  if ((type == od::json_type::object || type == od::json_type::array) && depthLeft == 0) {
    return simdjson::DEPTH_ERROR;
  }
  switch (type) {
    case od::json_type::object: {
      od::object object;
      if (const auto e = v.get_object().get(object)) return e;
      for (auto field : object) {
        std::string_view key;
        od::value value;
        if (const auto e = field.unescaped_key().get(key)) return e;
        if (const auto e = field.value().get(value)) return e;
        if (const auto e = Walk(value, depthLeft - 1)) return e;
      }
      return simdjson::SUCCESS;
    }
    case od::json_type::array: {
      od::array array;
      if (const auto e = v.get_array().get(array)) return e;
      for (auto element : array) {
        od::value value;
        if (const auto e = element.get(value)) return e;
        if (const auto e = Walk(value, depthLeft - 1)) return e;
      }
      return simdjson::SUCCESS;
    }
    case od::json_type::number:
      return v.get_double().error();
    case od::json_type::string:
      return v.get_string().error();
    case od::json_type::boolean:
      return v.get_bool().error();
    case od::json_type::null:
      return v.is_null().error();
  }
  return simdjson::SUCCESS;
}

// The offset of the fault found by walking text, and whether it is content after the value.
struct WalkFault {
  std::size_t offset = 0;
  bool trailing = false;
};
std::optional<WalkFault> FindByWalking(const simdjson::padded_string& text, std::size_t maxDepth) {
  od::parser parser;
  // The walk stops at maxDepth levels itself; the parser counts the document as a level too and
  // asserts (in builds with assertions) on reaching its own bound, so it gets room for both.
  if (parser.allocate(text.size(), maxDepth + 2) != simdjson::SUCCESS) return std::nullopt;
  od::document document;
  // The faults found before the walk (an unclosed string, a control character in a string, bad
  // UTF-8) have no position.
  if (parser.iterate(text).get(document) != simdjson::SUCCESS) return std::nullopt;
  od::value root;
  simdjson::error_code error = document.get_value().get(root);
  if (error == simdjson::SUCCESS) error = Walk(root, maxDepth);
  const char* at = nullptr;
  if (document.current_location().get(at) != simdjson::SUCCESS) return std::nullopt;
  return WalkFault{.offset = static_cast<std::size_t>(at - text.data()),
                   .trailing = error == simdjson::SUCCESS};
}

// The opening quote of the string still open at the end of text, for an unclosed string: the
// last quote not escaped by an odd run of backslashes.
std::optional<std::size_t> UnclosedStringStart(std::string_view text) {
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] != '"') continue;
    std::size_t backslashes = 0;
    while (backslashes < i && text[i - 1 - backslashes] == '\\')
      ++backslashes;
    if (backslashes % 2 == 0) return i;
  }
  return std::nullopt;
}

}  // namespace

JsonSyntaxFault LocateJsonSyntaxError(std::string_view json, simdjson::error_code error,
                                      std::size_t maxDepth) {
  JsonSyntaxFault fault{.message = simdjson::error_message(error)};
  std::optional<std::size_t> offset;
  if (error == simdjson::UNCLOSED_STRING) {
    offset = UnclosedStringStart(json);
  } else {
    const simdjson::padded_string text(json);
    if (const auto found = FindByWalking(text, maxDepth)) {
      offset = found->offset;
      if (found->trailing) fault.message = simdjson::error_message(simdjson::TRAILING_CONTENT);
    }
  }
  if (!offset || *offset > json.size()) return fault;
  fault.line = 1;
  fault.column = 1;
  for (const char c : json.substr(0, *offset)) {
    if (c == '\n') {
      ++fault.line;
      fault.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++fault.column;  // not a UTF-8 continuation byte: a new character
    }
  }
  return fault;
}

}  // namespace tickmark::cli
