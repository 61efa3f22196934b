#pragma once
// The byte reader shared by the fuzz targets: turns the fuzzer's bytes into values, biased
// towards the edge cases (NaN, infinities, huge and denormal numbers, empty and long strings).
// Reading past the end yields zeros and empty strings, so every input decodes to something.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>

// Aborts with the failed condition and its line, so that a broken invariant is a fuzzer finding.
#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (false)

namespace tickmark::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) noexcept : data_(data), size_(size) {}

  [[nodiscard]] bool Empty() const noexcept { return pos_ >= size_; }
  [[nodiscard]] std::size_t Remaining() const noexcept { return size_ - pos_; }

  [[nodiscard]] std::uint8_t Byte() noexcept { return pos_ < size_ ? data_[pos_++] : 0; }
  [[nodiscard]] bool Bool() noexcept { return (Byte() & 1) != 0; }

  // The next sizeof(T) bytes as a T (little-endian), zero-padded at the end.
  template <class T>
  [[nodiscard]] T Raw() noexcept {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)] = {};
    for (auto& b : bytes)
      b = Byte();
    T v;
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }

  // An integer in [lo, hi] (hi >= lo).
  template <class T>
  [[nodiscard]] T Int(T lo, T hi) noexcept {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U span = static_cast<U>(static_cast<U>(hi) - static_cast<U>(lo));
    U v = Raw<U>();
    if (span != std::numeric_limits<U>::max()) v %= static_cast<U>(span + 1);
    return static_cast<T>(static_cast<U>(static_cast<U>(lo) + v));
  }

  // One of n choices, as an index.
  [[nodiscard]] std::size_t Choice(std::size_t n) noexcept { return Byte() % n; }

  // A double: one time in four an edge value, else a small decimal (integer times a power of ten),
  // now and then raw bits.
  [[nodiscard]] double Double() noexcept {
    constexpr double kEdges[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 1e308,
                                 -1e308,
                                 std::numeric_limits<double>::denorm_min(),
                                 -std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::min(),
                                 -0.0,
                                 0.0,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::lowest(),
                                 1e-300,
                                 9.2233720368547758e18,
                                 -9.2233720368547758e18,
                                 2147483648.0};
    const std::uint8_t kind = Byte();
    if (kind < 64) return kEdges[kind % std::size(kEdges)];
    if (kind < 72) return Raw<double>();
    constexpr double kScales[] = {1e-6, 1e-3, 0.01, 0.1, 1, 1, 1, 10, 100, 1e3, 1e6, 1e9};
    return Raw<std::int16_t>() * kScales[kind % std::size(kScales)];
  }

  // A double in [lo, hi] from 16 bits, for sizes and positions that should stay sane.
  [[nodiscard]] double Fraction(double lo, double hi) noexcept {
    return lo + (hi - lo) * (Raw<std::uint16_t>() / 65535.0);
  }

  // A string of arbitrary bytes: a length byte (0..maxLen) then that many bytes. One length value
  // in 32 asks for a long string (up to longLen bytes) made of the following 8 bytes repeated, so
  // that short inputs can still produce long labels.
  [[nodiscard]] std::string String(std::size_t maxLen = 64, std::size_t longLen = 0) {
    const std::uint8_t n = Byte();
    if (longLen > 0 && n % 32 == 31) {
      const std::size_t len = Int<std::size_t>(0, longLen);
      const std::string unit = String(8);
      std::string s;
      if (unit.empty()) return std::string(len, 'W');
      s.reserve(len);
      while (s.size() < len)
        s.append(unit, 0, std::min(unit.size(), len - s.size()));
      return s;
    }
    const std::size_t len = std::min<std::size_t>(n % (maxLen + 1), Remaining());
    std::string s(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += len;
    return s;
  }

  // Everything not read yet.
  [[nodiscard]] std::string Rest() {
    std::string s(reinterpret_cast<const char*>(data_ + pos_), Remaining());
    pos_ = size_;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace tickmark::fuzz
