/*
 * Checks that charts drawn from caller-owned arrays equal those drawn from values written in the
 * JSON, and that bad references fail with an exact path and message. Some checks go through
 * ReadDescription and compare whole SVG texts; others call DataArray and ArraySeries directly to
 * reach overflow, missing times and uneven lengths. A DataArray only points at a vector local to
 * its test, so that vector must outlive the descriptions and series that read it.
 */
#include "data_arrays.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "array_series.hpp"
#include "description.hpp"
#include "read_error.hpp"
#include "tickmark/backend/renderer.hpp"

namespace tickmark::cli {
namespace {

std::string Render(const std::string& json, DataArrays data = {}) {
  std::ostringstream out;
  ReadDescription(json, {.data = std::move(data)}).Render(SVG, out);
  return out.str();
}

// The reference points into d and is valid only as long as d is. A description without a chart or
// without series throws here instead of giving a bad reference.
const Series& FirstSeries(const Description& d) {
  return *std::get<std::unique_ptr<Chart>>(d.chart())->Series.at(0);
}

// Views every step-th element of values, starting with the first. The size rounds up: 7 values
// with step 2 give (7 + 1) / 2 = 4 elements, at indexes 0, 2, 4 and 6.
template <class T>
DataArray Strided(const std::vector<T>& values, std::size_t step, DataArray::Type type) {
  return {.data = reinterpret_cast<const std::byte*>(values.data()),
          .size = (values.size() + step - 1) / step,
          .stride = static_cast<std::ptrdiff_t>(step * sizeof(T)),
          .type = type};
}

TEST(DataArrays, LineSeriesReadArraysInPlaceAndDrawAsCopies) {
  // The nines are filler that the 16-byte stride must skip; reading one would change the drawing.
  const std::vector<double> xs = {0, 9, 1, 9, 2, 9, 3};
  // These values are exact in float, so widening them gives the same doubles as the JSON numbers.
  const std::vector<float> ys = {1.5f, 3, 2, 4.25f};
  const std::string copied = Render(R"({"Series": [{"Kind": "ContinuousSeries",
      "XValues": [0, 1, 2, 3], "YValues": [1.5, 3, 2, 4.25]}]})");
  const DataArrays data{{"x", Strided(xs, 2, DataArray::Type::Float64)},
                        {"y", Strided(ys, 1, DataArray::Type::Float32)}};
  const std::string json = R"({"Series": [{"Kind": "ContinuousSeries",
      "XValues": {"Data": "x"}, "YValues": {"Data": "y"}}]})";
  EXPECT_EQ(Render(json, data), copied);
  const Description d = ReadDescription(json, {.data = data});
  // Equal drawings do not show whether the arrays were copied; the type of the series does.
  EXPECT_NE(dynamic_cast<const ArraySeries<ContinuousSeries>*>(&FirstSeries(d)), nullptr);
  // One array from data and one inline: the data array is copied into the library's series.
  const Description mixed = ReadDescription(R"({"Series": [{"Kind": "ContinuousSeries",
      "XValues": {"Data": "x"}, "YValues": [1.5, 3, 2, 4.25]}]})",
                                            {.data = data});
  // With only x bound, TakeBoundPair yields nothing and FillBindings copies every second element
  // into XValues.
  const auto& plain = dynamic_cast<const ContinuousSeries&>(FirstSeries(mixed));
  EXPECT_EQ(plain.XValues, (std::vector<double>{0, 1, 2, 3}));
}

TEST(DataArrays, TimesAreCountsOfTheirUnit) {
  constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();
  const std::vector<std::int64_t> days = {19724, 19725, 19726};  // 2024-01-02 ...
  // In units of 1000 ns the first count overflows and must saturate at the int64 maximum, while
  // the second must become NaN rather than saturate at the minimum.
  const std::vector<std::int64_t> far = {std::numeric_limits<std::int64_t>::max() / 2, kNoTime};
  const DataArray inDays{.data = reinterpret_cast<const std::byte*>(days.data()),
                         .size = days.size(),
                         .stride = 8,
                         .type = DataArray::Type::Times,
                         .unitNanos = 86'400'000'000'000};
  // 19724 days are 1,704,153,600 seconds, so the nanoseconds still fit in an int64 and nothing
  // saturates.
  EXPECT_EQ(inDays.At(0), 19724 * 86'400e9);
  const DataArray farOff{.data = reinterpret_cast<const std::byte*>(far.data()),
                         .size = 2,
                         .stride = 8,
                         .type = DataArray::Type::Times,
                         .unitNanos = 1000};
  EXPECT_EQ(farOff.At(0), static_cast<double>(std::numeric_limits<std::int64_t>::max()));
  EXPECT_TRUE(std::isnan(farOff.At(1)));
  const std::vector<double> ys = {1, 3, 2};
  EXPECT_EQ(Render(R"({"Series": [{"Kind": "TimeSeries", "XValues": {"Data": "t"},
                        "YValues": {"Data": "y"}}]})",
                   {{"t", inDays}, {"y", DataArray::Numbers(ys.data(), ys.size())}}),
            Render(R"({"Series": [{"Kind": "TimeSeries", "XValues": ["2024-01-02T00:00:00Z",
                        "2024-01-03T00:00:00Z", "2024-01-04T00:00:00Z"], "YValues": [1, 3, 2]}]})"));
}

