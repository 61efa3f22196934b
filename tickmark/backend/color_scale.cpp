/*
 * Turns data values into colours in two steps: ColorNorm maps a value to a position, and
 * ColorScale looks that position up in its map or picks one of the out-of-range colours. Resolved
 * comes before ColorOf when the bounds or the map are left unset, because it fills both in on a
 * copy. Check is separate: it reports bad bounds or values and changes nothing.
 */
#include "tickmark/backend/color_scale.hpp"

#include <cmath>
#include <limits>

#include "absl/strings/str_format.h"

namespace tickmark {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Usable(NormKind kind, double v) {
  return std::isfinite(v) && (kind != NormKind::Log || v > 0);
}

// Equal bounds give 0 instead of a division by zero. The result is not clamped: 15 between 0 and
// 10 gives 1.5, which is how ColorOf recognises a value over Max.
double Linear(double v, double lo, double hi) {
  if (std::isnan(v)) return kNaN;
  if (hi == lo) return 0;
  return (v - lo) / (hi - lo);
}

}  // namespace

double ColorNorm::Normalize(double v) const noexcept {
  switch (Kind) {
    case NormKind::Log:
      // Written as !(v > 0) so that NaN is refused along with zero and negatives.
      if (!(v > 0) || !(Min > 0) || !(Max > 0)) return kNaN;
      return Linear(std::log10(v), std::log10(Min), std::log10(Max));
    case NormKind::TwoSlope:
      if (std::isnan(v)) return kNaN;
      // With Min -1, Center 0 and Max 4, -0.5 lands at 0.25 and 2 at 0.75.
      if (v < Center) return Center == Min ? 0 : 0.5 * Linear(v, Min, Center);
      return Max == Center ? 0.5 : 0.5 + 0.5 * Linear(v, Center, Max);
    case NormKind::Linear:
      break;
  }
  return Linear(v, Min, Max);
}

double ColorNorm::Value(double t) const noexcept {
  switch (Kind) {
    case NormKind::Log:
      return std::pow(10.0, std::log10(Min) + t * (std::log10(Max) - std::log10(Min)));
    case NormKind::TwoSlope:
      return t < 0.5 ? Min + (Center - Min) * (t / 0.5)
                     : Center + (Max - Center) * ((t - 0.5) / 0.5);
    case NormKind::Linear:
      break;
  }
  return Min + t * (Max - Min);
}

ColorScale ColorScale::Resolved(std::span<const double> values, const ColorMap& fallback) const {
  ColorScale s = *this;
  if (s.Map.Empty()) s.Map = fallback;
  // One nonzero bound is enough to count as given, so 0 to 5 is kept as it stands.
  if (s.Norm.Min != 0 || s.Norm.Max != 0) return s;
  // Starting inverted leaves lo above hi exactly when no value was usable.
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (const double v : values) {
    if (!Usable(Norm.Kind, v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (lo > hi) {
    // Log needs a positive lower bound, or Normalize would return NaN for every value.
    lo = Norm.Kind == NormKind::Log ? 1 : 0;
    hi = Norm.Kind == NormKind::Log ? 10 : 1;
  }
  if (Norm.Kind == NormKind::TwoSlope) {
    lo = std::min(lo, Norm.Center);
    hi = std::max(hi, Norm.Center);
  }
  s.Norm.Min = lo;
  s.Norm.Max = hi;
  return s;
}

Color ColorScale::ColorOf(double v) const noexcept {
  const double t = Norm.Normalize(v);
  // Must come first: NaN fails both comparisons below and would reach the map.
  if (std::isnan(t)) return NaNColor;
  if (t < 0) return UnderColor.IsZero() ? Map.At(0) : UnderColor;
  if (t > 1) return OverColor.IsZero() ? Map.At(1) : OverColor;
  return Map.At(t);
}

std::optional<Error> ColorScale::Check(std::span<const double> values,
                                       const std::string& what) const {
  const bool given = Norm.Min != 0 || Norm.Max != 0;
  if (given && (!std::isfinite(Norm.Min) || !std::isfinite(Norm.Max) || Norm.Min > Norm.Max)) {
    return Error(absl::StrFormat("color norm bounds [%g, %g] are not finite and in order", Norm.Min,
                                 Norm.Max));
  }
  // Testing Min is enough, since the check above already ensured Max is not smaller.
  if (Norm.Kind == NormKind::Log && given && !(Norm.Min > 0)) {
    return Error(absl::StrFormat("log color norm: bound %g is not positive", Norm.Min));
  }
  if (Norm.Kind == NormKind::TwoSlope && !std::isfinite(Norm.Center)) {
    return Error("two-slope color norm: center is not finite");
  }
  bool anyFinite = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double v = values[i];
    // NaN passes, as a missing value is drawn in NaNColor; negative infinity is reported.
    if (Norm.Kind == NormKind::Log && !std::isnan(v) && !(v > 0)) {
      return Error(absl::StrFormat("log color norm: %s %g at index %d is not positive", what, v, i),
                   ErrorLocation{.ValueIndex = static_cast<int>(i)});
    }
    anyFinite = anyFinite || std::isfinite(v);
  }
  if (!values.empty() && !anyFinite) {
    return Error(absl::StrFormat("every %s is NaN or infinite", what));
  }
  return std::nullopt;
}

}  // namespace tickmark
