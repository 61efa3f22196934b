#include "tickmark/core/continuous_range.hpp"

#include <cmath>
#include <cstdint>

#include "absl/strings/str_format.h"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"

namespace tickmark {

bool ContinuousRange::IsZero() const {
  return (Min == 0 || std::isnan(Min)) && (Max == 0 || std::isnan(Max)) && Domain == 0;
}

std::string ContinuousRange::String() const {
  return absl::StrFormat("ContinuousRange [%.2f,%.2f] => %d", Min, Max, Domain);
}

int ContinuousRange::Translate(double value) const {
  const double ratio = (value - Min) / (Max - Min);
  const int offset = util::TruncInt(std::ceil(ratio * Domain));
  if (!Descending) return offset;
  // In 64 bits: Domain minus a saturated offset does not fit an int.
  return util::ClampInt(static_cast<std::int64_t>(Domain) - offset);
}

}  // namespace tickmark
