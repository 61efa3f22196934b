#pragma once
// Shared objects made from their documented fields.
//
//   auto range = tickmark::Make<tickmark::ContinuousRange>({.Min = 0, .Max = 10});
//   auto series = tickmark::Make<tickmark::ContinuousSeries>({.XValues = {1, 2}, .YValues = {3,
//   4}});

#include <memory>
#include <utility>

namespace tickmark {

// std::make_shared<T>(fields) for the series and range types, whose fields live in an aggregate
// T::Fields so that designated initialisers work although T itself is polymorphic.
template <class T>
[[nodiscard]] std::shared_ptr<T> Make(typename T::Fields fields) {
  return std::make_shared<T>(std::move(fields));
}

}  // namespace tickmark
