#pragma once
// The linear range a chart makes for an axis with round-number ticks when it takes the bounds from
// the data: the ticks widen it to the nearest tick at or outside each data bound, so the data never
// touch the frame by accident.
//
//   tickmark::RoundRange r;
//   r.SetMin(643.2);
//   r.SetMax(1587.5);                       // shows [643.2, 1587.5] until ticks are chosen
//   r.SetDomain(300);
//   tickmark::GenerateRoundTicks(*renderer, r, true, style, {}, {});  // 600, 800, ..., 1600
//   r.GetMin();                             // 600

#include <span>
#include <string>

#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/range.hpp"

namespace tickmark {

// A linear range over data bounds that round-number ticks widen. A single value (Min equal to
// Max) is shown with a margin of the power of ten at or below it on either side (1 around 0).
// Not thread-safe: choosing ticks writes the shown bounds, even through a const reference.
class RoundRange : public Range {
 public:
  RoundRange() = default;

  // Shown bounds minus each other.
  [[nodiscard]] double GetDelta() const override { return shown_.GetDelta(); }
  [[nodiscard]] int GetDomain() const override { return shown_.Domain; }
  // The shown bounds: the data bounds until WidenTo, then the widened ones.
  [[nodiscard]] double GetMax() const override { return shown_.Max; }
  [[nodiscard]] double GetMin() const override { return shown_.Min; }
  [[nodiscard]] bool IsDescending() const override { return shown_.Descending; }
  // Data bounds each 0 or NaN, and a zero domain.
  [[nodiscard]] bool IsZero() const override;
  void SetDomain(int domain) override { shown_.Domain = domain; }
  // Sets the data maximum and resets the shown bounds to the data bounds.
  void SetMax(double max) override;
  // Sets the data minimum and resets the shown bounds to the data bounds.
  void SetMin(double min) override;
  // "RoundRange [min,max] => domain", the shown bounds with two decimals.
  [[nodiscard]] std::string String() const override;
  // As ContinuousRange::Translate over the shown bounds.
  [[nodiscard]] int Translate(double value) const override { return shown_.Translate(value); }
  // As ContinuousRange::TranslateBatch over the shown bounds.
  void TranslateBatch(std::span<const double> values, std::span<int> out) const override {
    shown_.TranslateBatch(values, out);
  }

  // The data bounds (a single value already given its margin).
  [[nodiscard]] double DataMin() const noexcept { return dataMin_; }
  // The data maximum (see DataMin).
  [[nodiscard]] double DataMax() const noexcept { return dataMax_; }
  // Shows [min, max]; the round tick generator calls it with its outer ticks.
  void WidenTo(double min, double max) const noexcept;

 private:
  void resetShown() noexcept;

  double rawMin_ = 0;
  double rawMax_ = 0;
  double dataMin_ = 0;
  double dataMax_ = 0;
  mutable ContinuousRange shown_{};
};

}  // namespace tickmark
