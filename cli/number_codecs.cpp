// Codecs of numbers, truth values and text, and of a font named by its file (or a fallback list).

#include "values.hpp"

#include <absl/strings/str_format.h>

#include <cmath>
#include <limits>

#include "tickmark/util/internal/convert.hpp"
#include "value_readers.hpp"

namespace tickmark::cli {

// Accepts a number written as a double when it is whole: 3.0 and 1e3 are read as 3 and 1000, while
// 2.5 is refused. Both bounds are inclusive.
std::int64_t ReadInteger(const Node& node, std::int64_t lo, std::int64_t hi) {
  std::int64_t v = 0;
  double d = 0;
  if (node.value.is_int64()) {
    v = node.value.get_int64().value_unsafe();
  } else if (node.value.is_double() && (d = node.value.get_double().value_unsafe()) >= -0x1p53 &&
             d <= 0x1p53 && d == std::trunc(d)) {
    // Beyond 2^53 neighbouring integers share one double, so the value written could no longer be
    // told; such doubles are refused above.
    v = util::TruncInt64(d);  // exact: an integer within 2^53
  } else if (node.value.is_uint64() || node.value.is_double()) {
    // Fractions, large doubles and integers above the int64 range are numbers, so the message adds
    // the bounds; other types get the shorter one.
    node.Expected("an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  } else {
    node.Expected("an integer");
  }
  // Applies to both accepted forms: with bounds 0 and 255, 300 and 300.0 are refused alike.
  if (v < lo || v > hi) {
    node.Expected("an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  return v;
}

std::string_view ReadText(const Node& node) {
  // An override such as --set Title=2024 parses as a JSON number, but its text is what a string
  // field needs. The same bare number inside the description is refused. The result is a view, so
  // a caller that keeps it must copy it.
  if (node.set != nullptr && node.set->isJson && !node.value.is_string()) return node.set->text;
  std::string_view s;
  if (node.value.get(s) != simdjson::SUCCESS) node.Expected("a string");
  return s;
}

void Codec<bool>::Read(Reader&, const Node& node, bool& value) {
  if (node.value.get(value) != simdjson::SUCCESS) node.Expected("true or false");
}
std::string Codec<bool>::Schema(SchemaWriter&) {
  return R"({"type":"boolean"})";
}

void Codec<std::uint8_t>::Read(Reader&, const Node& node, std::uint8_t& value) {
  // ReadInteger has already checked the range, so the cast cannot lose anything.
  value = static_cast<std::uint8_t>(ReadInteger(node, 0, 255));
}
std::string Codec<std::uint8_t>::Schema(SchemaWriter&) {
  return R"({"type":"integer","minimum":0,"maximum":255})";
}

void Codec<int>::Read(Reader&, const Node& node, int& value) {
  value = static_cast<int>(
      ReadInteger(node, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
std::string Codec<int>::Schema(SchemaWriter&) {
  // The literal bounds are those of a 32-bit int, whereas Read takes its bounds from
  // numeric_limits.
  return R"({"type":"integer","minimum":-2147483648,"maximum":2147483647})";
}

void Codec<std::int64_t>::Read(Reader&, const Node& node, std::int64_t& value) {
  value = ReadInteger(node, std::numeric_limits<std::int64_t>::min(),
                      std::numeric_limits<std::int64_t>::max());
}
std::string Codec<std::int64_t>::Schema(SchemaWriter&) {
  return R"({"type":"integer"})";
}

void Codec<double>::Read(Reader&, const Node& node, double& value) {
  // simdjson converts integers to double here, so 3 is accepted as well as 3.0.
  if (node.value.get(value) != simdjson::SUCCESS) node.Expected("a number");
}
std::string Codec<double>::Schema(SchemaWriter&) {
  return R"({"type":"number"})";
}

void Codec<std::string>::Read(Reader&, const Node& node, std::string& value) {
  value = std::string(ReadText(node));
}
std::string Codec<std::string>::Schema(SchemaWriter&) {
  return R"({"type":"string"})";
}

void Codec<std::shared_ptr<const TrueTypeFont>>::Read(Reader& reader, const Node& node,
                                                      std::shared_ptr<const TrueTypeFont>& value) {
  simdjson::dom::array array;
  // Anything but an array is taken as a single font name, and ReadText refuses what is not text.
  if (node.value.get(array) != simdjson::SUCCESS) {
    value = reader.Font(node, ReadText(node));
    return;
  }
  // Checked before the loop, so an overlong list is refused without loading a font.
  if (array.size() == 0 || array.size() > kMaxFallbackFonts) {
    node.Expected(
        absl::StrFormat("a font file or a list of 1 to %d font files", kMaxFallbackFonts));
  }
  std::vector<std::shared_ptr<const TrueTypeFont>> fonts;
  std::size_t i = 0;
  for (const auto element : array) {
    // Each entry gets its own node, with an index from 0, so an error can point to the entry
    // rather than the whole list.
    const Node item = reader.Element(node, i++, element);
    fonts.push_back(reader.Font(item, ReadText(item)));
  }
  value = FontWithFallbacks(std::move(fonts));
}
std::string Codec<std::shared_ptr<const TrueTypeFont>>::Schema(SchemaWriter&) {
  // The limit is filled in from the constant that Read checks, so the schema follows when it
  // changes.
  return absl::StrFormat(R"({"oneOf":[{"type":"string","description":"a TrueType font file"},)"
                         R"({"type":"array","items":{"type":"string"},"minItems":1,"maxItems":%d,)"
                         R"("description":"TrueType font files in fallback order"}]})",
                         kMaxFallbackFonts);
}

}  // namespace tickmark::cli
