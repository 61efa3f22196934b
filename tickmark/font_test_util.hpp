#pragma once
// Test helpers that write the big-endian fields of font tables.

#include <cstdint>
#include <vector>

namespace tickmark::testing_util {

using Bytes = std::vector<unsigned char>;

inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v >> 8));
  b.push_back(static_cast<unsigned char>(v));
}

inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v >> 16);
  PutU16(b, v & 0xFFFF);
}

}  // namespace tickmark::testing_util
