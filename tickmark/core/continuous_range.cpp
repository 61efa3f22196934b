#include "tickmark/core/continuous_range.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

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

namespace {

// The linear mapping of Translate, inline so that a batch loop pays no call per value.
int TranslateLinear(const ContinuousRangeFields& f, double value) {
  const double ratio = (value - f.Min) / (f.Max - f.Min);
  const int offset = util::CeilInt(ratio * f.Domain);
  if (!f.Descending) return offset;
  // In 64 bits: Domain minus a saturated offset does not fit an int.
  return util::ClampInt(static_cast<std::int64_t>(f.Domain) - offset);
}

}  // namespace

int ContinuousRange::Translate(double value) const {
  return TranslateLinear(*this, value);
}

void ContinuousRange::TranslateBatch(std::span<const double> values, std::span<int> out) const {
  // A subclass (LogRange) maps values its own way.
  if (typeid(*this) != typeid(ContinuousRange)) {
    Range::TranslateBatch(values, out);
    return;
  }
  for (std::size_t i = 0; i < values.size(); ++i)
    out[i] = TranslateLinear(*this, values[i]);
}

}  // namespace tickmark
