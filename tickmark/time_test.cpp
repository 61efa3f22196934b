/*
 * Checks the zero value, zone-dependent fields, nanosecond saturation and the loading of zones by
 * name. The cases that load named zones need a time zone database on the machine running them. The
 * last case also creates a named pipe in the test's temporary directory and removes it at the end.
 */
#include "tickmark/time.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits>

#include "tickmark/error.hpp"

namespace tickmark {
namespace {

TEST(Time, ZeroValueIsYearOneUtc) {
  Time zero;
  EXPECT_TRUE(zero.IsZero());
  EXPECT_EQ(zero.Year(), 1);
  EXPECT_EQ(zero.Month(), 1);
  EXPECT_EQ(zero.Day(), 1);
  EXPECT_FALSE(Time(std::chrono::system_clock::now()).IsZero());
}

TEST(Time, CalendarFieldsFollowTheValuesZone) {
  const auto ny = LoadZone("America/New_York");
  const Time t = Time::Date(2016, 7, 18, 9, 30, 0, 5, ny);
  EXPECT_EQ(t.Hour(), 9);
  EXPECT_EQ(t.Nanosecond(), 5);
  EXPECT_EQ(t.Weekday(), absl::Weekday::monday);
  // New York is four hours behind UTC in July, so 09:30 there is 13:30 UTC; In changes the
  // reading, not the instant.
  EXPECT_EQ(t.In(absl::UTCTimeZone()).Hour(), 13);
  EXPECT_EQ(t.String(), "2016-07-18T09:30:00-04:00");
  EXPECT_EQ(t.AddDate(0, 0, 14).Day(), 1);  // normalised into August
  EXPECT_EQ(Time::Date(2016, 13, 1, 0, 0, 0, 0, ny).Year(), 2017);
}

TEST(Time, UnixNanosSaturatesOutsideTheRepresentableYears) {
  const auto utc = absl::UTCTimeZone();
  EXPECT_EQ(Time::FromUnixNanos(1'500'000'000, utc).UnixNanos(), 1'500'000'000);
  // Year 3000 and year 1 lie on opposite sides of the int64 nanosecond range, so each limit is
  // reached once.
  EXPECT_EQ(Time::Date(3000, 1, 1, 0, 0, 0, 0, utc).UnixNanos(),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Time().UnixNanos(), std::numeric_limits<std::int64_t>::min());
}

TEST(Time, UnknownZoneIsAnErrorNamingIt) {
  try {
    (void)LoadZone("Nowhere/Atlantis");
    FAIL() << "expected an Error";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Nowhere/Atlantis"), std::string::npos);
  }
}

TEST(Time, ZonesAreLoadedOnlyByTheirDatabaseNames) {
  // A FIFO named as a zone would block a reader that opened it.
  const std::string fifo = ::testing::TempDir() + "tickmark-zone-fifo";
  ::unlink(fifo.c_str());
  // A pipe left by an interrupted run would make mkfifo fail, hence the unlink just before. The
  // assertion ends the test here if there is no pipe to try.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string name : {"America/New_York", "UTC", "Etc/GMT+5", "Etc/GMT-14",
                                 "America/Argentina/Buenos_Aires", "America/Port-au-Prince"}) {
    EXPECT_NO_THROW((void)LoadZone(name)) << name;
  }
  // The entry with '\0' is joined from pieces because a plain literal would be cut at the NUL when
  // converted to std::string; a C-string reader would see just "UTC".
  const std::string refused[] = {"/etc/localtime",
                                 "../../../etc/localtime",
                                 "America/../Europe/Paris",
                                 "./UTC",
                                 "file:/usr/share/zoneinfo/UTC",
                                 "localtime",
                                 "",
                                 "/UTC",
                                 "America//New_York",
                                 "America/New_York/",
                                 std::string("UTC") + '\0' + "/../../etc/passwd",
                                 "UTC ",
                                 "Fixed/UTC+05:00",
                                 fifo};
  for (const std::string& name : refused) {
    try {
      (void)LoadZone(name);
      // Records the failure without leaving the test, so the remaining names are still tried.
      ADD_FAILURE() << "loaded " << name;
    } catch (const Error& e) {
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(std::string(e.what()).rfind("cannot load time zone \"", 0), 0) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\0'), std::string::npos);
    }
  }
  ::unlink(fifo.c_str());
}

}  // namespace
}  // namespace tickmark
