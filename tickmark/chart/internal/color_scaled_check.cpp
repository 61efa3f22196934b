/*
 * Goes through a chart's series in order, has those that scale colours validate themselves, and
 * stops at the first failure, rewrapped to say which series it came from.
 */
#include "tickmark/chart/internal/color_scaled_check.hpp"

#include "absl/strings/str_format.h"
#include "tickmark/chart/internal/line_chart_layout.hpp"
#include "tickmark/series/color_scale_provider.hpp"

namespace tickmark::internal {

std::optional<Error> CheckColorScaledSeries(const Chart& c) {
  for (std::size_t i = 0; i < c.Series.size(); ++i) {
    const Series* s = c.Series[i].get();
    // Null is tested before the dereference. Skipped series still count: after a null at 0, the
    // next unnamed one is "series #1".
    if (s == nullptr || !IsVisible(*s) || dynamic_cast<const ColorScaleProvider*>(s) == nullptr) {
      continue;
    }
    const std::optional<Error> err = s->Validate();
    if (!err) continue;
    const std::string name = s->GetName();
    const std::string who =
        name.empty() ? absl::StrFormat("series #%d", i) : absl::StrFormat("series \"%s\"", name);
    // ValueIndex is -1 when the series' error carries no location.
    return Error(absl::StrFormat("%s: %s", who, err->what()),
                 ErrorLocation{.SeriesName = name,
                               .SeriesIndex = static_cast<int>(i),
                               .ValueIndex = err->Where() ? err->Where()->ValueIndex : -1,
                               .SeriesError = err->what()});
  }
  return std::nullopt;
}

}  // namespace tickmark::internal
