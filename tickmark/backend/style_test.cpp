/*
 * Checks how a Style resolves its fields, hands them to a renderer and prints itself. Getter,
 * predicate and subset tests work on plain Style values. The cascade tests start from one shared,
 * partly filled style, so fields can be seen coming from the receiver, from the defaults or from
 * neither. The writer tests set ordered expectations on a mock renderer before calling the Style
 * method under test. The last test builds the same strings before, during and after a temporary
 * switch to a comma-decimal locale, which changes process-wide state and puts it back when its
 * guard leaves scope.
 */
#include "tickmark/backend/style.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <iostream>
#include <limits>
#include <locale>
#include <numbers>
#include <string>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/value_formatter.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/testing/font_test_util.hpp"

namespace tickmark {
namespace {

using ::testing::_;
using ::testing::DoubleEq;
using ::testing::InSequence;
using ::testing::IsNull;

using FakeFont = testing_util::NamedFont;

// Records renderer calls without drawing anything. As a plain gMock mock it only warns about a
// call to a method that has no expectation, but fails the test when a method with expectations is
// called with other arguments, out of sequence or too often. A pure virtual added to Renderer
// needs an entry here, or this class stays abstract and cannot be instantiated.
class MockRenderer : public Renderer {
 public:
  MOCK_METHOD(void, ArcTo, (int, int, double, double, double, double), (override));
  MOCK_METHOD(void, Circle, (double, int, int), (override));
  MOCK_METHOD(void, ClearTextRotation, (), (override));
  MOCK_METHOD(void, Close, (), (override));
  MOCK_METHOD(void, Fill, (), (override));
  MOCK_METHOD(void, FillStroke, (), (override));
  MOCK_METHOD(double, GetDPI, (), (const, override));
  MOCK_METHOD(void, LineTo, (int, int), (override));
  MOCK_METHOD(Box, MeasureText, (std::string_view), (override));
  MOCK_METHOD(void, MoveTo, (int, int), (override));
  MOCK_METHOD(void, QuadCurveTo, (int, int, int, int), (override));
  MOCK_METHOD(void, ResetStyle, (), (override));
  MOCK_METHOD(void, Save, (std::ostream&), (override));
  MOCK_METHOD(void, SetDPI, (double), (override));
  MOCK_METHOD(void, SetFillColor, (Color), (override));
  MOCK_METHOD(void, SetFont, (std::shared_ptr<const TrueTypeFont>), (override));
  MOCK_METHOD(void, SetFontColor, (Color), (override));
  MOCK_METHOD(void, SetFontSize, (double), (override));
  MOCK_METHOD(void, SetStrokeColor, (Color), (override));
  MOCK_METHOD(void, SetStrokeDashArray, (const std::vector<double>&), (override));
  MOCK_METHOD(void, SetStrokeWidth, (double), (override));
  MOCK_METHOD(void, SetTextRotation, (double), (override));
  MOCK_METHOD(void, Stroke, (), (override));
  MOCK_METHOD(void, Text, (std::string_view, int, int), (override));
};

std::shared_ptr<const TrueTypeFont> fakeFont(std::string name = "Roboto") {
  // Each call allocates a new font, and shared_ptr equality compares addresses. Two calls with the
  // same name therefore give unequal fonts, so a test must keep the pointer it wants to compare
  // against.
  return std::make_shared<const FakeFont>(std::move(name));
}

// The style the cascade and subset tests share: white stroke, fill and font colours, stroke
// width 5, a font and padding 5 on every side.
Style fullStyle(const std::shared_ptr<const TrueTypeFont>& font) {
  // Designated initializers must follow the declaration order of Style's fields. FontSize, the dot
  // fields, the dash array and the text settings are left unset here; tests that need them assign
  // them on the returned copy.
  return Style{
      .Padding = Box{5, 5, 5, 5, false},
      .StrokeWidth = 5,
      .StrokeColor = ColorWhite,
      .FillColor = ColorWhite,
      .FontColor = ColorWhite,
      .Font = font,
  };
}

TEST(Style, UnsetStyleGettersFallBackToCallerThenBuiltInDefaults) {
  // A const object without an initializer compiles here because Style's fields have default member
  // initializers.
  const Style s;
  EXPECT_TRUE(s.IsZero());
  EXPECT_EQ(s.GetStrokeWidth(), 0);
  EXPECT_EQ(s.GetStrokeWidth(1), 1);
  // The field is still 0 in both calls: without an argument the getter supplies its built-in 10,
  // with one it supplies the caller's 11 and the 10 plays no part.
  EXPECT_EQ(s.GetFontSize(), 10);
  EXPECT_EQ(s.GetFontSize(11), 11);
  EXPECT_EQ(s.GetFontSize(0), 0);  // a default is taken even when it is itself unset
  EXPECT_EQ(s.GetStrokeColor(), drawing::ColorTransparent);
  EXPECT_EQ(s.GetStrokeColor(ColorWhite), ColorWhite);
  EXPECT_EQ(s.GetFillColor(ColorBlack), ColorBlack);
  EXPECT_EQ(s.GetDotColor(ColorRed), ColorRed);
  EXPECT_EQ(s.GetFontColor(), drawing::ColorTransparent);
  EXPECT_EQ(s.GetDotWidth(), 0);
  EXPECT_EQ(s.GetDotWidth(3), 3);
  EXPECT_EQ(s.GetFont(), nullptr);
  const auto font = fakeFont();
  EXPECT_EQ(s.GetFont(font), font);
  EXPECT_TRUE(s.GetPadding().IsZero());
  const Box pad = s.GetPadding(DefaultBackgroundPadding);
  EXPECT_TRUE(pad.Equals(DefaultBackgroundPadding));
  EXPECT_TRUE(s.GetStrokeDashArray().empty());
  EXPECT_EQ(s.GetStrokeDashArray({1, 2}), (std::vector<double>{1, 2}));
  EXPECT_EQ(s.GetTextHorizontalAlign(), TextHorizontalAlignUnset);
  EXPECT_EQ(s.GetTextHorizontalAlign(TextHorizontalAlignRight), TextHorizontalAlignRight);
  EXPECT_EQ(s.GetTextVerticalAlign(), TextVerticalAlignUnset);
  EXPECT_EQ(s.GetTextVerticalAlign(TextVerticalAlignMiddle), TextVerticalAlignMiddle);
  EXPECT_EQ(s.GetTextWrap(), TextWrapUnset);
  EXPECT_EQ(s.GetTextWrap(TextWrapWord), TextWrapWord);
  EXPECT_EQ(s.GetTextLineSpacing(), 5);
  EXPECT_EQ(s.GetTextLineSpacing(8), 8);
  EXPECT_EQ(s.GetTextRotationDegrees(), 0);
  EXPECT_EQ(s.GetTextRotationDegrees(45), 45);
}

TEST(Style, SetFieldsWinOverDefaults) {
  const auto font = fakeFont();
  const Style s{
      .Padding = NewBox(0, 0, 0, 0),  // marked set: counts although all sides are 0
      .StrokeWidth = 2,
      .StrokeColor = ColorWhite,
      .StrokeDashArray = {3, 1},
      .DotColor = ColorRed,
      .DotWidth = -1,  // negative counts as set
      .FillColor = ColorBlack,
      .FontSize = 12,
      .FontColor = ColorRed,
      .Font = font,
      .TextHorizontalAlign = TextHorizontalAlignCenter,
      .TextVerticalAlign = TextVerticalAlignTop,
      .TextWrap = TextWrapRune,
      .TextLineSpacing = -3,
      .TextRotationDegrees = std::numeric_limits<double>::quiet_NaN(),  // NaN counts as set
  };
  // The fallbacks for numbers, colours, enumerations and dashes differ from the stored values, so
  // a getter that wrongly returned its fallback would be noticed, as with 2 stored against 1
  // offered.
  EXPECT_EQ(s.GetStrokeWidth(1), 2);
  EXPECT_EQ(s.GetFontSize(11), 12);
  EXPECT_EQ(s.GetStrokeColor(ColorBlack), ColorWhite);
  EXPECT_EQ(s.GetDotColor(ColorWhite), ColorRed);
  EXPECT_EQ(s.GetDotWidth(4), -1);
  EXPECT_EQ(s.GetFillColor(ColorWhite), ColorBlack);
  EXPECT_EQ(s.GetFontColor(ColorWhite), ColorRed);
  // The second font is a separate allocation, so this equality holds only if the stored pointer
  // itself comes back.
  EXPECT_EQ(s.GetFont(fakeFont("Other")), font);
  EXPECT_TRUE(s.GetPadding(DefaultBackgroundPadding).Equals(NewBox(0, 0, 0, 0)));
  EXPECT_EQ(s.GetStrokeDashArray({9}), (std::vector<double>{3, 1}));
  EXPECT_EQ(s.GetTextHorizontalAlign(TextHorizontalAlignLeft), TextHorizontalAlignCenter);
  EXPECT_EQ(s.GetTextVerticalAlign(TextVerticalAlignMiddle), TextVerticalAlignTop);
  EXPECT_EQ(s.GetTextWrap(TextWrapWord), TextWrapRune);
  EXPECT_EQ(s.GetTextLineSpacing(8), -3);
  // NaN compares unequal even to itself, so an equality check could not pass; isnan also shows
  // that the fallback 45 was not used.
  EXPECT_TRUE(std::isnan(s.GetTextRotationDegrees(45)));
}

TEST(Style, IsZeroConsultsOnlyTheDrawingAndFontFields) {
  struct Case {
    const char* name;
    Style style;
    // The result expected from IsZero, not a property of the fields: a row may set several fields
    // and still expect true.
    bool zero;
  };
  // The rows expecting false cover each of the eight consulted fields alone, so dropping one from
  // IsZero breaks its own row. NaN counts as set because it is not equal to 0. The rows expecting
  // true pin down that visibility, padding, dashes and text layout do not make a style non-zero.
  const Case cases[] = {
      {"stroke colour", {.StrokeColor = ColorWhite}, false},
      {"fill colour", {.FillColor = ColorWhite}, false},
      {"stroke width", {.StrokeWidth = 5}, false},
      {"font size", {.FontSize = 12}, false},
      {"font colour", {.FontColor = ColorWhite}, false},
      {"font", {.Font = fakeFont()}, false},
      {"dot colour", {.DotColor = ColorWhite}, false},
      {"dot width", {.DotWidth = 2}, false},
      {"NaN stroke width", {.StrokeWidth = std::nan("")}, false},
      {"show", {.Show = true}, true},
      {"padding", {.Padding = NewBox(1, 2, 3, 4)}, true},
      {"dash array", {.StrokeDashArray = {1, 2}}, true},
      {"text fields",
       {.TextHorizontalAlign = TextHorizontalAlignLeft,
        .TextWrap = TextWrapWord,
        .TextLineSpacing = 3,
        .TextRotationDegrees = 90},
       true},
  };
  // The streamed name identifies the failing row, since all rows share this one assertion.
  for (const Case& c : cases)
    EXPECT_EQ(c.style.IsZero(), c.zero) << c.name;
}

TEST(Style, ShouldDrawPredicates) {
  // The extra parentheses are needed: the preprocessor splits macro arguments at commas inside
  // braces, but not at those inside parentheses.
  EXPECT_TRUE((Style{.StrokeWidth = 1, .StrokeColor = ColorBlack}).ShouldDrawStroke());
  EXPECT_FALSE((Style{.StrokeWidth = 0, .StrokeColor = ColorBlack}).ShouldDrawStroke());
  EXPECT_FALSE((Style{.StrokeWidth = -1, .StrokeColor = ColorBlack}).ShouldDrawStroke());
  // A NaN width counts as set for the getters, yet draws nothing, because NaN > 0 is false.
  EXPECT_FALSE((Style{.StrokeWidth = std::nan(""), .StrokeColor = ColorBlack}).ShouldDrawStroke());
  EXPECT_FALSE((Style{.StrokeWidth = 1}).ShouldDrawStroke());

  EXPECT_TRUE((Style{.FillColor = ColorBlack}).ShouldDrawFill());
  EXPECT_FALSE(Style{}.ShouldDrawFill());

  EXPECT_TRUE((Style{.DotColor = ColorBlack, .DotWidth = 2}).ShouldDrawDot());
  EXPECT_FALSE((Style{.DotColor = ColorBlack}).ShouldDrawDot());
  EXPECT_FALSE((Style{.DotWidth = 2}).ShouldDrawDot());
  // Both callables ignore their arguments, since the predicate depends on a provider being
  // present. One provider suffices, even with DotColor and DotWidth unset.
  const auto size = [](const Range&, const Range&, int, double, double) { return 1.0; };
  const auto color = [](const Range&, const Range&, int, double, double) { return ColorRed; };
  EXPECT_TRUE((Style{.DotWidthProvider = size}).ShouldDrawDot());
  EXPECT_TRUE((Style{.DotColorProvider = color}).ShouldDrawDot());
}

TEST(Style, OptionSubsetsCopyOnlyTheirFields) {
  const auto font = fakeFont();
  Style s = fullStyle(font);
  // These assignments add values that the shared style lacks, so that a subset copying too much
  // has something visible to leak. The red dot colour also differs from the white stroke and fill,
  // which lets the dot subset show where its colour came from.
  s.Show = true;
  s.StrokeDashArray = {4, 2};
  s.DotColor = ColorRed;
  s.DotWidth = 3;
  s.FontSize = 14;
  s.TextWrap = TextWrapWord;
  s.TextLineSpacing = 7;
  s.TextRotationDegrees = 30;

  const Style stroke = s.GetStrokeOptions();
  EXPECT_EQ(stroke.StrokeColor, ColorWhite);
  EXPECT_EQ(stroke.StrokeWidth, 5);
  EXPECT_EQ(stroke.StrokeDashArray, (std::vector<double>{4, 2}));
  EXPECT_TRUE(stroke.FillColor.IsZero());
  EXPECT_TRUE(stroke.FontColor.IsZero());
  EXPECT_EQ(stroke.Font, nullptr);
  // The source has Show set to true and padding of 5, so these two checks prove that neither is
  // carried along.
  EXPECT_FALSE(stroke.Show);
  EXPECT_TRUE(stroke.Padding.IsZero());

  const Style fill = s.GetFillOptions();
  EXPECT_EQ(fill.FillColor, ColorWhite);
  EXPECT_EQ(fill.StrokeWidth, 0);
  EXPECT_TRUE(fill.StrokeColor.IsZero());
  EXPECT_TRUE(fill.FontColor.IsZero());
  EXPECT_TRUE(fill.StrokeDashArray.empty());

  const Style both = s.GetFillAndStrokeOptions();
  EXPECT_EQ(both.FillColor, ColorWhite);
  EXPECT_EQ(both.StrokeColor, ColorWhite);
  EXPECT_EQ(both.StrokeWidth, 5);
  EXPECT_EQ(both.StrokeDashArray, (std::vector<double>{4, 2}));
  EXPECT_TRUE(both.FontColor.IsZero());
  EXPECT_TRUE(both.DotColor.IsZero());

  // This subset converts rather than copies. The red dot colour becomes both fill and stroke,
  // replacing white; the width becomes 1 instead of 5; the dashes {4, 2} are dropped. The result's
  // own dot fields stay unset, even though the source has red and 3.
  const Style dot = s.GetDotOptions();
  EXPECT_EQ(dot.FillColor, ColorRed);
  EXPECT_EQ(dot.StrokeColor, ColorRed);
  EXPECT_EQ(dot.StrokeWidth, 1.0);
  EXPECT_TRUE(dot.StrokeDashArray.empty());
  EXPECT_TRUE(dot.DotColor.IsZero());
  EXPECT_EQ(dot.DotWidth, 0);

  const Style text = s.GetTextOptions();
  EXPECT_EQ(text.FontColor, ColorWhite);
  EXPECT_EQ(text.FontSize, 14);
  EXPECT_EQ(text.Font, font);
  EXPECT_EQ(text.TextWrap, TextWrapWord);
  EXPECT_EQ(text.TextLineSpacing, 7);
  EXPECT_EQ(text.TextRotationDegrees, 30);
  EXPECT_EQ(text.StrokeWidth, 0);
  EXPECT_TRUE(text.StrokeColor.IsZero());
  EXPECT_TRUE(text.FillColor.IsZero());
  EXPECT_TRUE(text.Padding.IsZero());
}

// Field-by-field comparison of everything InheritFrom fills.
void expectSameInheritedFields(const Style& got, const Style& want) {
  // InheritFrom yields Show = false, so this helper only suits a wanted style whose Show is false
  // too. The dot providers are not compared, as two std::function objects have no equality
  // operator.
  EXPECT_EQ(got.Show, want.Show);
  EXPECT_TRUE(got.Padding.Equals(want.Padding));
  // The flag is checked separately, so the result does not depend on whether Equals takes it into
  // account.
  EXPECT_EQ(got.Padding.IsSet, want.Padding.IsSet);
  EXPECT_EQ(got.StrokeWidth, want.StrokeWidth);
  EXPECT_EQ(got.StrokeColor, want.StrokeColor);
  EXPECT_EQ(got.StrokeDashArray, want.StrokeDashArray);
  EXPECT_EQ(got.DotColor, want.DotColor);
  EXPECT_EQ(got.DotWidth, want.DotWidth);
  EXPECT_EQ(got.FillColor, want.FillColor);
  EXPECT_EQ(got.FontSize, want.FontSize);
  EXPECT_EQ(got.FontColor, want.FontColor);
  EXPECT_EQ(got.Font, want.Font);
  EXPECT_EQ(got.TextHorizontalAlign, want.TextHorizontalAlign);
  EXPECT_EQ(got.TextVerticalAlign, want.TextVerticalAlign);
  EXPECT_EQ(got.TextWrap, want.TextWrap);
  EXPECT_EQ(got.TextLineSpacing, want.TextLineSpacing);
  EXPECT_EQ(got.TextRotationDegrees, want.TextRotationDegrees);
}

TEST(Style, InheritFromFillsUnsetFieldsFromTheDefaults) {
  const Style defaults = fullStyle(fakeFont());
  // With nothing set on the receiver, the result must match the defaults field by field, including
  // those the defaults leave unset.
  expectSameInheritedFields(Style{}.InheritFrom(defaults), defaults);

  const auto mine = fakeFont("Mine");
  const auto size = [](const Range&, const Range&, int, double, double) { return 1.0; };
  // Show and a provider are added to the defaults because these are the values that must not pass
  // down; the checks after the merge look for both.
  Style rich = defaults;
  rich.Show = true;
  rich.DotWidthProvider = size;
  const Style own{
      .Show = true,
      .StrokeColor = ColorRed,
      .StrokeDashArray = {2, 2},
      .FontSize = 9,
      .Font = mine,
      .TextVerticalAlign = TextVerticalAlignMiddle,
      .TextLineSpacing = 2,
  };
  // The receiver sets its stroke colour, so red beats white, but has no stroke width, so 5 comes
  // from the defaults. Its font size 9 stands where the defaults have none.
  const Style got = own.InheritFrom(rich);
  EXPECT_FALSE(got.Show);  // carried over from neither
  EXPECT_EQ(got.StrokeColor, ColorRed);
  EXPECT_EQ(got.StrokeWidth, 5);
  EXPECT_EQ(got.StrokeDashArray, (std::vector<double>{2, 2}));
  EXPECT_EQ(got.FillColor, ColorWhite);
  EXPECT_EQ(got.FontColor, ColorWhite);
  EXPECT_EQ(got.FontSize, 9);
  EXPECT_EQ(got.Font, mine);
  EXPECT_TRUE(got.Padding.Equals(Box{5, 5, 5, 5, false}));
  EXPECT_EQ(got.TextVerticalAlign, TextVerticalAlignMiddle);
  EXPECT_EQ(got.TextLineSpacing, 2);
  EXPECT_FALSE(static_cast<bool>(got.DotWidthProvider));  // providers come from the receiver only

  // Built-in defaults never apply: an unset default stays unset.
  const Style bare = Style{}.InheritFrom(Style{});
  // The stored size stays 0 although GetFontSize() would report 10. Writing 10 into the field here
  // would make it look set, and a later InheritFrom in a chain could no longer fill it.
  EXPECT_EQ(bare.FontSize, 0);
  EXPECT_EQ(bare.TextLineSpacing, 0);

  // The opposite direction to the provider check above: one held by the receiver survives the
  // merge.
  Style withProvider;
  withProvider.DotColorProvider = [](const Range&, const Range&, int, double, double) {
    return ColorRed;
  };
  EXPECT_TRUE(static_cast<bool>(withProvider.InheritFrom(Style{}).DotColorProvider));
}

TEST(Style, WriteToRendererCallsTheSettersInOrder) {
  const auto font = fakeFont();
  const Style s{
      .StrokeWidth = 2,
      .StrokeColor = ColorRed,
      .StrokeDashArray = {5, 3},
      .FillColor = ColorWhite,
      .FontSize = 0,  // unset: the built-in 10 goes out
      .FontColor = ColorBlack,
      .Font = font,
      .TextRotationDegrees = 90,
  };
  MockRenderer r;
  {
    // Expectations created while this object lives must be met in the order written. They also
    // have to be in place before the style is written to the mock.
    InSequence seq;
    EXPECT_CALL(r, SetStrokeColor(ColorRed));
    EXPECT_CALL(r, SetStrokeWidth(2.0));
    EXPECT_CALL(r, SetStrokeDashArray(std::vector<double>{5, 3}));
    EXPECT_CALL(r, SetFillColor(ColorWhite));
    EXPECT_CALL(r, SetFont(font));
    EXPECT_CALL(r, SetFontColor(ColorBlack));
    EXPECT_CALL(r, SetFontSize(10.0));
    // The clear is expected even though a rotation follows, and must come before it.
    EXPECT_CALL(r, ClearTextRotation());
    // The style holds 90 degrees while the renderer is given radians, hence pi / 2. DoubleEq
    // tolerates the last-digit rounding of the conversion, which an exact comparison might not.
    EXPECT_CALL(r, SetTextRotation(DoubleEq(std::numbers::pi / 2)));
  }
  s.WriteToRenderer(r);
}

TEST(Style, WriteToRendererPassesUnsetValuesOnAndOnlyClearsAZeroRotation) {
  MockRenderer r;
  {
    InSequence seq;
    EXPECT_CALL(r, SetStrokeColor(drawing::ColorTransparent));
    EXPECT_CALL(r, SetStrokeWidth(0.0));
    EXPECT_CALL(r, SetStrokeDashArray(std::vector<double>{}));
    EXPECT_CALL(r, SetFillColor(drawing::ColorTransparent));
    EXPECT_CALL(r, SetFont(IsNull()));  // a missing font replaces the renderer's
    EXPECT_CALL(r, SetFontColor(drawing::ColorTransparent));
    EXPECT_CALL(r, SetFontSize(10.0));
    EXPECT_CALL(r, ClearTextRotation());
  }
  // Without this line a stray rotation call would merely produce a warning; Times(0) turns it into
  // a failure. It sits outside the sequence because it has no place in the order.
  EXPECT_CALL(r, SetTextRotation(_)).Times(0);
  Style{}.WriteToRenderer(r);
}

TEST(Style, PartialWritersCallOnlyTheirSetters) {
  const auto font = fakeFont();
  const Style s{.StrokeWidth = 3, .StrokeColor = ColorBlack, .FontSize = 12, .Font = font};
  {
    // Each block has its own mock, whose expectations are verified when it is destroyed at the
    // closing brace, so the two writers cannot satisfy each other's expectations.
    MockRenderer r;
    InSequence seq;
    EXPECT_CALL(r, SetStrokeColor(ColorBlack));
    EXPECT_CALL(r, SetStrokeWidth(3.0));
    EXPECT_CALL(r, SetStrokeDashArray(std::vector<double>{}));
    // The fill is unset in this style, but the writer still sends the zero colour instead of
    // skipping the call.
    EXPECT_CALL(r, SetFillColor(drawing::ColorTransparent));
    s.WriteDrawingOptionsToRenderer(r);
  }
  {
    MockRenderer r;
    InSequence seq;
    EXPECT_CALL(r, SetFont(font));
    EXPECT_CALL(r, SetFontColor(drawing::ColorTransparent));
    EXPECT_CALL(r, SetFontSize(12.0));
    s.WriteTextOptionsToRenderer(r);
  }
}

TEST(Style, StringIsAOneLineJsonLikeForm) {
  struct Case {
    const char* name;
    Style style;
    std::string want;
  };
  // Rounding explains some expected numbers: 1.005 is stored as a double slightly below that value
  // and prints 1.00, while 0.125 is an exact tie and goes to the even digit, 0.12. Alpha 128 of
  // 255 is about 0.502 and prints 0.5. An unset width prints 0.00, whereas an unset font size
  // prints null. Show alone still gives "{}", because the short form follows IsZero.
  const Case cases[] = {
      {"unset", Style{}, "{}"},
      {"show only", StyleShow(), "{}"},
      {"stroke width only",
       {.StrokeWidth = 5},
       R"({"show": false, "padding": null, "stroke_width": 5.00, "stroke_color": null, )"
       R"("stroke_dash_array": null, "dot_width": 0.00, "dot_color": null, "fill_color": null, )"
       R"("font_size": null, "font_color": null, "font": null})"},
      {"white stroke",
       {.StrokeWidth = 2, .StrokeColor = ColorWhite},
       R"({"show": false, "padding": null, "stroke_width": 2.00, )"
       R"("stroke_color": rgba(255,255,255,1.0), "stroke_dash_array": null, "dot_width": 0.00, )"
       R"("dot_color": null, "fill_color": null, "font_size": null, "font_color": null, )"
       R"("font": null})"},
      {"everything",
       {.Show = true,
        .Padding = NewBox(1, 2, 3, 4),
        .StrokeWidth = 1.005,
        .StrokeColor = ColorBlack,
        .StrokeDashArray = {5, 2.5, 0.125},
        .DotColor = ColorRed,
        .DotWidth = 3,
        .FillColor = ColorWhite.WithAlpha(128),
        .FontSize = 12,
        .FontColor = ColorRed,
        .Font = fakeFont("Roboto")},
       R"({"show": true, "padding": box(1,2,3,4), "stroke_width": 1.00, )"
       R"("stroke_color": rgba(51,51,51,1.0), "stroke_dash_array": [5.00, 2.50, 0.12], )"
       R"("dot_width": 3.00, "dot_color": rgba(217,0,116,1.0), )"
       R"("fill_color": rgba(255,255,255,0.5), "font_size": "12.00pt", )"
       R"("font_color": rgba(217,0,116,1.0), "font": "Roboto"})"},
      {"negative and NaN widths print null",
       {.StrokeWidth = -1, .DotWidth = std::nan("")},
       R"({"show": false, "padding": null, "stroke_width": null, "stroke_color": null, )"
       R"("stroke_dash_array": null, "dot_width": null, "dot_color": null, "fill_color": null, )"
       R"("font_size": null, "font_color": null, "font": null})"},
      {"font name with quotes, backslash and newline",
       {.Font = fakeFont("My \"Sans\"\\Bold\n")},
       R"({"show": false, "padding": null, "stroke_width": 0.00, "stroke_color": null, )"
       R"("stroke_dash_array": null, "dot_width": 0.00, "dot_color": null, "fill_color": null, )"
       R"("font_size": null, "font_color": null, "font": "My \"Sans\"\\Bold\u000a"})"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.style.String(), c.want) << c.name;
}

TEST(StyleShow, OnlyShowIsSet) {
  const Style s = StyleShow();
  EXPECT_TRUE(s.Show);
  // Still zero with Show set, since IsZero does not look at that field; code testing for an empty
  // style cannot tell this one from a default one.
  EXPECT_TRUE(s.IsZero());
  EXPECT_TRUE(s.Padding.IsZero());
  EXPECT_EQ(s.StrokeWidth, 0);
}

// Installs a comma-decimal locale for C++ streams and, when the system has one, for C too; restores
// both afterwards.
class CommaLocale {
 public:
  // Both old locales are saved before anything changes. The switch affects the whole process, so
  // no other thread should be formatting numbers while this object lives.
  CommaLocale() : previousCpp_(std::locale()) {
    // A null argument only queries the current locale. The returned text may be overwritten by a
    // later setlocale call, so it is copied into a string at once.
    if (const char* c = std::setlocale(LC_ALL, nullptr)) previousC_ = c;
    // The new locale takes ownership of the facet and deletes it when no longer used, so there is
    // no matching delete. A locale combined this way has no name that could select a C locale,
    // which is why the C side is handled separately below.
    std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
      // A null result means the name is not installed and nothing changed. An accepted name is
      // still checked for its actual decimal point before it counts.
      if (std::setlocale(LC_ALL, name) != nullptr &&
          std::string(std::localeconv()->decimal_point) == ",") {
        cCommaLocale_ = true;
        break;
      }
    }
    // A candidate may have been accepted without giving a comma, leaving the C locale changed;
    // this undoes it.
    if (!cCommaLocale_) std::setlocale(LC_ALL, previousC_.c_str());
  }
  ~CommaLocale() {
    // Restoring a named C++ locale also sets the C locale to that name, so the saved C locale has
    // to be put back after it, not before.
    std::locale::global(previousCpp_);
    std::setlocale(LC_ALL, previousC_.c_str());
  }
  bool CLocaleHasComma() const { return cCommaLocale_; }

