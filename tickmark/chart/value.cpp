#include "tickmark/chart/value.hpp"

#include <algorithm>
#include <cmath>

namespace tickmark {
namespace {

// The sum that shares are taken of. Values are divided by scale before they are summed and before
// their share is taken; scale is 1 unless the plain sum of finite values overflows, so ordinary
// inputs get exactly v / sum.
struct Total {
  double sum = 0;
  double scale = 1;
};

Total TotalOf(const ValueList& values) {
  double sum = 0;
  double largest = 0;
  bool allFinite = true;
  for (const auto& v : values) {
    sum += v.Value;
    if (std::isfinite(v.Value)) {
      largest = std::max(largest, std::fabs(v.Value));
    } else {
      allFinite = false;
    }
  }
  if (std::isfinite(sum) || !allFinite) return {sum, 1};
  double scaled = 0;
  for (const auto& v : values)
    scaled += v.Value / largest;
  return {scaled, largest};
}

// v's share of the total, rounded down to a multiple of 0.0001.
double ShareOf(double v, const Total& total) {
  return 0.0001 * std::floor(((v / total.scale) / total.sum) / 0.0001);
}

}  // namespace

std::vector<double> ValueList::Values() const {
  std::vector<double> out;
  out.reserve(size());
  for (const auto& v : *this)
    out.push_back(v.Value);
  return out;
}

std::vector<double> ValueList::ValuesNormalized() const {
  const Total total = TotalOf(*this);
  std::vector<double> out;
  out.reserve(size());
  for (const auto& v : *this)
    out.push_back(ShareOf(v.Value, total));
  return out;
}

ValueList ValueList::Normalize() const {
  const Total total = TotalOf(*this);
  ValueList out;
  out.reserve(size());
  for (const auto& v : *this) {
    if (v.Value > 0)
      out.push_back({.Style = v.Style, .Label = v.Label, .Value = ShareOf(v.Value, total)});
  }
  return out;
}

}  // namespace tickmark
