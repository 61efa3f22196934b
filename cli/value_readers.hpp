#pragma once
// Readers of plain JSON values that several codec files share.

#include <cstdint>
#include <string>
#include <string_view>

#include "absl/time/time.h"
#include "codec.hpp"
#include "tickmark/time.hpp"

namespace tickmark::cli {

// An integer of the range [lo, hi]; a JSON number with a fraction is refused, one written with a
// zero fraction (800.0, as some JSON writers put it) is not.
[[nodiscard]] std::int64_t ReadInteger(const Node& node, std::int64_t lo, std::int64_t hi);

// The text of a string node; a --set value that happens to be JSON (Title=2024) is still the text
// it was written as.
[[nodiscard]] std::string_view ReadText(const Node& node);

// The time text reads as with layout (empty: RFC 3339) in zone; throws ReadError at node when it
// does not parse.
[[nodiscard]] Time ParseTimeAt(const Node& node, std::string_view text, const std::string& layout,
                               absl::TimeZone zone);

}  // namespace tickmark::cli
