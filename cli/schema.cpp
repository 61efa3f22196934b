#include "schema.hpp"

namespace tickmark::cli {

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string SchemaWriter::Ref(const std::string& name,
                              const std::function<std::string(SchemaWriter&)>& generate) {
  if (defs_.find(name) == defs_.end()) {
    defs_[name] = "{}";  // a placeholder while generating, for types that contain themselves
    defs_[name] = generate(*this);
  }
  return "{\"$ref\":\"#/$defs/" + name + "\"}";
}

std::string SchemaWriter::Document(const std::string& root) const {
  std::string defs;
  for (const auto& [name, schema] : defs_) {
    defs += (defs.empty() ? "" : ",\n") + JsonString(name) + ":" + schema;
  }
  // The root's own braces are opened up to add the schema's header and its definitions.
  return "{\"$schema\":\"https://json-schema.org/draft/2020-12/schema\",\n"
         "\"title\":\"tickmark chart description\",\n" +
         root.substr(1, root.size() - 2) + ",\n\"$defs\":{\n" + defs + "}}\n";
}

}  // namespace tickmark::cli
