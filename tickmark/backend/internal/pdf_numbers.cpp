/*
 * Formats numbers through integer arithmetic: a real is scaled to whole thousandths, then split
 * into a whole part and up to three decimals.
 */
#include "tickmark/backend/internal/pdf_numbers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tickmark::internal {
namespace {

constexpr double kLargest = 1e12;

}  // namespace

void AppendPdfInt(std::string& out, std::int64_t v) {
  // The longest value, the most negative one, takes 20 characters, so the conversion cannot run
  // out of room.
  std::array<char, 24> text;
  const auto end = std::to_chars(text.data(), text.data() + text.size(), v).ptr;
  out.append(text.data(), static_cast<std::size_t>(end - text.data()));
}

void AppendPdfReal(std::string& out, double v) {
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, -kLargest, kLargest);
  // Thousandths as an integer: exact below 2^53, which 1e15 is.
  const auto thousandths = static_cast<std::int64_t>(std::llround(v * 1000));
  const std::int64_t whole = thousandths / 1000;
  std::int64_t fraction = thousandths % 1000;
  // A whole part of 0 has no sign of its own, so -0.25 needs it added.
  if (thousandths < 0 && whole == 0) out.push_back('-');
  AppendPdfInt(out, whole);
  if (fraction == 0) return;
  if (fraction < 0) fraction = -fraction;
  std::array<char, 4> digits = {'.', static_cast<char>('0' + fraction / 100),
                                static_cast<char>('0' + fraction / 10 % 10),
                                static_cast<char>('0' + fraction % 10)};
  std::size_t n = 4;
  // Stops before the point because the fraction is not 0: ".050" becomes ".05".
  while (digits[n - 1] == '0')
    --n;
  out.append(digits.data(), n);
}

}  // namespace tickmark::internal
