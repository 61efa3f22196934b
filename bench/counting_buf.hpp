#pragma once
// Shared by the benchmarks: an output stream buffer that counts the bytes written and keeps none.

#include <cstddef>
#include <streambuf>

namespace bench {

// Counts the bytes written and keeps none of them.
class CountingBuf : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++bytes;
    return traits_type::not_eof(c);
  }
};

}  // namespace bench
