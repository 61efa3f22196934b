/*
 * Resolves {"Data": "name"} references in two steps: first bindings, then filled vectors. While a
 * description is read, BindNumbers and BindTimes look the name up through the Reader and append a
 * DataBinding with the target's address; no element is copied yet. TakeBoundPair can withdraw the
 * bindings of two targets so that their arrays are read in place, and FillBindings copies the
 * arrays still listed. Targets must therefore keep their address until FillBindings has run, and
 * TakeBoundPair must come before it.
 */
#include "data_arrays.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "read_error.hpp"
#include "reader.hpp"

namespace tickmark::cli {
namespace {

// Also what Nanos returns when a negative count overflows, so the raw count has to be compared
// with this before it is scaled.
constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();

// Nanoseconds of a count of units, saturated at the int64 limits as times are.
std::int64_t Nanos(std::int64_t count, std::int64_t unitNanos) noexcept {
  std::int64_t ns = 0;
  // The unit is positive, so the sign of count alone tells which limit was passed.
  if (__builtin_mul_overflow(count, unitNanos, &ns)) {
    return count < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
  }
  return ns;
}

template <class T>
T Load(const std::byte* p) noexcept {
  T v;
  // Copied bytewise because a stride may place an element at an address not aligned for T.
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The array a data reference names; throws ReadError at node when there is none.
const DataArray& Named(Reader& reader, const Node& node) {
  // Unchecked access: node must already have passed IsDataRef.
  const Node name = reader.Child(node, "Data", node.value["Data"].value_unsafe());
  std::string_view key;
  if (name.value.get(key) != simdjson::SUCCESS) name.Expected("the name of a data array");
  simdjson::dom::object object = node.value.get_object().value_unsafe();
  for (const auto [k, v] : object) {
    if (k != "Data") {
      throw ReadError(node.Where() + "." + std::string(k),
                      "unknown key; a data reference has only \"Data\"");
    }
  }
  const DataArray* array = reader.Data(key);
  if (array == nullptr) {
    throw ReadError(name.Where(), "no data array is named \"" + std::string(key) + "\"");
  }
  // Times pass here, so BindNumbers accepts them too; BindTimes narrows the type further.
  if (array->type == DataArray::Type::Other) {
    throw ReadError(node.Where(), "expected numbers or times, got data of type " + array->typeName);
  }
  return *array;
}

}  // namespace

DataArray DataArray::Numbers(const double* values, std::size_t count) {
  return {.data = reinterpret_cast<const std::byte*>(values),
          .size = count,
          .stride = sizeof(double),
          .type = Type::Float64,
          .typeName = "float64"};
}

double DataArray::At(std::size_t i) const noexcept {
  // The index is made signed first, so a negative stride steps backwards instead of wrapping to a
  // huge unsigned offset.
  const std::byte* p = data + static_cast<std::ptrdiff_t>(i) * stride;
  switch (type) {
    case Type::Float64:
      return Load<double>(p);
    case Type::Float32:
      return Load<float>(p);
    case Type::Times: {
      const auto count = Load<std::int64_t>(p);
      if (count == kNoTime) return std::numeric_limits<double>::quiet_NaN();
      return static_cast<double>(Nanos(count, unitNanos));
    }
    case Type::Other:
      break;
  }
  return 0;
}

void DataArray::Read(std::size_t start, std::span<double> out) const noexcept {
  if (type == Type::Float64 && stride == sizeof(double)) {
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!out.empty()) std::memcpy(out.data(), data + start * sizeof(double), out.size_bytes());
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = At(start + i);
}

bool IsDataRef(const Node& node) {
  simdjson::dom::object object;
  simdjson::dom::element unused;
  // Any value under "Data" counts, so {"Data": 3} is taken as a reference and gets its precise
  // error from Named.
  return node.value.get(object) == simdjson::SUCCESS &&
         object["Data"].get(unused) == simdjson::SUCCESS;
}

void BindNumbers(Reader& reader, const Node& node, std::vector<double>& target) {
  const DataArray& array = Named(reader, node);
  reader.dataBindings.push_back(
      {.target = &target, .times = false, .array = &array, .path = node.Where()});
}

void BindTimes(Reader& reader, const Node& node, std::vector<Time>& target) {
  const DataArray& array = Named(reader, node);
  if (array.type != DataArray::Type::Times) {
    throw ReadError(node.Where(), "expected times, got data of type " + array.typeName);
  }
  reader.dataBindings.push_back(
      {.target = &target, .times = true, .array = &array, .path = node.Where()});
}

std::optional<std::pair<DataArray, DataArray>> TakeBoundPair(Reader& reader, const void* x,
                                                             const void* y) {
  auto& bindings = reader.dataBindings;
  const auto find = [&](const void* target) {
    return std::find_if(bindings.begin(), bindings.end(),
                        [target](const DataBinding& b) { return b.target == target; });
  };
  const auto bx = find(x);
  const auto by = find(y);
  if (bx == bindings.end() || by == bindings.end()) return std::nullopt;
  // Copied before the erase, which invalidates bx and by. Only the descriptors are copied; the
  // elements stay in the caller's memory.
  std::pair<DataArray, DataArray> arrays{*bx->array, *by->array};
  std::erase_if(bindings, [&](const DataBinding& b) { return b.target == x || b.target == y; });
  return arrays;
}

void FillBindings(Reader& reader) {
  for (const DataBinding& b : reader.dataBindings) {
    const DataArray& a = *b.array;
    if (!b.times) {
      auto& numbers = *static_cast<std::vector<double>*>(b.target);
      numbers.resize(a.size);
      a.Read(0, numbers);
      continue;
    }
    auto& times = *static_cast<std::vector<Time>*>(b.target);
    times.clear();
    times.reserve(a.size);
    for (std::size_t i = 0; i < a.size; ++i) {
      // Read as an integer rather than through At: present-day nanosecond counts, about 1.7e18,
      // exceed the 2^53 up to which a double holds every integer.
      const auto count = Load<std::int64_t>(a.data + static_cast<std::ptrdiff_t>(i) * a.stride);
      if (count == kNoTime) {
        throw ReadError(b.path + "[" + std::to_string(i) + "]", "not a time (NaT)");
      }
      times.push_back(Time::FromUnixNanos(Nanos(count, a.unitNanos), absl::UTCTimeZone()));
    }
  }
  reader.dataBindings.clear();
}

// States the same rules Named enforces: one string under "Data" and no other key. Change both
// together.
std::string DataRefSchema() {
  return R"({"type":"object","properties":{"Data":{"type":"string","description":"the name of an array handed over with the description"}},"required":["Data"],"additionalProperties":false})";
}

}  // namespace tickmark::cli
