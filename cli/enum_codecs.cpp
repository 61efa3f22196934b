// Codecs of enumerations, and of the palettes and market calendars named in a description.

#include "values.hpp"

#include "tickmark/util/exchange_calendar.hpp"
#include "tickmark/util/nyse_calendar.hpp"
#include "value_readers.hpp"

namespace tickmark::cli {

namespace {

// Enumerations by the names of their values.
template <class E>
struct EnumName {
  // Matched whole and with case, so it is part of the description format: changing a string here
  // breaks descriptions that use it.
  std::string_view name;
  E value;
};

// Searches the table in order and assigns value only on an exact match. E is deduced from both
// value and the table, so pairing an enumeration with another's table does not compile. N lets one
// function take tables of different lengths.
template <class E, std::size_t N>
void ReadEnum(const Node& node, E& value, const EnumName<E> (&names)[N]) {
  const std::string_view s = ReadText(node);
  std::string list;
  for (const auto& n : names) {
    if (n.name == s) {
      value = n.value;
      return;
    }
    // Collects the names passed over, so the list is complete when the loop ends without a match.
    // For kYAxis it grows from "Primary" to "Primary", "Secondary"; the empty test keeps a comma
    // from leading.
    list += (list.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
  }
  node.Expected("one of " + list);
}

// Builds the schema from the same table that ReadEnum searches, so the names offered and the names
// accepted agree. Table order is also the order in the schema, and kYAxis gives
// {"enum":["Primary","Secondary"]}.
template <class E, std::size_t N>
std::string EnumSchema(const EnumName<E> (&names)[N]) {
  std::string list;
  for (const auto& n : names)
    list += (list.empty() ? "" : ",") + JsonString(n.name);
  return "{\"enum\":[" + list + "]}";
}

// The strings leave out the enumerator's prefix: a description says "Left" for
// TextHorizontalAlignLeft. "Unset" is an ordinary entry, so a description can ask for it
// explicitly.
constexpr EnumName<TextHorizontalAlign> kHorizontal[] = {{"Unset", TextHorizontalAlignUnset},
                                                         {"Left", TextHorizontalAlignLeft},
                                                         {"Center", TextHorizontalAlignCenter},
                                                         {"Right", TextHorizontalAlignRight}};
constexpr EnumName<TextVerticalAlign> kVertical[] = {
    {"Unset", TextVerticalAlignUnset},         {"Baseline", TextVerticalAlignBaseline},
    {"Bottom", TextVerticalAlignBottom},       {"Middle", TextVerticalAlignMiddle},
    {"BoxBottom", TextVerticalAlignBoxBottom}, {"Top", TextVerticalAlignTop}};
constexpr EnumName<TextWrap> kWrap[] = {{"Unset", TextWrapUnset},
                                        {"None", TextWrapNone},
                                        {"Word", TextWrapWord},
                                        {"Rune", TextWrapRune}};
// This table has no "Unset" entry, so ReadEnum refuses that name here although the tables above
// accept it.
constexpr EnumName<YAxisType> kYAxis[] = {{"Primary", YAxisPrimary}, {"Secondary", YAxisSecondary}};
constexpr EnumName<TickPosition> kTickPosition[] = {{"Unset", TickPositionUnset},
                                                    {"BetweenTicks", TickPositionBetweenTicks},
                                                    {"UnderTick", TickPositionUnderTick}};

constexpr EnumName<LegendPlacement> kLegendPlacement[] = {{"TopLeft", LegendTopLeft},
                                                          {"TopRight", LegendTopRight},
                                                          {"BottomLeft", LegendBottomLeft},
                                                          {"BottomRight", LegendBottomRight},
                                                          {"OutsideRight", LegendOutsideRight},
                                                          {"Below", LegendBelow},
                                                          {"Best", LegendBest},
                                                          {"BestOrOutside", LegendBestOrOutside}};

constexpr EnumName<Preset> kPreset[] = {{"Default", Preset::Default},
                                        {"Publication", Preset::Publication}};

constexpr EnumName<StochasticLine> kStochasticLine[] = {{"K", StochasticLine::K},
                                                        {"D", StochasticLine::D}};

constexpr EnumName<ThousandsStyle> kThousands[] = {{"Grouped", ThousandsStyle::Grouped},
                                                   {"Short", ThousandsStyle::Short}};

constexpr EnumName<MarkerShape> kMarkerShape[] = {
    {"Circle", MarkerShape::Circle},         {"Square", MarkerShape::Square},
    {"TriangleUp", MarkerShape::TriangleUp}, {"TriangleDown", MarkerShape::TriangleDown},
    {"Diamond", MarkerShape::Diamond},       {"Plus", MarkerShape::Plus},
    {"Cross", MarkerShape::Cross},           {"Star", MarkerShape::Star}};

constexpr EnumName<NormKind> kNormKind[] = {
    {"Linear", NormKind::Linear}, {"Log", NormKind::Log}, {"TwoSlope", NormKind::TwoSlope}};

constexpr EnumName<ColorBarPlacement> kColorBarPlacement[] = {{"Right", ColorBarPlacement::Right},
                                                              {"Below", ColorBarPlacement::Below}};

}  // namespace

// Defines both members of Codec<Type> from one table, so a reader cannot be paired with another
// table's schema. The expansion ends with a closing brace, which is why the uses below take no
// semicolon.
#define TICKMARK_ENUM_CODEC(Type, names)                           \
  void Codec<Type>::Read(Reader&, const Node& node, Type& value) { \
    ReadEnum(node, value, names);                                  \
  }                                                                \
  std::string Codec<Type>::Schema(SchemaWriter&) {                 \
    return EnumSchema(names);                                      \
  }
// A table has no effect until a line here ties it to its type. A new enumeration therefore needs
// both a table above and an entry in this list.
TICKMARK_ENUM_CODEC(TextHorizontalAlign, kHorizontal)
TICKMARK_ENUM_CODEC(TextVerticalAlign, kVertical)
TICKMARK_ENUM_CODEC(TextWrap, kWrap)
TICKMARK_ENUM_CODEC(YAxisType, kYAxis)
TICKMARK_ENUM_CODEC(TickPosition, kTickPosition)
TICKMARK_ENUM_CODEC(ThousandsStyle, kThousands)
TICKMARK_ENUM_CODEC(LegendPlacement, kLegendPlacement)
TICKMARK_ENUM_CODEC(Preset, kPreset)
TICKMARK_ENUM_CODEC(MarkerShape, kMarkerShape)
TICKMARK_ENUM_CODEC(NormKind, kNormKind)
TICKMARK_ENUM_CODEC(ColorBarPlacement, kColorBarPlacement)
TICKMARK_ENUM_CODEC(StochasticLine, kStochasticLine)
#undef TICKMARK_ENUM_CODEC

void Codec<std::shared_ptr<const ColorPalette>>::Read(Reader&, const Node& node,
                                                      std::shared_ptr<const ColorPalette>& value) {
  // The palettes have no table: their names stand in the comparisons, in the error text and in the
  // literal that Schema returns. A new palette has to be added in all three places.
  const std::string_view name = ReadText(node);
  if (name == "Default") {
    value = DefaultColorPalette;
  } else if (name == "Alternate") {
    value = AlternateColorPalette;
  } else {
    node.Expected("\"Default\" or \"Alternate\"");
  }
}
std::string Codec<std::shared_ptr<const ColorPalette>>::Schema(SchemaWriter&) {
  // Written by hand, so it must list exactly the names that Read compares against.
  return R"({"enum":["Default","Alternate"]})";
}

namespace {

// The exchange calendars by the names descriptions give them.
struct NamedCalendar {
  // The key for the holiday codec, compared whole with its prefix: "NYSECalendar::IsHoliday"
  // matches, "NYSECalendar" alone does not.
  std::string_view holidays;
  bool (*isHoliday)(const Time&);
  // The key for the early close codec. It is separate from holidays, so a description names the
  // two providers independently and may take them from different calendars.
  std::string_view early;
  std::optional<Time> (*earlyClose)(const Time&);
};
// One row serves both provider codecs: adding a calendar here makes its two names readable and
// puts them in the schemas and the error messages.
const NamedCalendar kCalendars[] = {
    {"NYSECalendar::IsHoliday", util::NYSECalendar::IsHoliday, "NYSECalendar::EarlyClose",
     util::NYSECalendar::EarlyClose},
    {"LSECalendar::IsHoliday", util::LSECalendar::IsHoliday, "LSECalendar::EarlyClose",
     util::LSECalendar::EarlyClose},
    {"XetraCalendar::IsHoliday", util::XetraCalendar::IsHoliday, "XetraCalendar::EarlyClose",
     util::XetraCalendar::EarlyClose},
    {"TSECalendar::IsHoliday", util::TSECalendar::IsHoliday, "TSECalendar::EarlyClose",
     util::TSECalendar::EarlyClose},
    {"TSXCalendar::IsHoliday", util::TSXCalendar::IsHoliday, "TSXCalendar::EarlyClose",
     util::TSXCalendar::EarlyClose},
};

// The names of one kind of provider, quoted and separated by commas, with extra first.
std::string QuotedNames(std::string_view NamedCalendar::*name, std::string_view extra) {
  // The member pointer picks which column of kCalendars is listed. An empty extra leaves out
  // empty, so the first calendar name then starts the list without a comma.
  std::string out = extra.empty() ? "" : "\"" + std::string(extra) + "\"";
  for (const auto& c : kCalendars) {
    // The result goes between the brackets of a JSON array as well as into error text. The names
    // are quoted but not escaped, so they must not contain a quote or a backslash.
    out += (out.empty() ? "\"" : ",\"") + std::string(c.*name) + "\"";
  }
  return out;
}

}  // namespace

void Codec<util::HolidayProvider>::Read(Reader&, const Node& node, util::HolidayProvider& value) {
  const std::string_view name = ReadText(node);
  // This name is tested apart from the table because a row there also needs an early close name
  // and function, and this provider is given none.
  if (name == "Date::IsNYSEHoliday") {
    value = util::Date::IsNYSEHoliday;
    return;
  }
  for (const auto& c : kCalendars) {
    if (name == c.holidays) {
      value = c.isHoliday;
      return;
    }
  }
  // The extra name passed here has to match the one compared above and the one given in Schema, or
  // the message and the schema would disagree with what is read.
  node.Expected("one of " + QuotedNames(&NamedCalendar::holidays, "Date::IsNYSEHoliday"));
}
std::string Codec<util::HolidayProvider>::Schema(SchemaWriter&) {
  return "{\"enum\":[" + QuotedNames(&NamedCalendar::holidays, "Date::IsNYSEHoliday") + "]}";
}

void Codec<util::EarlyCloseProvider>::Read(Reader&, const Node& node,
                                           util::EarlyCloseProvider& value) {
  const std::string_view name = ReadText(node);
  // Only the early column is compared, so a holiday name such as "LSECalendar::IsHoliday" is
  // refused here even though its row is in the table.
  for (const auto& c : kCalendars) {
    if (name == c.early) {
      value = c.earlyClose;
      return;
    }
  }
  // No extra name is passed because every accepted early close provider comes from kCalendars; the
  // list starts with "NYSECalendar::EarlyClose".
  node.Expected("one of " + QuotedNames(&NamedCalendar::early, ""));
}
std::string Codec<util::EarlyCloseProvider>::Schema(SchemaWriter&) {
  return "{\"enum\":[" + QuotedNames(&NamedCalendar::early, "") + "]}";
}

}  // namespace tickmark::cli
