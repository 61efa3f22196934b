#include "tickmark/drawing/internal/png_scanline.hpp"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TICKMARK_AVX2_SCANLINES 1
#endif

namespace tickmark::drawing {
namespace {

#if defined(TICKMARK_AVX2_SCANLINES)
// Eight pixels at a time where the processor has AVX2 (chosen at run time; the library is built
// for baseline x86-64): a byte shuffle packs each 16-byte half's four pixels into its first 12
// bytes, a dword permutation joins the two halves into 24 bytes. Each 32-byte store runs 8 bytes
// past its pixels, so the vector loop stops while 3 more pixels follow, which overwrite them.
// Returns the AND of the alpha bytes of the pixels it converted; *done tells how many.
[[gnu::target("avx2")]] std::uint8_t OpaquePixelsAVX2(const std::uint8_t* rgba, int width,
                                                      std::uint8_t* out, int* done) noexcept {
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0,
                                        1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  __m256i alpha = _mm256_set1_epi8(-1);
  int x = 0;
  for (; x + 11 <= width; x += 8) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rgba + 4 * x));
    alpha = _mm256_and_si256(alpha, v);
    const __m256i rgb = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(v, pack), join);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 3 * x), rgb);
  }
  *done = x;
  // Every pixel's alpha is byte 3 of a dword: AND the dwords, then their top bytes.
  alignas(32) std::uint32_t words[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(words), alpha);
  std::uint32_t all = ~0u;
  for (const std::uint32_t w : words)
    all &= w;
  return static_cast<std::uint8_t>(all >> 24);
}
#endif

}  // namespace

bool OpaqueScanline(const std::uint8_t* rgba, int width, std::uint8_t* out) noexcept {
  *out++ = 0;
  std::uint8_t alpha = 255;
#if defined(TICKMARK_AVX2_SCANLINES)
  if (__builtin_cpu_supports("avx2")) {
    int done = 0;
    alpha = OpaquePixelsAVX2(rgba, width, out, &done);
    rgba += std::size_t{4} * done;
    out += std::size_t{3} * done;
    width -= done;
  }
#endif
  // Each pixel is copied as four bytes and the write position moves by three, so the alpha byte
  // is overwritten by the next pixel (and lands in the slack byte after the last one). Opacity is
  // the AND of every alpha, tested once per row.
  for (int x = 0; x < width; ++x, rgba += 4, out += 3) {
    std::memcpy(out, rgba, 4);
    alpha &= rgba[3];
  }
  return alpha == 255;
}

void AlphaScanline(const std::uint8_t* rgba, int width, std::uint8_t* out) noexcept {
  *out++ = 0;
  for (int x = 0; x < width; ++x, rgba += 4, out += 4) {
    const unsigned a = rgba[3];
    if (a == 255) {
      std::memcpy(out, rgba, 4);
    } else if (a == 0) {
      std::memset(out, 0, 4);
    } else {
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
      }
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
}

}  // namespace tickmark::drawing
