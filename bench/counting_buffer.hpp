#pragma once
// A stream buffer for the benchmarks that counts the bytes written and keeps none of them.

#include <cstddef>
#include <streambuf>

namespace bench {

// Counts what is written to it; Count is the total so far.
class CountingBuffer final : public std::streambuf {
 public:
  std::size_t Count = 0;

 protected:
  int_type overflow(int_type c) override {
    ++Count;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    Count += static_cast<std::size_t>(n);
    return n;
  }
};

}  // namespace bench
