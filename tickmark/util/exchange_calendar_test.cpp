#include "tickmark/util/exchange_calendar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "tickmark/util/date.hpp"

namespace tickmark::util {
namespace {

// "MM-DD" of each closure, for tables.
std::vector<std::string> Days(const std::vector<ExchangeClosure>& closures) {
  std::vector<std::string> out;
  for (const auto& c : closures)
    out.push_back(absl::StrFormat("%02d-%02d", c.Day.month(), c.Day.day()));
  return out;
}

struct YearCase {
  int year;
  std::vector<std::string> closed;  // weekdays, "MM-DD"
};

// The published schedules of 2019 to 2026 as the exchanges announced them (weekday closures).
TEST(ExchangeCalendar, LondonClosesOnTheBankHolidays) {
  const YearCase cases[] = {
      {2019, {"01-01", "04-19", "04-22", "05-06", "05-27", "08-26", "12-25", "12-26"}},
      // VE Day replaced the early May bank holiday; Boxing Day on a Saturday moves to Monday.
      {2020, {"01-01", "04-10", "04-13", "05-08", "05-25", "08-31", "12-25", "12-28"}},
      // Christmas on a Saturday, Boxing Day on a Sunday: Monday and Tuesday.
      {2021, {"01-01", "04-02", "04-05", "05-03", "05-31", "08-30", "12-27", "12-28"}},
      // The platinum jubilee and the Queen's funeral; Christmas on a Sunday moves to Tuesday.
      {2022,
       {"01-03", "04-15", "04-18", "05-02", "06-02", "06-03", "08-29", "09-19", "12-26", "12-27"}},
      {2023, {"01-02", "04-07", "04-10", "05-01", "05-08", "05-29", "08-28", "12-25", "12-26"}},
      {2024, {"01-01", "03-29", "04-01", "05-06", "05-27", "08-26", "12-25", "12-26"}},
      {2025, {"01-01", "04-18", "04-21", "05-05", "05-26", "08-25", "12-25", "12-26"}},
      {2026, {"01-01", "04-03", "04-06", "05-04", "05-25", "08-31", "12-25", "12-28"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Days(LSECalendar::Closures(c.year)), c.closed) << c.year;
  // Half days at 12:30 on weekday Christmas and New Year's Eves.
  const auto early = LSECalendar::EarlyClosings(2024);
  ASSERT_EQ(early.size(), 2u);
  EXPECT_EQ(early[0].Day, absl::CivilDay(2024, 12, 24));
  EXPECT_EQ(early[1].Day, absl::CivilDay(2024, 12, 31));
  EXPECT_EQ(early[1].Hour * 100 + early[1].Minute, 1230);
  EXPECT_TRUE(LSECalendar::EarlyClosings(2022).empty());  // both on Saturdays
}

TEST(ExchangeCalendar, XetraClosesOnItsEightDays) {
  const YearCase cases[] = {
      {2019, {"01-01", "04-19", "04-22", "05-01", "12-24", "12-25", "12-26", "12-31"}},
      {2020, {"01-01", "04-10", "04-13", "05-01", "12-24", "12-25", "12-31"}},
      {2021, {"01-01", "04-02", "04-05", "12-24", "12-31"}},
      {2022, {"04-15", "04-18", "12-26"}},
      {2023, {"04-07", "04-10", "05-01", "12-25", "12-26"}},
      {2024, {"01-01", "03-29", "04-01", "05-01", "12-24", "12-25", "12-26", "12-31"}},
      {2025, {"01-01", "04-18", "04-21", "05-01", "12-24", "12-25", "12-26", "12-31"}},
      {2026, {"01-01", "04-03", "04-06", "05-01", "12-24", "12-25", "12-31"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Days(XetraCalendar::Closures(c.year)), c.closed) << c.year;
}

TEST(ExchangeCalendar, TokyoMovesSundayHolidaysAndFillsTheDaysBetween) {
  const YearCase cases[] = {
      // The enthronement: 27 April to 6 May closed, and 22 October.
      {2019,
       {"01-01", "01-02", "01-03", "01-14", "02-11", "03-21", "04-29", "04-30", "05-01", "05-02",
        "05-03", "05-06", "07-15", "08-12", "09-16", "09-23", "10-14", "10-22", "11-04", "12-31"}},
      // The Olympic moves, and the day of the system failure.
      {2020,
       {"01-01", "01-02", "01-03", "01-13", "02-11", "02-24", "03-20", "04-29", "05-04", "05-05",
        "05-06", "07-23", "07-24", "08-10", "09-21", "09-22", "10-01", "11-03", "11-23", "12-31"}},
      {2021,
       {"01-01", "01-11", "02-11", "02-23", "04-29", "05-03", "05-04", "05-05", "07-22", "07-23",
        "08-09", "09-20", "09-23", "11-03", "11-23", "12-31"}},
      {2022,
       {"01-03", "01-10", "02-11", "02-23", "03-21", "04-29", "05-03", "05-04", "05-05", "07-18",
        "08-11", "09-19", "09-23", "10-10", "11-03", "11-23"}},
      {2023,
       {"01-02", "01-03", "01-09", "02-23", "03-21", "05-03", "05-04", "05-05", "07-17", "08-11",
        "09-18", "10-09", "11-03", "11-23"}},
      {2024,
       {"01-01", "01-02", "01-03", "01-08", "02-12", "02-23", "03-20", "04-29", "05-03", "05-06",
        "07-15", "08-12", "09-16", "09-23", "10-14", "11-04", "12-31"}},
      // Children's Day's neighbour: 4 May on a Sunday moves past 5 May to the 6th.
      {2025,
       {"01-01", "01-02", "01-03", "01-13", "02-11", "02-24", "03-20", "04-29", "05-05", "05-06",
        "07-21", "08-11", "09-15", "09-23", "10-13", "11-03", "11-24", "12-31"}},
      // 22 September lies between Respect for the Aged Day and the equinox.
      {2026,
       {"01-01", "01-02", "01-12", "02-11", "02-23", "03-20", "04-29", "05-04", "05-05", "05-06",
        "07-20", "08-11", "09-21", "09-22", "09-23", "10-12", "11-03", "11-23", "12-31"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Days(TSECalendar::Closures(c.year)), c.closed) << c.year;
}

TEST(ExchangeCalendar, TorontoObservesWeekendHolidaysOnMonday) {
  const YearCase cases[] = {
      {2019,
       {"01-01", "02-18", "04-19", "05-20", "07-01", "08-05", "09-02", "10-14", "12-25", "12-26"}},
      {2020,
       {"01-01", "02-17", "04-10", "05-18", "07-01", "08-03", "09-07", "10-12", "12-25", "12-28"}},
      {2021,
       {"01-01", "02-15", "04-02", "05-24", "07-01", "08-02", "09-06", "10-11", "12-27", "12-28"}},
      {2022,
       {"01-03", "02-21", "04-15", "05-23", "07-01", "08-01", "09-05", "10-10", "12-26", "12-27"}},
      {2023,
       {"01-02", "02-20", "04-07", "05-22", "07-03", "08-07", "09-04", "10-09", "12-25", "12-26"}},
      {2024,
       {"01-01", "02-19", "03-29", "05-20", "07-01", "08-05", "09-02", "10-14", "12-25", "12-26"}},
      {2025,
       {"01-01", "02-17", "04-18", "05-19", "07-01", "08-04", "09-01", "10-13", "12-25", "12-26"}},
      {2026,
       {"01-01", "02-16", "04-03", "05-18", "07-01", "08-03", "09-07", "10-12", "12-25", "12-28"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Days(TSXCalendar::Closures(c.year)), c.closed) << c.year;
}

TEST(ExchangeCalendar, ProvidersReadTheDayInTheExchangesZone) {
  namespace D = Date;
  // 2024-01-08 (Coming of Age Day) starts at 15:00 UTC on the 7th, a Sunday in New York.
  const Time tokyoMonday(
      absl::FromCivil(absl::CivilSecond(2024, 1, 7, 15, 30, 0), absl::UTCTimeZone()),
      absl::UTCTimeZone());
  EXPECT_TRUE(TSECalendar::IsHoliday(tokyoMonday));
  EXPECT_FALSE(TSECalendar::IsHoliday(tokyoMonday.Add(absl::Hours(24))));
  // Saturdays and Sundays are closed, but no holidays.
  EXPECT_FALSE(LSECalendar::IsHoliday(D::Date(2024, 12, 28, LSECalendar::Zone())));
  EXPECT_TRUE(LSECalendar::IsHoliday(D::Date(2024, 12, 26, LSECalendar::Zone())));
  // Outside the calendar's years nothing is closed.
  EXPECT_TRUE(LSECalendar::Closures(1999).empty());
  EXPECT_TRUE(TSECalendar::Closures(2101).empty());
  EXPECT_FALSE(XetraCalendar::IsHoliday(D::Date(1999, 12, 24, XetraCalendar::Zone())));

  // Early closes: London's half day, Toronto's Christmas Eve, and Tokyo's 15:00 close before the
  // afternoon grew to 15:30 on 2024-11-05.
  const auto clock = [](const std::optional<Time>& t) {
    return t ? t->Format("%H:%M ") + t->Zone().name() : std::string("none");
  };
  EXPECT_EQ(clock(LSECalendar::EarlyClose(D::Date(2024, 12, 24, LSECalendar::Zone()))),
            "12:30 Europe/London");
  EXPECT_EQ(clock(TSXCalendar::EarlyClose(D::Date(2024, 12, 24, TSXCalendar::Zone()))),
            "13:00 America/Toronto");
  EXPECT_EQ(clock(TSECalendar::EarlyClose(D::Date(2024, 11, 1, TSECalendar::Zone()))),
            "15:00 Asia/Tokyo");
  EXPECT_EQ(clock(TSECalendar::EarlyClose(D::Date(2024, 11, 5, TSECalendar::Zone()))), "none");
  EXPECT_EQ(TSECalendar::Close().Format("%H:%M"), "15:30");
  EXPECT_EQ(TSECalendar::LunchStart().Format("%H:%M"), "11:30");
  EXPECT_EQ(TSECalendar::LunchEnd().Format("%H:%M"), "12:30");
  EXPECT_TRUE(TSECalendar::EarlyClosings(2023).empty());  // no half days
}

}  // namespace
}  // namespace tickmark::util
