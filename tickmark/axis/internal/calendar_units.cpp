/*
 * Steps through calendar boundaries in civil time and turns instants into labelled ticks that keep
 * their distance. FirstBoundary aligns a time to a unit and NextBoundary moves on from such a
 * boundary. The builder takes instants one by one, converts each to civil time in its zone, labels
 * and measures it, and compares it with the tick before. Its remembered position, width and civil
 * time belong to the last accepted tick, so instants have to come in order.
 */
#include "tickmark/axis/internal/calendar_units.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "absl/strings/str_cat.h"
#include "tickmark/time.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::internal {
namespace {

// English month abbreviations, fixed whatever the locale.
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* MonthName(const absl::CivilSecond& c) {
  return kMonths[static_cast<std::size_t>(std::clamp(c.month(), 1, 12) - 1)];
}

// The number of days of the week before c's day (Monday 0).
int DaysSinceMonday(const absl::CivilDay& c) {
  switch (absl::GetWeekday(c)) {
    case absl::Weekday::monday:
      return 0;
    case absl::Weekday::tuesday:
      return 1;
    case absl::Weekday::wednesday:
      return 2;
    case absl::Weekday::thursday:
      return 3;
    case absl::Weekday::friday:
      return 4;
    case absl::Weekday::saturday:
      return 5;
    case absl::Weekday::sunday:
      return 6;
  }
  return 0;
}

}  // namespace

absl::CivilSecond FirstBoundary(const CalendarUnit& u, const absl::CivilSecond& c) {
  switch (u.kind) {
    case UnitKind::Second:
      // Second 47 with a count of 15 goes back by 47 % 15 = 2 to 45.
      return c - c.second() % u.count;
    case UnitKind::Minute: {
      const absl::CivilMinute m(c);
      return absl::CivilSecond(m - m.minute() % u.count);
    }
    case UnitKind::Hour: {
      const absl::CivilHour h(c);
      return absl::CivilSecond(h - h.hour() % u.count);
    }
    case UnitKind::Day:
      // The count plays no part here: stepping starts at the 1st, so a count of 2 goes on to the
      // 3rd and 5th.
      return absl::CivilSecond(absl::CivilDay(absl::CivilMonth(c)));
    case UnitKind::Week: {
      const absl::CivilDay d(c);
      // Fortnights count from the Monday 1970-01-05, so every chart picks the same Mondays.
      const absl::CivilDay monday = d - DaysSinceMonday(d);
      const absl::civil_diff_t weeks = (monday - absl::CivilDay(1970, 1, 5)) / 7;
      // The % operator keeps the sign of its left side, so the remainder can be negative before
      // 1970: weeks = -3 with a count of 2 gives -1, and adding 2 makes it 1, one week back.
      const absl::civil_diff_t odd = ((weeks % u.count) + u.count) % u.count;
      return absl::CivilSecond(monday - 7 * odd);
    }
    case UnitKind::Month: {
      const absl::CivilMonth m(c);
      // Months count from 1, hence the - 1: August with a count of 3 goes back by 7 % 3 = 1 to
      // July.
      return absl::CivilSecond(m - (m.month() - 1) % u.count);
    }
    case UnitKind::Year: {
      const absl::CivilYear y(c);
      const absl::civil_year_t odd = ((y.year() % u.count) + u.count) % u.count;
      return absl::CivilSecond(y - odd);
    }
  }
  return c;
}

absl::CivilSecond NextBoundary(const CalendarUnit& u, const absl::CivilSecond& c) {
  switch (u.kind) {
    case UnitKind::Second:
      return c + u.count;
    case UnitKind::Minute:
      return absl::CivilSecond(absl::CivilMinute(c) + u.count);
    case UnitKind::Hour:
      return absl::CivilSecond(absl::CivilHour(c) + u.count);
    case UnitKind::Day: {
      // Every second day restarts on the 1st, skipping a 31st that would crowd it.
      absl::CivilDay next = absl::CivilDay(c) + u.count;
      // From the 29th of a 31-day month, next is the 31st; two days further is another month, so
      // the tick moves to the 1st.
      if (u.count > 1 && next.day() > 29 && (next + 2).month() != next.month()) {
        next = absl::CivilDay(absl::CivilMonth(next) + 1);
      }
      return absl::CivilSecond(next);
    }
    case UnitKind::Week:
      return absl::CivilSecond(absl::CivilDay(c) + 7 * u.count);
    case UnitKind::Month:
      return absl::CivilSecond(absl::CivilMonth(c) + u.count);
    case UnitKind::Year:
      return absl::CivilSecond(absl::CivilYear(c) + u.count);
  }
  return c + 1;
}