TEST(DataArrays, ArraySeriesKeepsTheLibraryRules) {
  const std::vector<double> xs = {0, 1, 2, 3};
  const std::vector<double> ys = {5, 6};
  // Four x values against two y values: the shorter array sets the length.
  const ArraySeries<ContinuousSeries> ragged({}, DataArray::Numbers(xs.data(), 4),
                                             DataArray::Numbers(ys.data(), 2));
  EXPECT_EQ(ragged.Len(), 2);
  EXPECT_EQ(ragged.GetValues(1), (std::pair<double, double>{1, 6}));
  // Index 2 has an x value but no y value, and the whole point reads as zero, not only its y.
  EXPECT_EQ(ragged.GetValues(2), (std::pair<double, double>{0, 0}));
  EXPECT_EQ(ragged.GetLastValues(), (std::pair<double, double>{1, 6}));
  std::vector<double> bx(4, -1), by(4, -1);
  // Covers indexes -1, 0, 1 and 2. The first and last lie outside the series and must be written
  // as zeros; the initial -1 values would reveal slots left untouched.
  ragged.GetValuesBatch(-1, bx, by);
  EXPECT_EQ(bx, (std::vector<double>{0, 0, 1, 0}));
  EXPECT_EQ(by, (std::vector<double>{0, 5, 6, 0}));
  struct Case {
    std::size_t xs, ys;
    std::string message;
  };
  // Only an empty array is an error: the last case has uneven lengths and passes, its empty
  // message standing for no error.
  for (const Case& c : {Case{0, 2, "time series must have xvalues set"},
                        Case{4, 0, "time series must have yvalues set"}, Case{4, 2, ""}}) {
    const ArraySeries<TimeSeries> s({}, DataArray::Numbers(xs.data(), c.xs),
                                    DataArray::Numbers(ys.data(), c.ys));
    const auto error = s.Validate();
    EXPECT_EQ(error ? std::string(error->what()) : "", c.message);
  }
}

TEST(DataArrays, BadReferencesNameTheirPlace) {
  const std::vector<double> ys = {1, 2};
  // The type stays Other and data stays null, which is enough because the reference is refused
  // before any element is read.
  const DataArray text{.typeName = "<U3"};
  const DataArrays data{{"y", DataArray::Numbers(ys.data(), 2)}, {"s", text}};
  struct Case {
    std::string json;
    std::string message;
  };
  // The paths differ on purpose: a bad name is reported at the "Data" key, an unsuitable array at
  // the reference itself, and an extra key at that key. The last case can omit YValues because the
  // unknown key is reported first.
  const Case cases[] = {
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"Data": "z"}, "YValues": [1]}]})",
       R"(Series[0].XValues.Data: no data array is named "z")"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"Data": "s"}, "YValues": [1]}]})",
       "Series[0].XValues: expected numbers or times, got data of type <U3"},
      {R"({"Series": [{"Kind": "TimeSeries", "XValues": {"Data": "y"}, "YValues": [1]}]})",
       "Series[0].XValues: expected times, got data of type float64"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"Data": 3}, "YValues": [1]}]})",
       "Series[0].XValues.Data: expected the name of a data array, got a number"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"Data": "y", "File": "a"}}]})",
       "Series[0].XValues.File: unknown key; a data reference has only \"Data\""},
  };
  for (const Case& c : cases) {
    try {
      (void)ReadDescription(c.json, {.data = data});
      // Without this, a description that is read without an error would let the case pass
      // unnoticed.
      ADD_FAILURE() << c.json;
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace tickmark::cli
