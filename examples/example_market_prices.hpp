#pragma once
// Shared by the market-hours examples: two weeks of made-up 5-minute prices on New York trading
// sessions, Monday 2016-06-27 to Friday 2016-07-08, skipping the weekend and the 2016-07-04
// holiday.

#include <vector>

#include "example_random.hpp"
#include "tickmark/tickmark.hpp"

namespace examples {

// Parallel arrays: the price at each time.
struct MarketPrices {
  std::vector<tickmark::Time> Times;
  std::vector<double> Prices;
};

// A deterministic random walk from 95, one price every 5 minutes from each open to its close.
inline MarketPrices TwoWeeksOfFiveMinutePrices() {
  namespace D = tickmark::util::Date;
  const absl::TimeZone ny = D::Eastern();
  MarketPrices out;
  Lcg walk(20160627);
  double price = 95;
  for (int day = 27; day <= 27 + 11; ++day) {
    const tickmark::Time noon = D::Date(2016, 6, day, ny);
    if (D::IsWeekendDay(noon.Weekday()) || D::IsNYSEHoliday(noon)) continue;
    const tickmark::Time open = D::On(tickmark::util::NYSEOpen(), noon);
    for (int minute = 0; minute <= 390; minute += 5) {  // 09:30 to 16:00
      price += (walk.Next() - 0.497) * 0.35;
      out.Times.push_back(open.Add(absl::Minutes(minute)));
      out.Prices.push_back(price);
    }
  }
  return out;
}

}  // namespace examples
