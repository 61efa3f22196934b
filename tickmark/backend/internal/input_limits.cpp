/*
 * Compares sizes the caller hands in with fixed limits and builds the Error for those that exceed
 * them.
 */
#include "tickmark/backend/internal/input_limits.hpp"

#include <absl/strings/str_format.h>

namespace tickmark::internal {

void CheckTextLength(std::string_view text) {
  // The limit itself is allowed, and it counts bytes, so non-ASCII UTF-8 text reaches it with
  // fewer characters.
  if (text.size() <= kMaxTextBytes) return;
  throw Error(absl::StrFormat("text of %d bytes is longer than the limit of %d bytes", text.size(),
                              kMaxTextBytes));
}

void CheckRasterSides(int width, int height) {
  if (width <= kMaxRasterSide && height <= kMaxRasterSide) return;
  throw Error(absl::StrFormat("PNG: a %dx%d image has a side longer than %d pixels", width, height,
                              kMaxRasterSide));
}

// Returns the Error for callers that report problems without throwing; CheckListLength throws the
// same one.
std::optional<Error> ListTooLong(std::size_t n, std::string_view what) {
  if (n <= kMaxListEntries) return std::nullopt;
  return Error(absl::StrFormat("too many %s: %d, the limit is %d", what, n, kMaxListEntries));
}

void CheckListLength(std::size_t n, std::string_view what) {
  if (auto e = ListTooLong(n, what)) throw *e;
}

void ThrowOutOfMemory() {
  throw Error("out of memory while rendering");
}

}  // namespace tickmark::internal
