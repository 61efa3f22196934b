#pragma once
// How a description maps onto the C++ records: a Codec per value type reads a JSON value into it
// and states its JSON Schema, and a record is a table of named fields (records.cpp and the
// files beside it), one entry per field:
//
//   TICKMARK_RECORD(Tick, TICKMARK_FIELD(Value), TICKMARK_FIELD(Label))
//
// Adding a field of a type that already has a codec is one TICKMARK_FIELD entry in its record's
// table; the reader, its errors and the schema follow. A field of a new type also needs a Codec
// (values.hpp shows the pattern), a new series or range class a line in the kinds of
// series_codecs.cpp. TICKMARK_FIELD names the JSON key after the C++ member, so the two cannot
// drift apart. Reading a record rejects keys that are not in its table; a member without an entry
// is not readable from JSON.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "reader.hpp"
#include "schema.hpp"

namespace tickmark::cli {

// Reads a JSON value into T and writes T's schema. Specialised per value type; the primary
// template serves records (types with a Record<T> table).
template <class T>
struct Codec;

// One field of record R: its JSON key, how to read it into a record, and its schema.
template <class R>
struct Field {
  std::string_view name;
  void (*read)(Reader& reader, const Node& node, R& record);
  std::string (*schema)(SchemaWriter& writer);
};

// The table of a record type: its schema name and its fields, in the record's order.
template <class R>
struct Record {
  static const std::string_view Name;
  static std::span<const Field<R>> Fields();
};

namespace detail {
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};
}  // namespace detail

// The field for a data member, read and described by the member type's Codec.
template <auto Member>
constexpr Field<typename detail::MemberOf<decltype(Member)>::Class> MemberField(
    std::string_view name) {
  using M = detail::MemberOf<decltype(Member)>;
  return {name,
          [](Reader& reader, const Node& node, typename M::Class& record) {
            Codec<typename M::Type>::Read(reader, node, record.*Member);
          },
          [](SchemaWriter& writer) { return Codec<typename M::Type>::Schema(writer); }};
}

// The field of member `name` of the record type R in scope, under the member's own name.
#define TICKMARK_FIELD(name) ::tickmark::cli::MemberField<&R::name>(#name)

// Defines the table of record type Type, named after it, as the constant expression given (an
// array of fields; R names Type in it). The name is unused for a record only one file reads
// without a schema of its own.
#define TICKMARK_RECORD_TABLE(Type, ...)                              \
  template <>                                                         \
  [[maybe_unused]] const std::string_view Record<Type>::Name = #Type; \
  template <>                                                         \
  std::span<const Field<Type>> Record<Type>::Fields() {               \
    using R = Type;                                                   \
    static constexpr auto kFields = __VA_ARGS__;                      \
    return kFields;                                                   \
  }

// Defines the table of record type Type from its fields (TICKMARK_FIELD lines).
#define TICKMARK_RECORD(Type, ...) TICKMARK_RECORD_TABLE(Type, std::array{__VA_ARGS__})

// Both tables, one after the other (records that share leading fields).
template <class R, std::size_t N, std::size_t M>
constexpr std::array<Field<R>, N + M> Concat(const std::array<Field<R>, N>& a,
                                             const std::array<Field<R>, M>& b) {
  std::array<Field<R>, N + M> out{};
  for (std::size_t i = 0; i < N; ++i)
    out[i] = a[i];
  for (std::size_t i = 0; i < M; ++i)
    out[N + i] = b[i];
  return out;
}

// Reads an object node into record by fields: every key must be a field (or "Kind" when
// allowKind; the caller reads it with Reader::KindOf), and overrides of fields the object lacks
// are read too.
template <class R>
void ReadFields(Reader& reader, const Node& node, R& record, std::span<const Field<R>> fields,
                bool allowKind = false);

// The schema of an object of fields; with kinds, it also has a "Kind" (one of them), required
// unless kindRequired is false.
template <class R>
std::string FieldsSchema(SchemaWriter& writer, std::span<const Field<R>> fields,
                         std::span<const std::string_view> kinds = {}, bool kindRequired = true);

// Throws the unknown-key error for key at node, listing the keys allowed.
[[noreturn]] void UnknownField(const Node& node, std::string_view key,
                               const std::vector<std::string_view>& allowed);

// Throws ReadError "<path of key>: given more than once" for the first key object repeats. A
// field is read once: a second copy would replace records that CSV columns and series references
// read earlier are already bound to.
void RejectRepeatedKeys(const Node& node, simdjson::dom::object object);

template <class R>
void ReadFields(Reader& reader, const Node& node, R& record, std::span<const Field<R>> fields,
                bool allowKind) {
  simdjson::dom::object object;
  if (node.value.get(object) != simdjson::SUCCESS) node.Expected("an object");
  RejectRepeatedKeys(node, object);
  const auto find = [&](std::string_view key) -> const Field<R>* {
    for (const auto& f : fields) {
      if (f.name == key) return &f;
    }
    if (allowKind && key == "Kind") return nullptr;
    std::vector<std::string_view> allowed;
    if (allowKind) allowed.push_back("Kind");
    for (const auto& f : fields)
      allowed.push_back(f.name);
    UnknownField(node, key, allowed);
  };
  for (const auto [key, value] : object) {
    if (const Field<R>* f = find(key)) f->read(reader, reader.Child(node, key, value), record);
  }
  if (reader.overrides().Empty()) return;
  for (const std::string& key : reader.overrides().KeysInside(node.path)) {
    simdjson::dom::element present;
    if (object[key].get(present) == simdjson::SUCCESS) continue;
    if (const Field<R>* f = find(key)) {
      f->read(reader, reader.Child(node, key, reader.EmptyObject()), record);
    }
  }
}

template <class R>
std::string FieldsSchema(SchemaWriter& writer, std::span<const Field<R>> fields,
                         std::span<const std::string_view> kinds, bool kindRequired) {
  std::string properties;
  if (kinds.size() == 1) properties = "\"Kind\":{\"const\":" + JsonString(kinds[0]) + "}";
  if (kinds.size() > 1) {
    for (const auto k : kinds)
      properties += (properties.empty() ? "" : ",") + JsonString(k);
    properties = "\"Kind\":{\"enum\":[" + properties + "]}";
  }
  for (const auto& f : fields) {
    if (!properties.empty()) properties += ",";
    properties += JsonString(f.name) + ":" + f.schema(writer);
  }
  return "{\"type\":\"object\",\"properties\":{" + properties + "}," +
         (!kinds.empty() && kindRequired ? "\"required\":[\"Kind\"]," : "") +
         "\"additionalProperties\":false}";
}

// Records: an object of the record's fields, described once under its name.
template <class T>
struct Codec {
  static void Read(Reader& reader, const Node& node, T& value) {
    ReadFields(reader, node, value, Record<T>::Fields());
  }
  static std::string Schema(SchemaWriter& writer) {
    return writer.Ref(std::string(Record<T>::Name),
                      [](SchemaWriter& w) { return FieldsSchema(w, Record<T>::Fields()); });
  }
};

}  // namespace tickmark::cli
