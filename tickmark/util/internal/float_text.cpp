#include "tickmark/util/internal/float_text.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tickmark::util {
namespace {

// Writes the non-finite spellings; returns false for finite values.
bool AppendNonFinite(std::string& out, double v) {
  if (std::isnan(v)) {
    out += "nan";
    return true;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-inf" : "inf";
    return true;
  }
  return false;
}

// std::to_chars in the given format with the shortest round-trip precision. The buffer must hold
// the longest such text (the fixed form of a double needs under 400 characters).
template <std::size_t N>
std::string_view Shortest(char (&buf)[N], double v, std::chars_format fmt) {
  const auto [end, ec] = std::to_chars(buf, buf + N, v, fmt);
  if (ec != std::errc()) return {};  // cannot happen with the buffer sizes used here
  return std::string_view(buf, static_cast<std::size_t>(end - buf));
}

// The decimal exponent of a scientific-form text ("1.5e-05" gives -5).
int ExponentOf(std::string_view sci) {
  const auto e = sci.find('e');
  int exp = 0;
  if (e == std::string_view::npos) return 0;
  const char* first = sci.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, sci.data() + sci.size(), exp);
  return exp;
}

}  // namespace

void AppendFloat(std::string& out, double v) {
  if (AppendNonFinite(out, v)) return;
  char sci[64];
  const std::string_view s = Shortest(sci, v, std::chars_format::scientific);
  const int exp = ExponentOf(s);
  if (exp < -4 || exp >= 6) {
    out += s;
    return;
  }
  // Within these exponents the fixed form has at most 17 significant digits and 4 leading zeros.
  char fixed[64];
  out += Shortest(fixed, v, std::chars_format::fixed);
}

std::string FormatFloat(double v) {
  std::string out;
  AppendFloat(out, v);
  return out;
}

void AppendPlainFloat(std::string& out, double v) {
  if (AppendNonFinite(out, v)) return;
  char fixed[512];
  out += Shortest(fixed, v, std::chars_format::fixed);
}

std::string FormatPlainFloat(double v) {
  std::string out;
  AppendPlainFloat(out, v);
  return out;
}

}  // namespace tickmark::util