void LabelCalendarTick(const CalendarUnit& u, const absl::CivilSecond& c,
                       const absl::CivilSecond* previous, Tick& t) {
  switch (u.kind) {
    case UnitKind::Second:
    case UnitKind::Minute:
    case UnitKind::Hour:
      t.Label = ClockLabel(c, u.kind == UnitKind::Second);
      // Compares dates, not clock times: 23:00 followed by 01:00 shows the new date, while 09:00
      // followed by 12:00 of the same day does not.
      if (!previous || absl::CivilDay(*previous) != absl::CivilDay(c)) {
        t.Sublabel = MonthDayLabel(c);
      }
      return;
    case UnitKind::Day:
    case UnitKind::Week:
    case UnitKind::Month:
      t.Label = u.kind == UnitKind::Month ? MonthLabel(c) : MonthDayLabel(c);
      if (!previous || previous->year() != c.year()) t.Sublabel = YearLabel(c);
      return;
    case UnitKind::Year:
      t.Label = YearLabel(c);
      return;
  }
}

std::string ClockLabel(const absl::CivilSecond& c, bool withSeconds) {
  // Civil fields are 0..59 at most: two digits each, written directly (labels are made for every
  // candidate tick).
  const auto put = [](char* at, int v) {
    at[0] = static_cast<char>('0' + v / 10);
    at[1] = static_cast<char>('0' + v % 10);
  };
  std::string out(withSeconds ? "00:00:00" : "00:00");
  // Offsets 0, 3 and 6 skip the colons already in the template.
  put(&out[0], c.hour());
  put(&out[3], c.minute());
  if (withSeconds) put(&out[6], c.second());
  return out;
}

std::string MonthDayLabel(const absl::CivilSecond& c) {
  return absl::StrCat(MonthName(c), " ", c.day());
}

std::string MonthLabel(const absl::CivilSecond& c) {
  return MonthName(c);
}

std::string YearLabel(const absl::CivilSecond& c) {
  return absl::StrCat(c.year());
}

bool CalendarTickBuilder::Add(absl::Time at) {
  Tick t{.Value = util::ToFloat64(Time(at, zone_))};
  const double x = ra_.Translate(t.Value);
  // Too close for even an empty label: no need to make this one.
  if (!ticks_.empty() && std::fabs(x - previousX_) < previousWidth_ / 2 + kCalendarLabelGap) {
    return false;
  }
  const absl::CivilSecond c = absl::ToCivilSecond(at, zone_);
  // A tick labelled by vf_ gets no sublabel, so its width is that of the label alone.
  if (vf_) {
    t.Label = vf_(Time(at, zone_));
  } else {
    // previous_ holds no real tick until one is accepted, so the first tick passes null and gets
    // its sublabel.
    LabelCalendarTick(unit_, c, ticks_.empty() ? nullptr : &previous_, t);
  }
  double width = static_cast<double>(r_.MeasureText(t.Label).Width());
  if (!t.Sublabel.empty()) {
    width = std::max(width, static_cast<double>(r_.MeasureText(t.Sublabel).Width()));
  }
  // Half of each width lies between the two ticks: widths of 40 and 30 with a gap of 20 need 35 +
  // 20 = 55 pixels.
  if (!ticks_.empty() &&
      std::fabs(x - previousX_) < (previousWidth_ + width) / 2 + kCalendarLabelGap) {
    return false;
  }
  // Updated only after the check, so a refused tick leaves these fields describing the last
  // accepted one.
  previous_ = c;
  previousX_ = x;
  previousWidth_ = width;
  ticks_.push_back(std::move(t));
  return true;
}

std::vector<Tick> CalendarTickBuilder::Take() {
  if (ra_.IsDescending()) std::reverse(ticks_.begin(), ticks_.end());
  // Moves the list out, so the builder is not to be used again afterwards.
  return std::move(ticks_);
}

}  // namespace tickmark::internal
