#pragma once
// Arrays that the program reading a description hands over with it, named in the description as
// {"Data": "name"} wherever numbers or times are expected. The Python package passes numpy arrays
// this way: they are read where they lie, and a line series whose x and y values both come from
// data draws from them without a copy (array_series.hpp).
//
//   DataArrays data{{"y", DataArray::Numbers(ys.data(), ys.size())}};
//   auto d = ReadDescription(R"({"Series": [{"Kind": "ContinuousSeries",
//                                "XValues": [1, 2, 3], "YValues": {"Data": "y"}}]})",
//                            {.data = data});
//
// The arrays must outlive the description read from them and stay unchanged while it renders.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tickmark/time.hpp"

namespace tickmark::cli {

class Reader;
struct Node;

// One array of numbers or times in the caller's memory, read through a stride.
//
// Guarantees: data points at size elements spaced stride bytes apart; unitNanos is positive for
// times. A value of type Other is refused wherever it is named, with typeName in the message.
struct DataArray {
  enum class Type {
    Float64,  // double
    Float32,  // float, widened when read
    Times,    // std::int64_t counts of unitNanos since the Unix epoch; INT64_MIN is no time
    Other,    // anything else: refused with its typeName
  };
  const std::byte* data = nullptr;
  std::size_t size = 0;
  std::ptrdiff_t stride = 0;  // bytes from one element to the next
  Type type = Type::Other;
  std::int64_t unitNanos = 1;  // for times: nanoseconds per count
  std::string typeName{};      // for messages: "float64", "<U5", "a 2-dimensional array", ...

  // Contiguous doubles.
  [[nodiscard]] static DataArray Numbers(const double* values, std::size_t count);

  [[nodiscard]] bool IsNumbers() const noexcept {
    return type == Type::Float64 || type == Type::Float32;
  }
  // Element i as a double: a number, or a time as nanoseconds since the epoch (saturated as Time
  // converts; no time is NaN). i < size.
  [[nodiscard]] double At(std::size_t i) const noexcept;
  // Elements start to start + out.size() - 1 into out, as At gives them; they lie below size.
  void Read(std::size_t start, std::span<double> out) const noexcept;
};

// The arrays of one read, by name.
using DataArrays = std::map<std::string, DataArray, std::less<>>;

// A data array a field is to be filled from once the whole description is read (unless a line
// series takes it in place first).
struct DataBinding {
  void* target = nullptr;  // the std::vector<double> or std::vector<Time> to fill
  bool times = false;      // which of the two target is
  const DataArray* array = nullptr;
  std::string path{};  // where the reference is written
};

// Whether node is a data reference {"Data": "name"}.
[[nodiscard]] bool IsDataRef(const Node& node);
// Binds target to the array node names, refusing names that are not given and arrays that are not
// numbers (times are read as nanoseconds, as elsewhere in descriptions). Throws ReadError at node.
void BindNumbers(Reader& reader, const Node& node, std::vector<double>& target);
// Binds target to the times array node names. Throws ReadError at node.
void BindTimes(Reader& reader, const Node& node, std::vector<Time>& target);
// The arrays targets x and y are bound to, taken out of reader's list, when both are bound;
// nothing (and the list unchanged) otherwise.
[[nodiscard]] std::optional<std::pair<DataArray, DataArray>> TakeBoundPair(Reader& reader,
                                                                           const void* x,
                                                                           const void* y);
// Fills every field still bound to a data array with a copy of it. Throws ReadError for a time
// that is none (NaT) in a list of times.
void FillBindings(Reader& reader);
// The schema of a data reference.
[[nodiscard]] std::string DataRefSchema();

}  // namespace tickmark::cli
