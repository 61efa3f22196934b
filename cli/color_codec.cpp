// The codec of colours: "#rrggbb", "#rrggbbaa", "#rgb", [r, g, b, a] or an object.

#include "values.hpp"

#include "value_readers.hpp"

namespace tickmark::cli {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns false, leaving out untouched, unless s is '#' followed by exactly 3, 6 or 8 hex digits.
// All digits are checked first, so the arithmetic below never sees HexDigit's -1.
bool ParseHexColor(std::string_view s, Color& out) {
  if (s.empty() || s.front() != '#') return false;
  s.remove_prefix(1);
  for (const char c : s) {
    if (HexDigit(c) < 0) return false;
  }
  const auto pair = [&](std::size_t i) {
    return static_cast<std::uint8_t>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1]));
  };
  // Multiplying by 17 doubles a digit: 'a' is 10, giving 170, the same as "aa".
  if (s.size() == 3) {
    out = {static_cast<std::uint8_t>(HexDigit(s[0]) * 17),
           static_cast<std::uint8_t>(HexDigit(s[1]) * 17),
           static_cast<std::uint8_t>(HexDigit(s[2]) * 17), 255};
    return true;
  }
  if (s.size() != 6 && s.size() != 8) return false;
  out = {pair(0), pair(2), pair(4), s.size() == 8 ? pair(6) : std::uint8_t{255}};
  return true;
}

}  // namespace

void Codec<Color>::Read(Reader& reader, const Node& node, Color& value) {
  constexpr std::string_view kForms =
      "a colour: \"#rrggbb\", \"#rrggbbaa\", \"#rgb\" or [r, g, b, a]";
  if (node.value.is_string()) {
    if (!ParseHexColor(node.value.get_string().value_unsafe(), value)) node.Expected(kForms);
    return;
  }
  // Only the keys present, or overridden, are read; the other channels keep what value already
  // held.
  if (node.value.is_object()) {
    ReadFields(reader, node, value, Record<Color>::Fields());
    return;
  }
  simdjson::dom::array array;
  // The size check also keeps the loop below within the four slots of channels.
  if (node.value.get(array) != simdjson::SUCCESS || (array.size() != 3 && array.size() != 4)) {
    node.Expected(kForms);
  }
  // Alpha starts at 255, so a three-element array is opaque.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  std::size_t i = 0;
  for (const auto element : array) {
    channels[i] = static_cast<std::uint8_t>(ReadInteger(reader.Element(node, i, element), 0, 255));
    ++i;
  }
  // Assigned only after every element has been read, so value never holds a half-read array.
  value = {channels[0], channels[1], channels[2], channels[3]};
}
// The three alternatives are different JSON types, so at most one can match, as oneOf demands. The
// pattern accepts the same digit counts as ParseHexColor and must change with it.
std::string Codec<Color>::Schema(SchemaWriter& writer) {
  return writer.Ref("Color", [](SchemaWriter& w) {
    return R"({"oneOf":[{"type":"string","pattern":"^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"},)"
           R"({"type":"array","minItems":3,"maxItems":4,"items":{"type":"integer","minimum":0,"maximum":255}},)" +
           FieldsSchema(w, Record<Color>::Fields()) + "]}";
  });
}

}  // namespace tickmark::cli
