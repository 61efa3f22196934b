/*
 * Builds the shared out-of-range error, printing the length as the exclusive upper bound.
 */
#include "tickmark/seq/provider.hpp"

#include <absl/strings/str_format.h>

#include "tickmark/error.hpp"

namespace tickmark::seq {

void ThrowIndexOutOfRange(int index, int len) {
  throw Error(absl::StrFormat("index %d out of range [0, %d)", index, len));
}

}  // namespace tickmark::seq
