/*
 * Serves one joined index space by walking the members on each call and adding up their lengths,
 * with nothing cached, so Len and GetValue agree only while both skip the same members and clamp
 * lengths alike.
 */
#include "tickmark/series/concat_series.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tickmark {
namespace {

const ValuesProvider* AsValues(const std::shared_ptr<tickmark::Series>& s) {
  // A null pointer casts to null, so an empty member is skipped just like one without values.
  return dynamic_cast<const ValuesProvider*>(s.get());
}

}  // namespace

int ConcatSeries::Len() const {
  std::int64_t total = 0;
  for (const auto& s : Series) {
    if (const auto* vp = AsValues(s)) total += std::max(vp->Len(), 0);
  }
  return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

std::pair<double, double> ConcatSeries::GetValue(int index) const {
  if (index < 0) return {0, 0};
  std::int64_t start = 0;
  for (const auto& s : Series) {
    const auto* vp = AsValues(s);
    if (vp == nullptr) continue;
    const int len = std::max(vp->Len(), 0);
    // With two members of length 10, index 19 fails 19 < 10, passes 19 < 20 and reads point 9 of
    // the second.
    if (index < start + len) return vp->GetValues(static_cast<int>(index - start));
    start += len;
  }
  return {0, 0};
}

std::optional<Error> ConcatSeries::Validate() const {
  for (const auto& s : Series) {
    if (!s) continue;
    if (auto err = s->Validate()) return err;
  }
  return std::nullopt;
}

}  // namespace tickmark
