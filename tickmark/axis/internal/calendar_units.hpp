#pragma once
// Pieces shared by the calendar tick generators: units and their boundaries in civil time, the
// label texts of each unit, and the check that neighbouring labels keep their distance.

#include <string>
#include <vector>

#include "absl/time/civil_time.h"
#include "absl/time/time.h"
#include "tickmark/axis/internal/axis_constants.hpp"
#include "tickmark/axis/tick.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/range.hpp"
#include "tickmark/core/value_formatter.hpp"

namespace tickmark::internal {

// The calendar units of ticks.
enum class UnitKind { Second, Minute, Hour, Day, Week, Month, Year };

// Every count-th boundary of a unit: 15 minutes, 3 months, Mondays of every second week.
struct CalendarUnit {
  UnitKind kind = UnitKind::Day;  // the unit
  int count = 1;                  // every count-th boundary of it
  double seconds = 0;             // the unit's approximate length, for estimates of tick counts
};

// The last boundary of u at or before c: seconds, minutes and hours divisible by the count; the
// 1st of c's month for days; a Monday, every count-th one counted from 1970-01-05, for weeks;
// month 1 + a multiple of the count; a year divisible by the count.
[[nodiscard]] absl::CivilSecond FirstBoundary(const CalendarUnit& u, const absl::CivilSecond& c);
// The boundary of u after the boundary c. Every second day restarts on the 1st of a month, never
// ticking a 31st next to it.
[[nodiscard]] absl::CivilSecond NextBoundary(const CalendarUnit& u, const absl::CivilSecond& c);
// Sets t's label for a tick of u at c, and its sublabel at the first tick (previous null) and
// where the next larger unit changes from previous: the date under a clock, the year under a day
// or month; years get none.
void LabelCalendarTick(const CalendarUnit& u, const absl::CivilSecond& c,
                       const absl::CivilSecond* previous, Tick& t);

// "09:30", or "09:30:15" withSeconds.
[[nodiscard]] std::string ClockLabel(const absl::CivilSecond& c, bool withSeconds);
// "Mar 14".
[[nodiscard]] std::string MonthDayLabel(const absl::CivilSecond& c);
// "Mar".
[[nodiscard]] std::string MonthLabel(const absl::CivilSecond& c);
// "2024".
[[nodiscard]] std::string YearLabel(const absl::CivilSecond& c);

// The least free space between neighbouring calendar labels, in pixels.
inline constexpr auto kCalendarLabelGap = static_cast<double>(kTickLabelGap);

// Collects the ticks of one unit in order, labelling each (in zone, or with vf when set) and
// stopping at the first that does not keep its distance from the one before: every two neighbours
// must lie, through ra, at least half their widths plus kCalendarLabelGap apart, a tick's width
// being the wider of its label and sublabel as r measures them with the text options already
// written to it.
class CalendarTickBuilder {
 public:
  // Ticks of u on ra; r, ra and vf must outlive the builder.
  CalendarTickBuilder(Renderer& r, const Range& ra, const CalendarUnit& u, const ValueFormatter& vf,
                      absl::TimeZone zone) noexcept
      : r_(r), ra_(ra), unit_(u), vf_(vf), zone_(zone) {}
  // Adds the tick at `at`; false when it crowds the previous one (the builder is then spent).
  [[nodiscard]] bool Add(absl::Time at);
  // The ticks added, reversed for a descending range; at least two make a fitting unit.
  [[nodiscard]] std::vector<Tick> Take();

 private:
  Renderer& r_;
  const Range& ra_;
  CalendarUnit unit_;
  const ValueFormatter& vf_;
  absl::TimeZone zone_;
  std::vector<Tick> ticks_{};
  absl::CivilSecond previous_{};
  double previousX_ = 0;
  double previousWidth_ = 0;
};

}  // namespace tickmark::internal
