#pragma once
// A sequence over an owned array of 64-bit floats.
//
//   tickmark::seq::Array a{1, 2, 3};
//   a.GetValue(2);  // 3

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "tickmark/seq/provider.hpp"

namespace tickmark::seq {

// Len() is the array's length and GetValue(i) its element i.
class Array final : public Provider {
 public:
  Array() = default;
  // A sequence of these values.
  explicit Array(std::vector<double> values) : values_(std::move(values)) {}
  // A sequence of these values.
  Array(std::initializer_list<double> values) : values_(values) {}

  // Element index; throws Error when index is outside [0, Len()).
  [[nodiscard]] double GetValue(int index) const override;
  // The length (an array longer than Unbounded reads as its first Unbounded values).
  [[nodiscard]] int Len() const override;

  // The values, in order.
  [[nodiscard]] std::span<const double> Values() const noexcept { return values_; }

 private:
  std::vector<double> values_{};
};

}  // namespace tickmark::seq
