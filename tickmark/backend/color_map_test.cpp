/*
 * Checks colour maps, then the norms and scales that turn data values into map positions. Map
 * entries are compared as hex strings against known values, both at chosen entries and at regular
 * steps through each table. The norm tests go from value to position and back, and the scale tests
 * then cover bounds taken from data, the colours for values outside them, and the error reported
 * for unusable input.
 */
#include "tickmark/backend/color_map.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "absl/strings/str_format.h"
#include "tickmark/backend/color_scale.hpp"
#include "tickmark/error.hpp"

namespace tickmark {
namespace {

// Leaves out alpha, so tests that care about it check A separately.
std::string Hex(Color c) {
  return absl::StrFormat("%02x%02x%02x", c.R, c.G, c.B);
}

TEST(ColorMap, UniformMapsMatchTheirPublishedEntries) {
  // Entries of the published tables, as the hex codes their authors list.
  struct Case {
    const char* name;
    std::size_t index;
    const char* hex;
  };
  const Case cases[] = {
      {"viridis", 0, "440154"},   {"viridis", 64, "3b528b"},  {"viridis", 128, "21918c"},
      {"viridis", 192, "5ec962"}, {"viridis", 255, "fde725"}, {"magma", 0, "000004"},
      {"magma", 255, "fcfdbf"},   {"inferno", 0, "000004"},   {"inferno", 255, "fcffa4"},
      {"plasma", 0, "0d0887"},    {"plasma", 255, "f0f921"},  {"cividis", 0, "00224e"},
      {"cividis", 255, "fee838"},
  };
  for (const Case& c : cases) {
    // Goes through the name lookup, so a name tied to the wrong table fails here as well.
    const auto map = ColorMapNamed(c.name);
    ASSERT_TRUE(map) << c.name;
    ASSERT_EQ(map->Size(), 256u) << c.name;
    EXPECT_EQ(Hex(map->Colors()[c.index]), c.hex) << c.name << " entry " << c.index;
    EXPECT_EQ(map->Colors()[c.index].A, 255);
  }
}

// The qualitative map is left out, as it has 8 entries rather than 256.
TEST(ColorMap, EveryNamedMapMatchesMatplotlibAtEverySeventeenthEntry) {
  // Entries 0, 17, ..., 255 of matplotlib's maps of the same names, each channel rounded to the
  // nearest byte: one wrong entry of a table, or a wrong stop of a diverging map, shows here.
  const struct {
    const char* name;
    const char* hex;
  } maps[] = {
      {"viridis",
       "440154 481a6c 472f7d 414487 39568c 31688e 2a788e 23888e 1f988b 22a884 35b779 54c568 7ad151 "
       "a5db36 d2e21b fde725"},
      {"cividis",
       "00224e 002e6c 1e3a6f 35456c 47516c 575d6d 666970 757575 848279 948e77 a59c74 b7a96e c8b866 "
       "dbc75a eed649 fee838"},
      {"magma",
       "000004 0b0924 20114b 3b0f70 57157e 721f81 8c2981 a8327d c43c75 de4968 f1605d fa7f5e fe9f6d "
       "febf84 fddea0 fcfdbf"},
      {"inferno",
       "000004 0c0826 240c4f 420a68 5d126e 781c6d 932667 ae305c c73e4c dd513a ed6925 f8850f fca50a "
       "fac62d f2e661 fcffa4"},
      {"plasma",
       "0d0887 330597 5002a2 6a00a8 8405a7 9c179e b12a90 c33d80 d35171 e16462 ed7953 f68f44 fca636 "
       "fec029 f9dc24 f0f921"},
      {"RdBu",
       "67001f 991027 be3036 d6604d ea8e70 f7b799 fddbc7 f9eee7 eaf1f5 d1e5f0 a7d0e4 78b4d5 4393c3 "
       "2c75b4 185493 053061"},
      {"coolwarm",
       "3b4cc0 4f69d9 6485ec 7b9ff9 93b5fe aac7fd c0d4f5 d4dbe6 e5d8d1 f2cbb7 f7b89c f5a081 ee8468 "
       "e0654f cc403a b40426"},
  };
  for (const auto& m : maps) {
    const auto map = ColorMapNamed(m.name);
    ASSERT_TRUE(map) << m.name;
    ASSERT_EQ(map->Size(), 256u) << m.name;
    std::string got;
    // 255 is 15 * 17, so the steps visit 16 entries and include both the first and the last.
    for (std::size_t i = 0; i < 256; i += 17)
      got += (got.empty() ? "" : " ") + Hex(map->Colors()[i]);
    EXPECT_EQ(got, m.hex) << m.name;
  }
}

// Each entry's red value is its index plus 1, so the expected r names the entry picked. With four
// entries the boundaries fall on quarters: 0.2499 is still in the first, 0.25 starts the second,
// and 0.99 * 4 = 3.96 is in the fourth. NaN goes to the first entry and infinity to the last.
TEST(ColorMap, AtPicksTheEntryOfEachPosition) {
  const ColorMap map({{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double t;
    int r;
  } cases[] = {
      {-1, 1},   {0, 1}, {0.2499, 1}, {0.25, 2}, {0.5, 3},
      {0.99, 4}, {1, 4}, {7, 4},      {nan, 1},  {std::numeric_limits<double>::infinity(), 4}};
  for (const auto& c : cases)
    EXPECT_EQ(map.At(c.t).R, c.r) << c.t;
  // An empty map gives the zero colour, which is fully transparent.
  EXPECT_EQ(ColorMap().At(0.5).A, 0);
}

// Walking ColorMapNames ties the list of names to the lookup: each listed name must resolve, both
// plain and with "_r".
TEST(ColorMap, NamesReversalsAndUnknownNames) {
  for (const std::string_view name : ColorMapNames()) {
    const auto map = ColorMapNamed(name);
    ASSERT_TRUE(map) << name;
    const auto reversed = ColorMapNamed(std::string(name) + "_r");
    ASSERT_TRUE(reversed) << name;
    EXPECT_EQ(Hex(reversed->Colors().front()), Hex(map->Colors().back())) << name;
    EXPECT_EQ(*reversed, map->Reversed()) << name;
  }
  EXPECT_EQ(ColorMapNames().size(), 8u);
  // Names are case sensitive, suffix included, and "_r" alone is not a reversed map.
  for (const char* bad : {"", "_r", "Viridis", "viridis_R", "jet"}) {
    EXPECT_FALSE(ColorMapNamed(bad)) << bad;
  }
  // Pins the direction of the diverging maps: RdBu starts at red and ends at blue, while coolwarm
  // starts at blue.
  EXPECT_EQ(Hex(RdBu().Colors().front()), "67001f");
  EXPECT_EQ(Hex(RdBu().Colors().back()), "053061");
  EXPECT_EQ(Hex(Coolwarm().At(0)), "3b4cc0");
  EXPECT_EQ(Qualitative().Size(), 8u);
}

TEST(ColorMap, InterpolatesBetweenStopsAndRefusesBadSizes) {
  const std::vector<Color> stops{{0, 0, 0, 255}, {255, 100, 0, 255}};
  const ColorMap map = InterpolatedColorMap(stops, 3);
  // The middle of three entries is halfway between the stops: 127.5 rounds up to 128, hex 80, and
  // 50 is hex 32.
  EXPECT_EQ(Hex(map.Colors()[1]), "803200");
  // Too few entries, too few stops, and one colour over the limit each throw.
  EXPECT_THROW(InterpolatedColorMap(stops, 1), Error);
  EXPECT_THROW(InterpolatedColorMap(std::vector<Color>{{1, 2, 3, 4}}), Error);
  EXPECT_THROW(ColorMap(std::vector<Color>(ColorMap::kMaxColorMapSize + 1)), Error);
}

// Linear positions are not clamped: 15 on 0 to 10 gives 1.5, which lets a scale tell that a value
// is outside. Equal bounds give 0 instead of dividing by zero. On a log norm from 1 to 1000, 10 is
// one of three decades, so 1/3. TwoSlope gives each side of Center half of the positions: 2 of 4
// above it is 0.5 + 0.25 = 0.75, and Center stays at 0.5 even when it equals Min.
TEST(ColorNorm, NormalizesByKind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    ColorNorm norm;
    double v;
    double want;
  } cases[] = {
      {{.Min = 0, .Max = 10}, 2.5, 0.25},
      {{.Min = 0, .Max = 10}, -5, -0.5},
      {{.Min = 0, .Max = 10}, 15, 1.5},
      {{.Min = 3, .Max = 3}, 3, 0},
      {{.Kind = NormKind::Log, .Min = 1, .Max = 1000}, 10, 1.0 / 3},
      {{.Kind = NormKind::Log, .Min = 1, .Max = 1000}, 0, nan},
      {{.Kind = NormKind::Log, .Min = 1, .Max = 1000}, -1, nan},
      {{.Kind = NormKind::TwoSlope, .Min = -1, .Max = 4, .Center = 0}, -0.5, 0.25},
      {{.Kind = NormKind::TwoSlope, .Min = -1, .Max = 4, .Center = 0}, 0, 0.5},
      {{.Kind = NormKind::TwoSlope, .Min = -1, .Max = 4, .Center = 0}, 2, 0.75},
      {{.Kind = NormKind::TwoSlope, .Min = 0, .Max = 4, .Center = 0}, 0, 0.5},
      {{.Min = 0, .Max = 1}, nan, nan},
  };
  for (const auto& c : cases) {
    const double got = c.norm.Normalize(c.v);
    // NaN never equals itself, so it needs its own test.
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(got)) << c.v;
    } else {
      EXPECT_NEAR(got, c.want, 1e-12) << c.v;
      // Value must undo Normalize, but this is checked only for positions from 0 to 1.
      if (got >= 0 && got <= 1) {
        EXPECT_NEAR(c.norm.Value(got), c.v, 1e-9) << c.v;
      }
    }
  }
}

TEST(ColorScale, ResolvesBoundsFromDataAndColoursOutsideThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> values{3, nan, -2, 8, std::numeric_limits<double>::infinity()};
  // NaN and infinity are passed over when the bounds are taken from the data, leaving -2 to 8.
  const ColorScale s = ColorScale{}.Resolved(values, Viridis());
  EXPECT_EQ(s.Norm.Min, -2);
  EXPECT_EQ(s.Norm.Max, 8);
  EXPECT_EQ(Hex(s.ColorOf(-2)), "440154");
  EXPECT_EQ(Hex(s.ColorOf(8)), "fde725");
  // Without a NaNColor, NaN is drawn fully transparent.
  EXPECT_EQ(s.ColorOf(nan).A, 0);

  // The three special colours differ in red, so R alone shows which one was used.
  const ColorScale set = ColorScale{
      .Norm = {.Min = 0, .Max = 1},
      .NaNColor = {1, 1, 1, 255},
      .UnderColor = {2, 2, 2, 255},
      .OverColor = {3, 3, 3,
                    255}}.Resolved(values, Viridis());
  EXPECT_EQ(set.Norm.Max, 1);  // given bounds are kept
  EXPECT_EQ(set.ColorOf(nan).R, 1);
  EXPECT_EQ(set.ColorOf(-0.1).R, 2);
  EXPECT_EQ(set.ColorOf(1.1).R, 3);

  const ColorScale log = ColorScale{.Norm = {.Kind = NormKind::Log}}.Resolved(
      std::vector<double>{-1, 0, 5, 50}, Viridis());
  // A log norm takes its lower bound from the positive values only, so -1 and 0 are skipped.
  EXPECT_EQ(log.Norm.Min, 5);
  EXPECT_EQ(log.Norm.Max, 50);
  const ColorScale centred = ColorScale{.Norm = {.Kind = NormKind::TwoSlope, .Center = 0}}.Resolved(
      std::vector<double>{0.5, 2}, RdBu());
  // The data starts at 0.5, but the lower bound is widened to take in the centre, and the centre
  // gets the map's middle colour.
  EXPECT_EQ(centred.Norm.Min, 0);
  EXPECT_EQ(Hex(centred.ColorOf(0)), Hex(RdBu().At(0.5)));
}

// No values at all is accepted, while a list of nothing but NaN is an error. Under a log norm NaN
// is passed over but still counted, so -3 is reported at index 2. Errors about the bounds or the
// whole list belong to no single value and expect index -1.
TEST(ColorScale, ChecksValuesAndBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    ColorNorm norm;
    std::vector<double> values;
    const char* error;  // nullptr: none
    int index;
  } cases[] = {
      {{}, {1, 2}, nullptr, -1},
      {{}, {}, nullptr, -1},
      {{}, {nan, nan}, "every color value is NaN or infinite", -1},
      {{.Kind = NormKind::Log},
       {1, 0, 2},
       "log color norm: color value 0 at index 1 is not positive",
       1},
      {{.Kind = NormKind::Log},
       {1, nan, -3},
       "log color norm: color value -3 at index 2 is not positive",
       2},
      {{.Min = 2, .Max = 1}, {1}, "color norm bounds [2, 1] are not finite and in order", -1},
      {{.Kind = NormKind::Log, .Min = -1, .Max = 1},
       {1},
       "log color norm: bound -1 is not positive",
       -1},
  };
  for (const auto& c : cases) {
    const auto err = ColorScale{.Norm = c.norm}.Check(c.values, "color value");
    if (c.error == nullptr) {
      EXPECT_FALSE(err) << err->what();
      // No error is expected here, so there is no message or index to compare.
      continue;
    }
    // Must be an ASSERT, since the lines after it dereference err.
    ASSERT_TRUE(err) << c.error;
    EXPECT_STREQ(err->what(), c.error);
    EXPECT_EQ(err->Where() ? err->Where()->ValueIndex : -1, c.index) << c.error;
  }
}

}  // namespace
}  // namespace tickmark
