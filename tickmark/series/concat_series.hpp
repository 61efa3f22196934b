#pragma once
// Several series read as one run of values.
//
//   tickmark::ConcatSeries all{.Series = {first, second}};
//   auto [x, y] = all.GetValue(first->Len());   // the first point of second

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark {

// An ordered list of series whose values are read end to end. It is neither a Series nor a
// ValuesProvider itself; members that are not ValuesProviders take no indexes.
struct ConcatSeries {
  // The series concatenated, in order.
  std::vector<std::shared_ptr<tickmark::Series>> Series{};

  // The sum of Len() over the members that are ValuesProviders (saturated at the largest int).
  [[nodiscard]] int Len() const;
  // The values of the member whose span holds index, at index minus the span's start; (0, 0) for an
  // index outside every span (negative ones included).
  [[nodiscard]] std::pair<double, double> GetValue(int index) const;
  // Each member's Validate in order; the first error, or nothing.
  [[nodiscard]] std::optional<Error> Validate() const;
};

}  // namespace tickmark
