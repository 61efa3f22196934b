#pragma once
// Numbers as PDF content streams and dictionaries write them: integers, and reals in fixed
// notation (PDF has no exponent form), locale-independent.
//
//   std::string s;
//   AppendPdfReal(s, 2.50001);   // "2.5"
//   AppendPdfReal(s, -1e-9);     // "0"
//   AppendPdfReal(s, NAN);       // "0": nothing non-finite reaches a file

#include <cstdint>
#include <string>

namespace tickmark::internal {

// Appends v in decimal.
void AppendPdfInt(std::string& out, std::int64_t v);

// Appends v rounded to 3 decimals (a thousandth of a pixel in content streams) with trailing
// zeros dropped; magnitudes above 1e12 are clamped to it, and NaN and infinities written as 0.
void AppendPdfReal(std::string& out, double v);

}  // namespace tickmark::internal
