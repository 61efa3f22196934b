#include "tickmark/core/log_range.hpp"

#include <cmath>
#include <cstdint>

#include "absl/strings/str_format.h"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"

namespace tickmark {

std::string LogRange::String() const {
  return absl::StrFormat("LogRange [%g,%g] => %d", Min, Max, Domain);
}

int LogRange::Translate(double value) const {
  const double lo = std::log10(Min);
  const double ratio = (std::log10(value) - lo) / (std::log10(Max) - lo);
  const int offset = util::TruncInt(std::ceil(ratio * Domain));
  if (!Descending) return offset;
  // In 64 bits: Domain minus a saturated offset does not fit an int.
  return util::ClampInt(static_cast<std::int64_t>(Domain) - offset);
}

}  // namespace tickmark
