#include "tickmark/util/internal/local_day.hpp"

namespace tickmark::util {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// a / b rounded toward negative infinity (b > 0).
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

std::int64_t LocalDays::Number(std::int64_t nanos) {
  const absl::Time t = absl::FromUnixNanos(nanos);
  if (t < from_ || t >= until_) lookUp(t);
  // |seconds| < 2^34 and |offset| < 2^17, so the sum cannot overflow.
  return FloorDiv(FloorDiv(nanos, kNanosPerSecond) + offset_, kSecondsPerDay);
}

absl::CivilDay LocalDays::Civil(std::int64_t dayNumber) noexcept {
  return absl::CivilDay(1970, 1, 1) + dayNumber;
}

void LocalDays::lookUp(absl::Time t) {
  offset_ = zone_.At(t).offset;
  from_ = t;
  absl::TimeZone::CivilTransition next;
  // The instant of the next offset change, found the way absl documents it.
  until_ = zone_.NextTransition(t, &next) ? zone_.At(next.to).trans : absl::InfiniteFuture();
  // A span that does not reach past t (never expected) only costs a lookup per instant.
  if (until_ <= t) until_ = t;
}

}  // namespace tickmark::util
