/*
 * Checks the override rules without a reader: how paths are normalised or refused, when a value
 * counts as JSON or as text, which paths lie inside others, and that an override nobody asked for
 * is an error. The tests call At themselves where a read would, because that call is what marks an
 * override as used.
 */
#include "overrides.hpp"

#include <gtest/gtest.h>

#include "read_error.hpp"

namespace tickmark::cli {
namespace {

TEST(Overrides, NormalisesPaths) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Title", "Title"},
      {".Title", "Title"},
      {"Series[0].Style.StrokeWidth", "Series[0].Style.StrokeWidth"},
      {"Series.0.Style", "Series[0].Style"},
      {"XAxis.Ticks[2][1]", "XAxis.Ticks[2][1]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NormalisePath(c.in, "here"), c.out) << c.in;
}

TEST(Overrides, RefusesMalformedPaths) {
  // In turn: nothing left, nothing left after the leading '.', an index that is no number, an
  // unclosed bracket, an empty key and a trailing '.'.
  for (const char* bad : {"", ".", "Series[x]", "Series[0", "a..b", "a."}) {
    EXPECT_THROW((void)NormalisePath(bad, "here"), ReadError) << bad;
  }
}

TEST(Overrides, ValuesAreJsonOrText) {
  Overrides o;
  o.Add("Width=800");
  o.Add("Title=Prices, 2024");
  o.Add("Series[0].Style={\"Show\": true}");
  o.Add("Empty=");
  ASSERT_NE(o.At("Width"), nullptr);
  EXPECT_TRUE(o.At("Width")->value.is_int64());
  EXPECT_EQ(std::string_view(o.At("Title")->value.get_string().value()), "Prices, 2024");
  EXPECT_TRUE(o.At("Series[0].Style")->value.is_object());
  EXPECT_EQ(std::string_view(o.At("Empty")->value.get_string().value()), "");
  EXPECT_EQ(o.At("Nothing"), nullptr);
}

TEST(Overrides, KnowsWhatLiesInside) {
  Overrides o;
  o.Add("XAxis.Name=Day");
  o.Add("XAxis.Style.Show=true");
  o.Add("Series[1].Name=b");
  EXPECT_TRUE(o.AnyInside(""));
  EXPECT_TRUE(o.AnyInside("XAxis"));
  EXPECT_FALSE(o.AnyInside("XAxis.Name"));
  // A shared prefix is not enough; the match has to end where a path step ends.
  EXPECT_FALSE(o.AnyInside("XAxi"));
  EXPECT_EQ(o.KeysInside("XAxis"), (std::vector<std::string>{"Name", "Style"}));
  EXPECT_EQ(o.KeysInside(""), (std::vector<std::string>{"XAxis", "Series"}));
  EXPECT_TRUE(o.KeysInside("Series").empty());  // elements are not keys
}

TEST(Overrides, EveryOverrideMustBeUsed) {
  Overrides o;
  o.Add("Title=x");
  o.Add("Titel=y");
  (void)o.At("Title");
  // The message is compared in full, because it must name the mistyped path and not the one that
  // At has marked.
  try {
    o.CheckAllUsed();
    FAIL() << "an unused override passed";
  } catch (const ReadError& e) {
    EXPECT_STREQ(e.what(), "--set Titel=y: the description has nothing at Titel to set");
  }
  EXPECT_THROW(o.Add("NoEquals"), ReadError);
}

}  // namespace
}  // namespace tickmark::cli
