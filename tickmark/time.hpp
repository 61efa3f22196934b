#pragma once
// An instant with the time zone its calendar fields are read in.
//
//   auto ny = tickmark::LoadZone("America/New_York");
//   auto t = tickmark::Time::Date(2016, 7, 18, 9, 30, 0, 0, ny);
//   t.Weekday();                       // absl::Weekday::monday
//   t.AddDate(0, 0, 1).Day();          // 19
//   t.Format("%Y-%m-%d %H:%M");        // "2016-07-18 09:30"
//   tickmark::Time now = std::chrono::system_clock::now();  // in the process's local zone

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"

namespace tickmark {

// An instant (absl::Time) with its zone. The zero value is 0001-01-01 00:00:00 UTC.
class Time {
 public:
  // The zero time.
  Time() noexcept;
  // The instant read in zone.
  Time(absl::Time instant, absl::TimeZone zone) noexcept : instant_(instant), zone_(zone) {}
  // A standard time point, in the process's local zone.
  Time(std::chrono::system_clock::time_point tp);  // NOLINT(google-explicit-constructor)

  // The instant of the civil time in zone; out-of-range fields are normalised (month 13 is January
  // of the next year, day 0 the last day of the previous month). A civil time that a transition
  // skips or repeats resolves to the earlier offset's instant (absl's "pre" rule).
  [[nodiscard]] static Time Date(std::int64_t year, int month, int day, int hour, int minute,
                                 int second, int nanosecond, absl::TimeZone zone) noexcept;
  // The instant nanos after the Unix epoch, in zone.
  [[nodiscard]] static Time FromUnixNanos(std::int64_t nanos, absl::TimeZone zone) noexcept;

  // The instant.
  [[nodiscard]] absl::Time Instant() const noexcept { return instant_; }
  // The zone the calendar fields are read in.
  [[nodiscard]] absl::TimeZone Zone() const noexcept { return zone_; }
  // The same instant read in another zone.
  [[nodiscard]] Time In(absl::TimeZone zone) const noexcept { return Time(instant_, zone); }
  // Whether this is the zero time (the instant 0001-01-01 00:00:00 UTC, in any zone).
  [[nodiscard]] bool IsZero() const noexcept;

  // Calendar fields in the value's own zone.
  [[nodiscard]] std::int64_t Year() const noexcept;
  [[nodiscard]] int Month() const noexcept;  // 1..12
  [[nodiscard]] int Day() const noexcept;    // 1..31
  // Clock fields in the value's own zone: 0..23, 0..59, 0..59, 0..999999999.
  [[nodiscard]] int Hour() const noexcept;
  // The minute, 0..59.
  [[nodiscard]] int Minute() const noexcept;
  // The second, 0..59.
  [[nodiscard]] int Second() const noexcept;
  // The nanosecond within the second.
  [[nodiscard]] int Nanosecond() const noexcept;
  // The day of the week in the value's own zone.
  [[nodiscard]] absl::Weekday Weekday() const noexcept;
  [[nodiscard]] int YearDay() const noexcept;  // 1..366
  // The civil time to the second in the value's own zone.
  [[nodiscard]] absl::CivilSecond Civil() const noexcept;

  // Calendar arithmetic in the value's zone, normalised like Date.
  [[nodiscard]] Time AddDate(int years, int months, int days) const noexcept;
  // The instant d later, in the same zone.
  [[nodiscard]] Time Add(absl::Duration d) const noexcept { return Time(instant_ + d, zone_); }
  // this - other.
  [[nodiscard]] absl::Duration Sub(const Time& other) const noexcept {
    return instant_ - other.instant_;
  }

  // Nanoseconds since the Unix epoch, saturating outside the years 1678..2262.
  [[nodiscard]] std::int64_t UnixNanos() const noexcept;
  // absl::FormatTime with the value's zone ("%Y-%m-%d", absl::RFC3339_full, ...).
  [[nodiscard]] std::string Format(std::string_view format) const;
  // RFC 3339 with the zone's offset: "2016-07-18T09:30:00-04:00".
  [[nodiscard]] std::string String() const;

  // Strictly earlier / later instants (zones are ignored).
  [[nodiscard]] bool Before(const Time& o) const noexcept { return instant_ < o.instant_; }
  // Whether this instant is later than o.
  [[nodiscard]] bool After(const Time& o) const noexcept { return instant_ > o.instant_; }
  // Same instant (zones may differ).
  [[nodiscard]] bool Equal(const Time& o) const noexcept { return instant_ == o.instant_; }
  friend bool operator==(const Time& a, const Time& b) noexcept { return a.instant_ == b.instant_; }
  friend bool operator<(const Time& a, const Time& b) noexcept { return a.instant_ < b.instant_; }
  friend bool operator>(const Time& a, const Time& b) noexcept { return a.instant_ > b.instant_; }
  friend bool operator<=(const Time& a, const Time& b) noexcept { return a.instant_ <= b.instant_; }
  friend bool operator>=(const Time& a, const Time& b) noexcept { return a.instant_ >= b.instant_; }

 private:
  absl::Time instant_{};
  absl::TimeZone zone_{};
};

// The zone of the given IANA name ("America/New_York", "UTC", "Etc/GMT+5"), loaded from the time
// zone database. Throws Error "cannot load time zone \"name\"" when the database lacks it, and for
// anything that is not such a name: paths ("/etc/localtime", "../x", "file:/x"), "localtime",
// empty parts, characters other than letters, digits, '_', '-', '+' and the '/' between parts.
[[nodiscard]] absl::TimeZone LoadZone(std::string_view name);

}  // namespace tickmark
