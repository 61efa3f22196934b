#include "tickmark/axis/round_ticks.hpp"

#include "tickmark/axis/internal/axis_constants.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "absl/strings/str_format.h"
#include "tickmark/core/round_range.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark {
namespace {

constexpr auto kLabelGap = static_cast<double>(internal::kTickLabelGap);
// Horizontal ticks closer than this crowd the axis even when their short labels would fit.
constexpr double kMinHorizontalSpacing = 50;
// Candidate steps tried before giving up: a few decades above the densest useful step.
constexpr int kMaxCandidates = 48;
// Tick indexes stay exact in a double up to 2^53.
constexpr double kMaxTickIndex = 9007199254740992.0;
constexpr std::array<double, 4> kMantissas = {1, 2, 2.5, 5};

// A candidate step m x 10^e. Multiples are computed as (k x m) / 10^-e for negative e, so that
// 12 x 0.25e-9 comes out as the double nearest 3e-9, as a bound written 3e-9 is.
struct Step {
  double mantissa;
  int exponent;
  [[nodiscard]] double Value() const { return Multiple(1); }
  // Adding 0 turns the -0 of a bound just below zero into 0.
  [[nodiscard]] double Multiple(double k) const {
    return (exponent >= 0 ? k * mantissa * std::pow(10.0, exponent)
                          : k * mantissa / std::pow(10.0, -exponent)) +
           0.0;
  }
};

// digits (an optional '-', digits, an optional fraction) with commas between groups of three.
std::string GroupThousands(std::string_view digits) {
  const std::size_t sign = !digits.empty() && digits.front() == '-' ? 1 : 0;
  const std::size_t point = std::min(digits.find('.'), digits.size());
  std::string out(digits.substr(0, sign));
  for (std::size_t i = sign; i < point; ++i) {
    if (i > sign && (point - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out += digits.substr(point);
  return out;
}

}  // namespace

int StepDecimals(double step) noexcept {
  for (int d = 0; d < 12; ++d) {
    const double scaled = step * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, std::fabs(scaled))) return d;
  }
  return 12;
}

RoundLabeler::RoundLabeler(double step, double maxAbs, ThousandsStyle thousands) noexcept
    : step_(step) {
  if (maxAbs >= 1e15 || (maxAbs > 0 && maxAbs < 1e-4)) {
    scientific_ = true;
    exponent_ = util::TruncInt(std::floor(std::log10(maxAbs)));
    scale_ = std::pow(10.0, exponent_);
    group_ = false;
  } else if (thousands == ThousandsStyle::Short && maxAbs >= 1000) {
    constexpr std::array<std::pair<double, const char*>, 4> kSuffixes = {
        {{1e12, "T"}, {1e9, "G"}, {1e6, "M"}, {1e3, "k"}}};
    for (const auto& [scale, suffix] : kSuffixes) {
      if (maxAbs >= scale) {
        scale_ = scale;
        suffix_ = suffix;
        break;
      }
    }
    group_ = false;
  }
  decimals_ = StepDecimals(step_ / scale_);
}

std::string RoundLabeler::operator()(double value) const {
  // Values that are zero but for rounding print as "0", never "-0".
  if (std::fabs(value) < step_ / 2) value = 0;
  // A scaled zero reads better bare than as "0.00k".
  if (value == 0 && (scientific_ || *suffix_ != '\0')) return "0";
  std::string text = absl::StrFormat("%.*f", decimals_, value / scale_);
  if (group_) text = GroupThousands(text);
  if (scientific_) return absl::StrFormat("%se%d", text, exponent_);
  return text + suffix_;
}

std::vector<Tick> GenerateRoundTicks(Renderer& r, const Range& ra, bool isVertical,
                                     const Style& style, const ValueFormatter& vf,
                                     ThousandsStyle thousands) {
  const auto* widen = dynamic_cast<const RoundRange*>(&ra);
  const double lo = widen ? widen->DataMin() : std::min(ra.GetMin(), ra.GetMax());
  const double hi = widen ? widen->DataMax() : std::max(ra.GetMin(), ra.GetMax());
  const double span = hi - lo;
  const double domain = ra.GetDomain();
  const auto fallback = [&]() -> std::vector<Tick> {
    if (!std::isfinite(span) || !(span > 0)) {
      return GenerateContinuousTicks(r, ra, isVertical, style, vf);
    }
    // A span too short for any step: its two ends.
    const auto label = [&](double v) { return vf ? vf(v) : absl::StrFormat("%g", v); };
    std::vector<Tick> ends{{lo, label(lo)}, {hi, label(hi)}};
    if (ra.IsDescending()) std::reverse(ends.begin(), ends.end());
    return ends;
  };
  if (span == 0 && std::isfinite(lo)) {
    // One value: one tick, labelled as the power of ten at or below it would be.
    const double unit = lo == 0 ? 1 : std::pow(10.0, std::floor(std::log10(std::fabs(lo))));
    return {{lo, vf ? vf(lo) : RoundLabeler(unit, std::fabs(lo), thousands)(lo)}};
  }
  if (!std::isfinite(span) || !(span > 0) || domain < 1) return fallback();

  style.GetTextOptions().WriteToRenderer(r);
  const auto extent = [&](const std::string& label) {
    const Box b = r.MeasureText(label);
    return static_cast<double>(isVertical ? b.Height() : b.Width());
  };
  // The densest step worth measuring: one whose ticks are a short label plus the gap apart.
  const double raw = span * (extent("0") + kLabelGap) / domain;
  if (!(raw > 0) || !std::isfinite(raw)) return fallback();
  // Steps beyond the doubles' decades cannot be written as m x 10^e.
  int exponent = std::clamp(util::TruncInt(std::floor(std::log10(raw))), -300, 300);
  std::size_t mantissa = 0;
  while (mantissa < 3 && Step{kMantissas[mantissa], exponent}.Value() < raw)
    ++mantissa;

  std::vector<Tick> ticks;
  std::vector<double> extents;
  for (int candidate = 0; candidate < kMaxCandidates; ++candidate) {
    const Step candidateStep{kMantissas[mantissa], exponent};
    if (++mantissa == kMantissas.size()) {
      mantissa = 0;
      ++exponent;
    }
    const double step = candidateStep.Value();
    // Bounds within rounding of a multiple count as that multiple: within a billionth of the step,
    // or of the span for a step past it, so that a step far beyond the data does not swallow a
    // bound (-45 as the multiple 0 of 5e10, leaving the data outside a widened range).
    const double slack = 1e-9 * std::min(1.0, span / step);
    const double kLo = widen ? std::floor(lo / step + slack) : std::ceil(lo / step - slack);
    const double kHi = widen ? std::ceil(hi / step - slack) : std::floor(hi / step + slack);
    if (std::fabs(kLo) > kMaxTickIndex || std::fabs(kHi) > kMaxTickIndex) continue;
    if (kHi - kLo > MaxIntermediateTicks) continue;
    // A step that leaves one multiple inside the range: that tick alone.
    if (kHi == kLo && !widen) {
      const double value = candidateStep.Multiple(kLo);
      return {{value, vf ? vf(value) : RoundLabeler(step, std::fabs(value), thousands)(value)}};
    }
    if (kHi - kLo < 1) break;
    const double shownLo = widen ? candidateStep.Multiple(kLo) : lo;
    const double shownHi = widen ? candidateStep.Multiple(kHi) : hi;
    const double pixelsPerStep = step / (shownHi - shownLo) * domain;
    const RoundLabeler labeler(
        step,
        std::max(std::fabs(candidateStep.Multiple(kLo)), std::fabs(candidateStep.Multiple(kHi))),
        thousands);

    ticks.clear();
    extents.clear();
    bool fits = true;
    for (double k = kLo; k <= kHi && fits; ++k) {
      const double value = candidateStep.Multiple(k);
      std::string label = vf ? vf(value) : labeler(value);
      extents.push_back(extent(label));
      if (extents.size() > 1) {
        const double need = (extents[extents.size() - 2] + extents.back()) / 2 + kLabelGap;
        fits = pixelsPerStep >= (isVertical ? need : std::max(need, kMinHorizontalSpacing));
      }
      ticks.push_back({value, std::move(label)});
    }
    if (!fits) continue;
    if (widen) widen->WidenTo(shownLo, shownHi);
    if (ra.IsDescending()) std::reverse(ticks.begin(), ticks.end());
    return ticks;
  }
  return fallback();
}

}  // namespace tickmark
