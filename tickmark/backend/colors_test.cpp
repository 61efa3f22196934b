/*
 * Checks the colour tables against separately written hex strings, then the wrapping lookups
 * against the tables, and finally the palettes against those lookups and the default constants.
 * Each step leans on the one before, so a wrong table entry is best looked for in the first test's
 * failures.
 */
#include "tickmark/backend/colors.hpp"

#include <gtest/gtest.h>

namespace tickmark {
namespace {

TEST(Colors, SequencesMatchTheirHexForms) {
  // The loop runs to the size of DefaultColors, so this list must grow with that table or it would
  // be read past its end.
  const char* defaults[] = {"0074d9", "00d965", "d90074", "00d9d2", "d96500"};
  for (std::size_t i = 0; i < DefaultColors.size(); ++i) {
    EXPECT_EQ(DefaultColors[i], drawing::ColorFromHex(defaults[i])) << i;
  }
  const char* alternates[] = {"6ac3cb", "2abe89", "6e808b", "f0ae5a", "0074d9",
                              "00d965", "d90074", "00d9d2", "d96500"};
  for (std::size_t i = 0; i < DefaultAlternateColors.size(); ++i) {
    EXPECT_EQ(DefaultAlternateColors[i], drawing::ColorFromHex(alternates[i])) << i;
  }
}

TEST(Colors, SeriesColorLookupWrapsAround) {
  EXPECT_EQ(GetDefaultColor(0), (Color{0, 116, 217, 255}));
  EXPECT_EQ(GetDefaultColor(5), (Color{0, 116, 217, 255}));
  EXPECT_EQ(GetDefaultColor(7), DefaultColors[2]);
  EXPECT_EQ(GetAlternateColor(9), (Color{106, 195, 203, 255}));
  EXPECT_EQ(GetAlternateColor(4), (Color{0, 116, 217, 255}));
  EXPECT_EQ(GetAlternateColor(20), DefaultAlternateColors[2]);
  // Negative indexes wrap as well instead of reading outside the table.
  EXPECT_EQ(GetDefaultColor(-1), DefaultColors[4]);
  // An exact negative multiple has remainder 0 and must not have the size added, which would give
  // index 5, one past the end.
  EXPECT_EQ(GetDefaultColor(-5), DefaultColors[0]);
  EXPECT_EQ(GetAlternateColor(-1), DefaultAlternateColors[8]);
  // The lowest int has no positive counterpart, so a lookup that negated its index would overflow.
  // Here the remainder is -3, which wraps to entry 2.
  EXPECT_EQ(
      GetDefaultColor(std::numeric_limits<int>::min()),
      DefaultColors[static_cast<std::size_t>(((std::numeric_limits<int>::min() % 5) + 5) % 5)]);
}

TEST(Colors, PalettesDifferOnlyInSeriesColors) {
  for (const auto& palette : {DefaultColorPalette, AlternateColorPalette}) {
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->BackgroundColor(), DefaultBackgroundColor);
    EXPECT_EQ(palette->BackgroundStrokeColor(), DefaultBackgroundStrokeColor);
    EXPECT_EQ(palette->CanvasColor(), DefaultCanvasColor);
    EXPECT_EQ(palette->CanvasStrokeColor(), DefaultCanvasStrokeColor);
    EXPECT_EQ(palette->AxisStrokeColor(), DefaultAxisColor);
    EXPECT_EQ(palette->TextColor(), DefaultTextColor);
  }
  // From -3 to 19 the index covers negative wrapping and at least two full turns of the
  // nine-colour table.
  for (int i = -3; i < 20; ++i) {
    EXPECT_EQ(DefaultColorPalette->GetSeriesColor(i), GetDefaultColor(i)) << i;
    EXPECT_EQ(AlternateColorPalette->GetSeriesColor(i), GetAlternateColor(i)) << i;
  }
}

TEST(Colors, NamedColorsOfTheChartLayer) {
  EXPECT_EQ(ColorBlack, (Color{51, 51, 51, 255}));
  // The drawing namespace has its own ColorBlack with another value, so the qualifier decides
  // which one is meant.
  EXPECT_NE(ColorBlack, drawing::ColorBlack);
  EXPECT_EQ(ColorRed, (Color{217, 0, 116, 255}));
  EXPECT_EQ(ColorLightGray, (Color{239, 239, 239, 255}));
  EXPECT_EQ(ColorAlternateGreen, (Color{42, 190, 137, 255}));
  EXPECT_EQ(DefaultStrokeColor, ColorLightGray);
  EXPECT_TRUE(DefaultBackgroundPadding.Equals(Box{5, 5, 5, 5, false}));
  EXPECT_FALSE(DefaultBackgroundPadding.IsSet);
  EXPECT_FALSE(DefaultAnnotationPadding.IsSet);
}

}  // namespace
}  // namespace tickmark
