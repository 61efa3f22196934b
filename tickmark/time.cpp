/*
 * Pairs an absolute instant with the zone that turns it into calendar fields, and loads such zones
 * by name. The field readers convert through absl on each call, so nothing is cached. Date goes
 * the other way, from civil fields to an instant, and AddDate is a read followed by that rebuild.
 * LoadZone checks the name's form before absl sees it.
 */
#include "tickmark/time.hpp"

#include <limits>

#include "tickmark/error.hpp"
#include "tickmark/internal/quoted.hpp"

namespace tickmark {
namespace {

// Both the default constructor and IsZero take the value from here, so a default Time still tests
// as zero after In moves it to another zone.
absl::Time ZeroInstant() {
  return absl::FromCivil(absl::CivilSecond(1, 1, 1, 0, 0, 0), absl::UTCTimeZone());
}

}  // namespace

Time::Time() noexcept : instant_(ZeroInstant()), zone_(absl::UTCTimeZone()) {}

Time::Time(std::chrono::system_clock::time_point tp)
    : instant_(absl::FromChrono(tp)), zone_(absl::LocalTimeZone()) {}

Time Time::Date(std::int64_t year, int month, int day, int hour, int minute, int second,
                int nanosecond, absl::TimeZone zone) noexcept {
  const absl::CivilSecond cs(year, month, day, hour, minute, second);
  // In New York, 02:30 on a spring-forward night is rebuilt with the winter offset and reads back
  // as 03:30. Nanoseconds are added to the instant afterwards, so a full 1'000'000'000 carries
  // into the next second.
  return Time(zone.At(cs).pre + absl::Nanoseconds(nanosecond), zone);
}

Time Time::FromUnixNanos(std::int64_t nanos, absl::TimeZone zone) noexcept {
  return Time(absl::FromUnixNanos(nanos), zone);
}

bool Time::IsZero() const noexcept {
  return instant_ == ZeroInstant();
}

absl::CivilSecond Time::Civil() const noexcept {
  return absl::ToCivilSecond(instant_, zone_);
}
std::int64_t Time::Year() const noexcept {
  return Civil().year();
}
int Time::Month() const noexcept {
  return Civil().month();
}
int Time::Day() const noexcept {
  return Civil().day();
}
int Time::Hour() const noexcept {
  return Civil().hour();
}
int Time::Minute() const noexcept {
  return Civil().minute();
}
int Time::Second() const noexcept {
  return Civil().second();
}
int Time::Nanosecond() const noexcept {
  return static_cast<int>(zone_.At(instant_).subsecond / absl::Nanoseconds(1));
}
absl::Weekday Time::Weekday() const noexcept {
  return absl::GetWeekday(absl::CivilDay(Civil()));
}
int Time::YearDay() const noexcept {
  return absl::GetYearDay(absl::CivilDay(Civil()));
}

Time Time::AddDate(int years, int months, int days) const noexcept {
  const absl::CivilSecond c = Civil();
  // The sums are normalised once, together: 31 January plus one month becomes 31 February, which
  // lands on 2 or 3 March, not on the month's end.
  return Date(c.year() + years, c.month() + months, c.day() + days, c.hour(), c.minute(),
              c.second(), Nanosecond(), zone_);
}

std::int64_t Time::UnixNanos() const noexcept {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Compared as instants before converting, because int64 nanoseconds reach only about 292 years
  // either side of 1970. Infinite instants leave here too.
  if (instant_ >= absl::FromUnixNanos(kMax)) return kMax;
  if (instant_ <= absl::FromUnixNanos(kMin)) return kMin;
  return absl::ToUnixNanos(instant_);
}

std::string Time::Format(std::string_view format) const {
  return absl::FormatTime(absl::string_view(format.data(), format.size()), instant_, zone_);
}

std::string Time::String() const {
  return Format(absl::RFC3339_sec);
}

namespace {

// Whether name has the form of a zone database name ("America/Argentina/Buenos_Aires",
// "Etc/GMT+5"): parts of letters, digits, '_', '-' and '+' joined by single '/'. Abseil would also
// open paths ("/etc/localtime", "../x", "file:/x") and "localtime" (the system's /etc/localtime),
// which would let a chart's text read files outside the zone database, or block on a FIFO.
bool IsZoneName(std::string_view name) {
  if (name.empty() || name == "localtime") return false;
  // Set at the start and right after a '/', so a leading, doubled or trailing slash is refused:
  // "UTC/" ends the loop with it still true.
  bool partStart = true;
  for (const char c : name) {
    if (c == '/') {
      if (partStart) return false;
      partStart = true;
      continue;
    }
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
    if (!allowed) return false;
    partStart = false;
  }
  return !partStart;
}

}  // namespace

absl::TimeZone LoadZone(std::string_view name) {
  absl::TimeZone zone;
  if (!IsZoneName(name) ||
      !absl::LoadTimeZone(absl::string_view(name.data(), name.size()), &zone)) {
    throw Error("cannot load time zone " + internal::Quoted(name));
  }
  return zone;
}

}  // namespace tickmark
