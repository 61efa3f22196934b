#pragma once
// The linear Range: maps [Min, Max] onto the pixel offsets [0, Domain].
//
//   tickmark::ContinuousRange r({.Min = 1, .Max = 8, .Domain = 1000});
//   r.Translate(5);                     // 572 (571.43 rounded up)
//   r.Descending = true;
//   r.Translate(8);                     // 0
//
// Charts create one per axis unless the caller supplies one on the axis record; the chart then sets
// its domain and, when the range is still zero, its bounds (see Chart).

#include <memory>
#include <span>
#include <string>

#include "tickmark/core/range.hpp"
#include "tickmark/make.hpp"

namespace tickmark {

// The fields of a ContinuousRange, in order; an aggregate, so designated initialisers work.
struct ContinuousRangeFields {
  double Min = 0;           // smallest value
  double Max = 0;           // largest value
  int Domain = 0;           // pixel extent
  bool Descending = false;  // larger values map to smaller offsets
};

// A linear range. Guarantees nothing about its fields: Translate of a range whose delta is zero,
// infinite or NaN returns a saturated or zero offset (never undefined behaviour); charts reject
// such ranges before translating anything.
class ContinuousRange : public ContinuousRangeFields, public Range {
 public:
  // The record of fields this class extends.
  using Fields = ContinuousRangeFields;

  ContinuousRange() = default;
  // A range with the given fields.
  explicit ContinuousRange(const Fields& fields) : Fields(fields) {}

  // Max - Min.
  [[nodiscard]] double GetDelta() const override { return Max - Min; }
  [[nodiscard]] int GetDomain() const override { return Domain; }
  [[nodiscard]] double GetMax() const override { return Max; }
  [[nodiscard]] double GetMin() const override { return Min; }
  [[nodiscard]] bool IsDescending() const override { return Descending; }
  // Min and Max each 0 or NaN, and Domain 0; Descending is not consulted.
  [[nodiscard]] bool IsZero() const override;
  void SetDomain(int domain) override { Domain = domain; }
  void SetMax(double max) override { Max = max; }
  void SetMin(double min) override { Min = min; }
  // "ContinuousRange [min,max] => domain", the bounds with two decimals.
  [[nodiscard]] std::string String() const override;
  // ceil((value - Min) / delta * Domain), or Domain minus that when descending, saturated to int
  // (a NaN offset gives 0). Values outside [Min, Max] map outside [0, Domain].
  [[nodiscard]] int Translate(double value) const override;
  // Translate of each value, inline for this class; a subclass goes through its own Translate.
  void TranslateBatch(std::span<const double> values, std::span<int> out) const override;
};

}  // namespace tickmark
