#include "tickmark/core/continuous_range.hpp"

#include <algorithm>
#include <array>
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

// The linear mapping of Translate in two steps, inline so that a batch loop pays no call per
// value: the offset in pixels as a double, then its saturated ceiling (from the far end when
// descending).
double ScaledOffset(const ContinuousRangeFields& f, double value) {
  return (value - f.Min) / (f.Max - f.Min) * f.Domain;
}

int FinishOffset(const ContinuousRangeFields& f, double scaled) {
  const int offset = util::CeilInt(scaled);
  if (!f.Descending) return offset;
  // In 64 bits: Domain minus a saturated offset does not fit an int.
  return util::ClampInt(static_cast<std::int64_t>(f.Domain) - offset);
}

int TranslateLinear(const ContinuousRangeFields& f, double value) {
  return FinishOffset(f, ScaledOffset(f, value));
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
  // A chunk's offsets are computed in a loop of their own, which the compiler vectorises (the
  // same operations in the same order as Translate, so the same results), then finished.
  constexpr std::size_t kChunk = 256;
  std::array<double, kChunk> scaled;
  for (std::size_t at = 0; at < values.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, values.size() - at);
    for (std::size_t i = 0; i < n; ++i)
      scaled[i] = ScaledOffset(*this, values[at + i]);
    for (std::size_t i = 0; i < n; ++i)
      out[at + i] = FinishOffset(*this, scaled[i]);
  }
}

}  // namespace tickmark
