#include "tickmark/seq/seq.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tickmark/error.hpp"
#include "tickmark/seq/internal/stats.hpp"

namespace tickmark::seq {
namespace {

// Orders numbers ascending with every NaN after them: a strict weak order even with NaNs, which
// std::nth_element needs to stay within the array.
bool NanLast(double a, double b) noexcept {
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

}  // namespace

// Borrowing: an aliasing pointer with no owner, so no allocation and no ownership.
Seq::Seq(const Provider& provider) noexcept
    : provider_(std::shared_ptr<const Provider>(), &provider) {}

Seq::Seq(std::shared_ptr<const Provider> provider) noexcept : provider_(std::move(provider)) {}

Seq New(const Provider& provider) noexcept {
  return Seq(provider);
}

Seq New(std::shared_ptr<const Provider> provider) noexcept {
  return Seq(std::move(provider));
}

double Seq::GetValue(int index) const {
  if (!provider_) ThrowIndexOutOfRange(index, 0);
  return provider_->GetValue(index);
}

int Seq::Len() const {
  return provider_ ? std::max(provider_->Len(), 0) : 0;
}

std::vector<double> Seq::Array() const {
  const int n = Len();
  if (n == Unbounded) throw Error("cannot make an array of an unbounded sequence");
  std::vector<double> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    out[static_cast<std::size_t>(i)] = provider_->GetValue(i);
  return out;
}

namespace {

// Visits every value of a Seq in index order.
struct Values {
  const Seq& seq;
  int count;
  template <class F>
  void operator()(F&& f) const {
    for (int i = 0; i < count; ++i)
      f(seq.GetValue(i));
  }
};

}  // namespace

double Seq::Sum() const {
  return internal::SumOf(Values{*this, Len()});
}

double Seq::Average() const {
  const int n = Len();
  return internal::AverageOf(Values{*this, n}, n);
}

double Seq::Variance() const {
  const int n = Len();
  return internal::VarianceOf(Values{*this, n}, n);
}

double Seq::StdDev() const {
  const int n = Len();
  return internal::StdDevOf(Values{*this, n}, n);
}

double Seq::First() const {
  return Len() > 0 ? GetValue(0) : 0;
}

double Seq::Last() const {
  const int n = Len();
  return n > 0 ? GetValue(n - 1) : 0;
}

double Seq::Min() const {
  return MinMax().first;
}

double Seq::Max() const {
  return MinMax().second;
}

std::pair<double, double> Seq::MinMax() const {
  const int n = Len();
  if (n == 0) return {0, 0};
  double lo = GetValue(0);
  double hi = lo;
  for (int i = 1; i < n; ++i) {
    const double v = GetValue(i);
    if (v < lo || std::isnan(lo)) lo = v;
    if (v > hi || std::isnan(hi)) hi = v;
  }
  return {lo, hi};
}

double Seq::Median() const {
  std::vector<double> values = Array();
  if (values.empty()) return 0;
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end(), NanLast);
  if (values.size() % 2 == 1) return *mid;
  // The lower middle value is the largest of the values before mid.
  const double lower = *std::max_element(values.begin(), mid, NanLast);
  return std::midpoint(lower, *mid);
}

}  // namespace tickmark::seq
