/*
 * Reads the held values through int indexes, with the length capped at Unbounded before it is
 * narrowed and each read checked against that capped length.
 */
#include "tickmark/seq/array.hpp"

#include <algorithm>
#include <cstddef>

namespace tickmark::seq {

int Array::Len() const {
  return static_cast<int>(std::min(values_.size(), static_cast<std::size_t>(Unbounded)));
}

double Array::GetValue(int index) const {
  if (index < 0 || index >= Len()) ThrowIndexOutOfRange(index, Len());
  return values_[static_cast<std::size_t>(index)];
}

}  // namespace tickmark::seq
