#pragma once
// The contract that maps data values of one axis onto pixel offsets within its domain.

#include <cstddef>
#include <span>
#include <string>

namespace tickmark {

// A value range with a pixel domain. Ranges are shared by reference during a render, which
// mutates them (domain, and bounds derived from the data); do not share one between concurrent
// renders.
class Range {
 public:
  virtual ~Range() = default;
  // Max - Min.
  [[nodiscard]] virtual double GetDelta() const = 0;
  // Extent in pixels of the axis the range maps onto.
  [[nodiscard]] virtual int GetDomain() const = 0;
  // The largest value of the range.
  [[nodiscard]] virtual double GetMax() const = 0;
  // The smallest value of the range.
  [[nodiscard]] virtual double GetMin() const = 0;
  // Whether larger values map to smaller offsets.
  [[nodiscard]] virtual bool IsDescending() const = 0;
  // Whether the range is still unconfigured.
  [[nodiscard]] virtual bool IsZero() const = 0;
  // Sets the extent in pixels (see GetDomain).
  virtual void SetDomain(int domain) = 0;
  // Sets the largest value (see GetMax).
  virtual void SetMax(double max) = 0;
  // Sets the smallest value (see GetMin).
  virtual void SetMin(double min) = 0;
  // A description for messages.
  [[nodiscard]] virtual std::string String() const = 0;
  // The pixel offset of a value, from 0 to the domain.
  [[nodiscard]] virtual int Translate(double value) const = 0;
  // Translate of each value into out, which is at least as long as values. Charts translate a
  // series' points in batches through here, so that a built-in range pays no call per point;
  // an override must give exactly what Translate gives.
  virtual void TranslateBatch(std::span<const double> values, std::span<int> out) const {
    for (std::size_t i = 0; i < values.size(); ++i)
      out[i] = Translate(values[i]);
  }
};

}  // namespace tickmark
