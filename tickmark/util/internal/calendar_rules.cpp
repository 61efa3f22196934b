/*
 * Computes holiday dates by pure civil-day arithmetic, with no time zone or shared state.
 */
#include "tickmark/util/internal/calendar_rules.hpp"

namespace tickmark::util::internal {

absl::CivilDay EasterSunday(std::int64_t year) {
  const std::int64_t a = year % 19, b = year / 100, c = year % 100;
  const std::int64_t d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
  const std::int64_t h = (19 * a + b - d - g + 15) % 30;
  const std::int64_t i = c / 4, k = c % 4;
  const std::int64_t l = (32 + 2 * e + 2 * i - h - k) % 7;
  const std::int64_t m = (a + 11 * h + 22 * l) / 451;
  // n holds 31 * month + day - 1: for 2024, h = 4 and l = 5 give 123, so 31 March.
  const std::int64_t n = h + l - 7 * m + 114;
  return absl::CivilDay(year, static_cast<int>(n / 31), static_cast<int>(n % 31 + 1));
}

absl::CivilDay NthWeekday(std::int64_t year, int month, absl::Weekday weekday, int n) {
  // NextWeekday is strictly later than its argument, so starting a day early lets the 1st count.
  return absl::NextWeekday(absl::CivilDay(year, month, 1) - 1, weekday) + 7 * (n - 1);
}

absl::CivilDay LastWeekday(std::int64_t year, int month, absl::Weekday weekday) {
  // Month 13 normalizes to next January; PrevWeekday is strictly earlier, excluding that 1st.
  return absl::PrevWeekday(absl::CivilDay(year, month + 1, 1), weekday);
}

absl::CivilDay Observed(absl::CivilDay d) {
  switch (absl::GetWeekday(d)) {
    case absl::Weekday::saturday:
      // This can leave the year: 2022-01-01 becomes 2021-12-31.
      return d - 1;
    case absl::Weekday::sunday:
      return d + 1;
    default:
      return d;
  }
}

absl::CivilDay NextMondayIfWeekend(absl::CivilDay d) {
  switch (absl::GetWeekday(d)) {
    case absl::Weekday::saturday:
      // Adjacent holidays can collide: 2021-12-25 and 2021-12-26 both give the 27th.
      return d + 2;
    case absl::Weekday::sunday:
      return d + 1;
    default:
      return d;
  }
}

bool IsWeekend(absl::CivilDay d) {
  const absl::Weekday w = absl::GetWeekday(d);
  return w == absl::Weekday::saturday || w == absl::Weekday::sunday;
}

}  // namespace tickmark::util::internal
