#include "tickmark/core/continuous_range.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "absl/strings/str_format.h"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/internal/int_clamp.hpp"

namespace tickmark {

bool ContinuousRange::IsZero() const {
  return (Min == 0 || std::isnan(Min)) && (Max == 0 || std::isnan(Max)) && Domain == 0;
}

std::string ContinuousRange::String() const {
  return absl::StrFormat("ContinuousRange [%.2f,%.2f] => %d", Min, Max, Domain);
}

namespace {

// The linear mapping of Translate, inline so that a batch loop pays no call per value.
int TranslateLinear(const ContinuousRangeFields& f, double value) {
  const double ratio = (value - f.Min) / (f.Max - f.Min);
  const int offset = util::CeilInt(ratio * f.Domain);
  if (!f.Descending) return offset;
  // In 64 bits: Domain minus a saturated offset does not fit an int.
  return util::ClampInt(static_cast<std::int64_t>(f.Domain) - offset);
}

}  // namespace

int ContinuousRange::Translate(double value) const {
  return TranslateLinear(*this, value);
}

void ContinuousRange::TranslateBatch(std::span<const double> values, std::span<int> out) const {
  // A subclass (LogRange) maps values its own way.
  if (typeid(*this) != typeid(ContinuousRange)) {
    Range::TranslateBatch(values, out);
    return;
  }
  std::size_t i = 0;
#if defined(__SSE2__)
  if (!Descending) {
    // Two values at a time, TranslateLinear's arithmetic in the same order (so the same results)
    // with util::CeilInt's selects as SSE2 masks: the compiler keeps them as branches, which the
    // fractions make unpredictable. NaN gives 0, the clamp to int's limits keeps the conversion
    // defined, and a value above its truncation steps up by one.
    const __m128d min = _mm_set1_pd(Min), span = _mm_set1_pd(Max - Min);
    const __m128d domain = _mm_set1_pd(Domain);
    const __m128d lo = _mm_set1_pd(std::numeric_limits<int>::min());
    const __m128d hi = _mm_set1_pd(std::numeric_limits<int>::max());
    for (; i + 2 <= values.size(); i += 2) {
      __m128d r = _mm_mul_pd(_mm_div_pd(_mm_sub_pd(_mm_loadu_pd(&values[i]), min), span), domain);
      const __m128d nan = _mm_cmpunord_pd(r, r);
      r = _mm_andnot_pd(nan, _mm_min_pd(_mm_max_pd(r, lo), hi));
      const __m128i t = _mm_cvttpd_epi32(r);
      const __m128d up = _mm_cmplt_pd(_mm_cvtepi32_pd(t), r);
      // The two 64-bit masks as two 32-bit lanes; a set mask is -1, so subtracting adds one.
      const __m128i up32 = _mm_shuffle_epi32(_mm_castpd_si128(up), _MM_SHUFFLE(3, 1, 2, 0));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(&out[i]), _mm_sub_epi32(t, up32));
    }
  }
#endif
  // The rest (an odd last value, a descending range, a build without SSE2) value by value.
  for (; i < values.size(); ++i)
    out[i] = TranslateLinear(*this, values[i]);
}

}  // namespace tickmark