 private:
  // Only the decimal point is overridden; other punctuation, such as digit grouping, keeps the
  // base class behaviour.
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::locale previousCpp_;
  // The fallback if the query returns null: "C" is the locale a program starts in.
  std::string previousC_ = "C";
  bool cCommaLocale_ = false;
};

TEST(Formatting, OutputIgnoresACommaDecimalLocale) {
  // Called three times, this must give identical text each time. The new font made on each call
  // does no harm, since String prints its family name and not its address.
  const auto produce = [] {
    const Style s{.StrokeWidth = 2.5,
                  .StrokeColor = ColorWhite.WithAlpha(128),
                  .StrokeDashArray = {1.5, 0.25},
                  .FontSize = 10.5,
                  .Font = fakeFont()};
    std::vector<std::string> out{
        s.String(),
        ColorRed.WithAlpha(64).String(),
        Point{1.5, -2.25}.String(),
        FloatValueFormatter(1234.5),
        FloatValueFormatter(1.5f),
        FloatValueFormatterWithFormat(123.456, "%.3f"),
        // absl hands these to snprintf, which reads the C locale.
        FloatValueFormatterWithFormat(1e300, "%e"),
        FloatValueFormatterWithFormat(0.1, "%.40e"),
        FloatValueFormatterWithFormat(1.5, "%.60g"),
    };
    return out;
  };
  // The reference is taken before the locale changes. Positions matter to the two checks below:
  // index 3 is 1234.5 and index 6 is 1e300, so entries inserted ahead of them shift those indexes.
  const std::vector<std::string> plain = produce();
  // Fixed texts anchor the reference itself; comparing runs with each other would also pass if all
  // of them were wrong in the same way.
  EXPECT_EQ(plain[3], "1234.50");
  EXPECT_EQ(plain[6], "1.000000e+300");
  {
    // The guard needs a name: an unnamed temporary would restore the locales at the end of this
    // statement, before the comparison runs.
    const CommaLocale comma;
    // A machine without such a locale does not fail or skip the test, as the C++ global locale has
    // still been switched and is worth checking.
    if (!comma.CLocaleHasComma()) {
      std::cout << "no comma-decimal C locale installed; checking the C++ global locale only\n";
    }
    EXPECT_EQ(produce(), plain);
  }
  // Run after the guard is gone, this confirms that output is unchanged once the locales are
  // restored.
  EXPECT_EQ(produce(), plain);
}

}  // namespace
}  // namespace tickmark
