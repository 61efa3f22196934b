#pragma once
// Calendar days of many instants in one zone, without a full time-zone lookup per instant.
//
//   tickmark::util::LocalDays days(absl::LocalTimeZone());
//   std::int64_t d = days.Number(nanos);       // days since 1970-01-01 in that zone
//   absl::CivilDay day = tickmark::util::LocalDays::Civil(d);
//
// Between two of a zone's offset transitions its civil time is the instant plus a fixed offset, so
// the day number is plain integer arithmetic; the zone is consulted again only when an instant
// leaves the span of the last lookup. The result is always that of absl::ToCivilDay. Fastest for
// instants in increasing order. Not safe for concurrent use (it remembers the last span).

#include <cstdint>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"

namespace tickmark::util {

// The local calendar day of many instants in one zone, found without a full zone lookup per
// instant.
class LocalDays {
 public:
  // Days in zone.
  explicit LocalDays(absl::TimeZone zone) noexcept : zone_(zone) {}

  // The calendar day, in the zone, of the instant nanos nanoseconds after the Unix epoch, as days
  // since 1970-01-01.
  [[nodiscard]] std::int64_t Number(std::int64_t nanos);
  // The civil day of a day number.
  [[nodiscard]] static absl::CivilDay Civil(std::int64_t dayNumber) noexcept;

 private:
  // Looks up the offset in force at t and the span it holds for.
  void lookUp(absl::Time t);

  absl::TimeZone zone_{};
  absl::Time from_ = absl::InfiniteFuture();  // the span [from_, until_) of offset_
  absl::Time until_ = absl::InfinitePast();
  std::int64_t offset_ = 0;  // seconds east of UTC
};

}  // namespace tickmark::util
