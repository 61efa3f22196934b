#pragma once
// Statistics over any sequence.
//
//   tickmark::seq::New(tickmark::seq::Array{1, 2, 3, 4}).Variance();  // 1.25 (owns the Array)
//
//   tickmark::seq::Linear steps(0, 100, 5);
//   auto s = tickmark::seq::New(steps);     // borrows steps
//   s.Median();                             // 50
//
// Each value is read through the provider's virtual GetValue; a Buffer's own Sum, Average,
// Variance and StdDev give the same results several times faster, straight from its storage.
//
// Every statistic reads the provider afresh (a Random gives new values on every call). An empty
// sequence gives 0 for every statistic, First, Last, Min, Max, Median and MinMax included, and an
// empty array.

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "tickmark/seq/provider.hpp"

namespace tickmark::seq {

// A provider with statistics; itself a Provider that forwards GetValue and Len. Copies share the
// provider. Reading is as thread-safe as the provider's own reads.
class Seq final : public Provider {
 public:
  // The empty sequence.
  Seq() = default;
  // Borrows provider: it must outlive this Seq and its copies.
  explicit Seq(const Provider& provider) noexcept;
  // Shares provider; a null pointer gives the empty sequence.
  explicit Seq(std::shared_ptr<const Provider> provider) noexcept;

  // Forwarded to the provider (the empty sequence has Len() 0 and refuses every index).
  [[nodiscard]] double GetValue(int index) const override;
  // The provider's length; a negative length reads as 0.
  [[nodiscard]] int Len() const override;

  // The values at indexes 0 to Len() - 1; empty for an empty provider. Throws Error "cannot make an
  // array of an unbounded sequence" when Len() is Unbounded.
  [[nodiscard]] std::vector<double> Array() const;

  // The sum in index order, starting from 0.
  [[nodiscard]] double Sum() const;
  // Sum() / Len().
  [[nodiscard]] double Average() const;
  // The population variance: the mean of the squared deviations from Average() (divided by Len(),
  // not Len() - 1).
  [[nodiscard]] double Variance() const;
  // The square root of Variance().
  [[nodiscard]] double StdDev() const;

  // The values at index 0 and at index Len() - 1.
  [[nodiscard]] double First() const;
  // The value at index Len() - 1 (0 when empty).
  [[nodiscard]] double Last() const;
  // The smallest and the largest value. NaN values are skipped; only NaNs give NaN.
  [[nodiscard]] double Min() const;
  // The largest value; NaNs are skipped (0 when empty).
  [[nodiscard]] double Max() const;
  // (Min(), Max()) from a single pass.
  [[nodiscard]] std::pair<double, double> MinMax() const;
  // The middle value in sorted order; for an even count the mean of the two middle values (computed
  // without overflow). NaN values sort after every number. Throws as Array() for an Unbounded
  // sequence.
  [[nodiscard]] double Median() const;

 private:
  std::shared_ptr<const Provider> provider_{};
};

// A Seq borrowing provider (which must outlive it).
[[nodiscard]] Seq New(const Provider& provider) noexcept;
// A Seq sharing provider.
[[nodiscard]] Seq New(std::shared_ptr<const Provider> provider) noexcept;
// A Seq owning a temporary provider moved into it: New(Array{1, 2, 3}).Sum().
template <class P>
requires std::derived_from<std::remove_cvref_t<P>, Provider> &&(!std::is_lvalue_reference_v<P>)
    [[nodiscard]] Seq New(P&& provider) {
  return Seq(std::shared_ptr<const Provider>(
      std::make_shared<const std::remove_cvref_t<P>>(std::forward<P>(provider))));
}

}  // namespace tickmark::seq
