/*
 * Derives the data bounds and the shown bounds from the raw minimum and maximum on each SetMin or
 * SetMax, so a widening by WidenTo lasts only until the next of those calls.
 */
#include "tickmark/core/round_range.hpp"

#include <cmath>

#include "absl/strings/str_format.h"

namespace tickmark {

bool RoundRange::IsZero() const {
  return (rawMin_ == 0 || std::isnan(rawMin_)) && (rawMax_ == 0 || std::isnan(rawMax_)) &&
         shown_.Domain == 0;
}

void RoundRange::SetMax(double max) {
  rawMax_ = max;
  resetShown();
}

void RoundRange::SetMin(double min) {
  rawMin_ = min;
  resetShown();
}

std::string RoundRange::String() const {
  return absl::StrFormat("RoundRange [%.2f,%.2f] => %d", shown_.Min, shown_.Max, shown_.Domain);
}

void RoundRange::WidenTo(double min, double max) const noexcept {
  shown_.Min = min;
  shown_.Max = max;
}

void RoundRange::resetShown() noexcept {
  dataMin_ = rawMin_;
  dataMax_ = rawMax_;
  // Equal infinite bounds stay as they are: infinity minus an infinite margin would be NaN.
  if (rawMin_ == rawMax_ && std::isfinite(rawMin_)) {
    // A lone 643.2 gives 10^floor(2.81) = 100 and shows [543.2, 743.2]; zero takes 1 because
    // log10(0) is minus infinity.
    const double margin =
        rawMin_ == 0 ? 1 : std::pow(10.0, std::floor(std::log10(std::fabs(rawMin_))));
    dataMin_ = rawMin_ - margin;
    dataMax_ = rawMax_ + margin;
  }
  shown_.Min = dataMin_;
  shown_.Max = dataMax_;
}

}  // namespace tickmark
