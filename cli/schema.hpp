#pragma once
// Builds the JSON Schema of the description format from the codecs: each named type is written
// once under "$defs" and referred to by "$ref" everywhere else.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tickmark::cli {

// The text as a JSON string literal.
[[nodiscard]] std::string JsonString(std::string_view text);

// Collects the named definitions of one schema.
class SchemaWriter {
 public:
  // {"$ref":"#/$defs/<name>"}, generating the definition the first time the name is asked for.
  [[nodiscard]] std::string Ref(const std::string& name,
                                const std::function<std::string(SchemaWriter&)>& generate);
  // The whole schema document: root as the top-level schema, with every definition made so far.
  [[nodiscard]] std::string Document(const std::string& root) const;

 private:
  std::map<std::string, std::string> defs_{};
};

}  // namespace tickmark::cli
