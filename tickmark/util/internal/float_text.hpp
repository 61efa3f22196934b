#pragma once
// Locale-independent text forms of 64-bit floats, each the shortest decimal that reads back as the
// same value.
//
//   tickmark::util::FormatFloat(2.5);          // "2.5"
//   tickmark::util::FormatFloat(1e6);          // "1e+06"
//   tickmark::util::FormatPlainFloat(1e6);     // "1000000"
//
// Not-a-number prints as "nan" (whatever its sign bit), infinities as "inf" and "-inf"; negative
// zero keeps its sign ("-0").

#include <string>

namespace tickmark::util {

// The default form: the shortest round-trip decimal, switching to exponent form (mantissa, 'e',
// sign, at least two exponent digits: 1e+06, 1.5e-05) when the decimal exponent is below -4 or at
// least 6. Appends to out without allocating beyond out's own growth.
void AppendFloat(std::string& out, double v);
// The default form as a new string.
[[nodiscard]] std::string FormatFloat(double v);

// The plain form: the shortest round-trip decimal, never in exponent form (1, 0.5, 1000000,
// 0.00001). Very large or very small magnitudes therefore print all their zeros.
void AppendPlainFloat(std::string& out, double v);
// The plain form as a new string.
[[nodiscard]] std::string FormatPlainFloat(double v);

}  // namespace tickmark::util
