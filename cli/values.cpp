/*
 * Reads the basic values of a description, from numbers, text and enumerations to colours, times,
 * columns and formatters, and writes the schema of each beside its reader. Most readers rest on
 * ReadInteger or ReadText and report bad input through the node, so that the message carries its
 * place. Object forms are first read into a small record and then converted. CSV columns take
 * another path: RequestColumn hands the loader a callback that fills the target, which therefore
 * has to outlive the request.
 */
#include "values.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "read_error.hpp"
#include "records.hpp"
#include "tickmark/util/internal/convert.hpp"
#include "tickmark/util/nyse_calendar.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::cli {
namespace {

// Integers of the range [lo, hi]; a JSON number with a fraction is refused, one written with a
// zero fraction (800.0, as some JSON writers put it) is not.
std::int64_t ReadInteger(const Node& node, std::int64_t lo, std::int64_t hi) {
  // The 0 is never returned for bad input, because the code counts on Expected not returning.
  std::int64_t v = 0;
  double d = 0;
  // 800 takes this branch and 800.0 the next. 800.5 fails the trunc test and is refused with the
  // range in the message, as is a whole number too large for 64 signed bits; a string gets the
  // shorter message. Beyond 2^53 a double no longer holds every integer, so 1e17 is refused even
  // where the target is 64 bits wide.
  if (node.value.is_int64()) {
    v = node.value.get_int64().value_unsafe();
  } else if (node.value.is_double() && (d = node.value.get_double().value_unsafe()) >= -0x1p53 &&
             d <= 0x1p53 && d == std::trunc(d)) {
    v = util::TruncInt64(d);  // exact: an integer within 2^53
  } else if (node.value.is_uint64() || node.value.is_double()) {
    node.Expected("an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  } else {
    node.Expected("an integer");
  }
  // Both accepted forms meet here, so 256 and 256.0 are refused alike for a range of 0 to 255.
  if (v < lo || v > hi) {
    node.Expected("an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  return v;
}

// The result is a view into the parsed document or the --set text, so callers that keep it must
// copy it.
std::string_view ReadText(const Node& node) {
  // A --set value that happens to be JSON (Title=2024) is still the text it was written as.
  if (node.set != nullptr && node.set->isJson && !node.value.is_string()) return node.set->text;
  std::string_view s;
  if (node.value.get(s) != simdjson::SUCCESS) node.Expected("a string");
  return s;
}

// Enumerations by the names of their values.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// Names match exactly, including case. The list for the message grows during the search, so it is
// complete only when nothing matched, and value is then left unchanged.
template <class E, std::size_t N>
void ReadEnum(const Node& node, E& value, const EnumName<E> (&names)[N]) {
  const std::string_view s = ReadText(node);
  std::string list;
  for (const auto& n : names) {
    if (n.name == s) {
      value = n.value;
      return;
    }
    list += (list.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
  }
  node.Expected("one of " + list);
}

// Uses the same table as ReadEnum, so the schema allows just the names that the reader accepts.
template <class E, std::size_t N>
std::string EnumSchema(const EnumName<E> (&names)[N]) {
  std::string list;
  for (const auto& n : names)
    list += (list.empty() ? "" : ",") + JsonString(n.name);
  return "{\"enum\":[" + list + "]}";
}

// The strings in these tables are part of the description format. An enumerator left out of its
// table can be neither written in a description nor found in the schema.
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

constexpr EnumName<ThousandsStyle> kThousands[] = {{"Grouped", ThousandsStyle::Grouped},
                                                   {"Short", ThousandsStyle::Short}};

// Returns -1 for a character that is not a hex digit; callers must rule that out before doing
// arithmetic on the result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Returns false for text that is not a colour, leaving out unchanged so that the caller can report
// the error.
bool ParseHexColor(std::string_view s, Color& out) {
  if (s.empty() || s.front() != '#') return false;
  s.remove_prefix(1);
  // All digits are checked before any is used, so neither pair nor the short form below can meet a
  // -1.
  for (const char c : s) {
    if (HexDigit(c) < 0) return false;
  }
  const auto pair = [&](std::size_t i) {
    return static_cast<std::uint8_t>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1]));
  };
  // Multiplying by 17 repeats the digit, as in 0xf * 17 = 0xff. "#f80" gives 15 * 17 = 255, 8 * 17
  // = 136 and 0, with full opacity.
  if (s.size() == 3) {
    out = {static_cast<std::uint8_t>(HexDigit(s[0]) * 17),
           static_cast<std::uint8_t>(HexDigit(s[1]) * 17),
           static_cast<std::uint8_t>(HexDigit(s[2]) * 17), 255};
    return true;
  }
  if (s.size() != 6 && s.size() != 8) return false;
  // "#ff800080" gives 255, 128, 0 and alpha 128. pair(6) is evaluated only for eight digits; with
  // six it would read past the end.
  out = {pair(0), pair(2), pair(4), s.size() == 8 ? pair(6) : std::uint8_t{255}};
  return true;
}

// The values of a CSV column, or of a {"Values": [...]} list of times.
struct TimeValues {
  // One layout and one zone apply to all the values. An empty TimeLayout means RFC 3339 and an
  // empty TimeZone means UTC.
  std::vector<std::string> Values{};
  std::string TimeLayout{};
  std::string TimeZone{};
};

// A float value formatter: its printf-style pattern ("$%.2f") and what the value is divided by
// first (0: nothing).
struct FloatFormatterSpec {
  std::string Format{};
  double Divisor = 0;
};
// A time value formatter: its absl time layout ("%b %d").
struct TimeFormatterSpec {
  std::string Format{};
};
// The order matters: the schema of ValueFormatter pairs entry 0 with FloatFormatterSpec and entry
// 1 with TimeFormatterSpec.
constexpr std::string_view kFormatterKinds[] = {"FloatValueFormatter", "TimeValueFormatter"};

// A single time written as text with its layout and zone.
struct TimeText {
  std::string Time{};
  std::string TimeLayout{};
  std::string TimeZone{};
};

}  // namespace

// The unnamed namespace is closed around these tables because they specialise Record, and a
// specialisation has to be defined in a namespace that encloses the template.
TICKMARK_RECORD(TimeValues, TICKMARK_FIELD(Values), TICKMARK_FIELD(TimeLayout),
                TICKMARK_FIELD(TimeZone))
TICKMARK_RECORD(FloatFormatterSpec, TICKMARK_FIELD(Format), TICKMARK_FIELD(Divisor))
TICKMARK_RECORD(TimeFormatterSpec, TICKMARK_FIELD(Format))
TICKMARK_RECORD(TimeText, TICKMARK_FIELD(Time), TICKMARK_FIELD(TimeLayout),
                TICKMARK_FIELD(TimeZone))
TICKMARK_RECORD(ColumnRef, TICKMARK_FIELD(File), TICKMARK_FIELD(Column), TICKMARK_FIELD(Delimiter),
                TICKMARK_FIELD(Header), TICKMARK_FIELD(TimeLayout), TICKMARK_FIELD(TimeZone))

namespace {

// node serves only to give the place of an error; the text comes separately, so a caller may pass
// a node that has nothing but a path.
Time ParseTimeAt(const Node& node, std::string_view text, const std::string& layout,
                 absl::TimeZone zone) {
  Time t;
  std::string why;
  if (!ParseTime(text, layout, zone, t, why)) {
    throw ReadError(node.Where(),
                    "cannot read \"" + std::string(text) + "\" as a time" +
                        (layout.empty() ? " (RFC 3339)" : " of layout \"" + layout + "\"") + ": " +
                        why);
  }
  return t;
}

std::vector<Time> ReadTimeValues(Reader& reader, const Node& node) {
  TimeValues tv;
  Codec<TimeValues>::Read(reader, node, tv);
  // The zone is loaded once for the whole list, and the child node makes an unknown name point at
  // TimeZone rather than at the list.
  const absl::TimeZone zone = LoadZone(reader.Child(node, "TimeZone", {}), tv.TimeZone);
  std::vector<Time> out;
  out.reserve(tv.Values.size());
  for (std::size_t i = 0; i < tv.Values.size(); ++i) {
    // The values are plain strings by now, so a node with just a path is built to let a bad entry
    // be reported as, for example, .Values[3].
    const Node at{.path = node.path + ".Values[" + std::to_string(i) + "]"};
    out.push_back(ParseTimeAt(at, tv.Values[i], tv.TimeLayout, zone));
  }
  return out;
}

// Asks the loader for a column of times or numbers, delivered into target by convert.
template <class Target, class Convert>
void RequestColumn(Reader& reader, const Node& node, ColumnKind kind, Target& target,
                   Convert convert) {
  ColumnRef ref;
  Codec<ColumnRef>::Read(reader, node, ref);
  // The path travels with the request so that a problem found while loading the file can still be
  // tied to its place in the description.
  ColumnSpec spec{
      .key = ref.Column, .kind = kind, .timeLayout = ref.TimeLayout, .jsonPath = node.Where()};
  // Loading the zone here reports an unknown name before the file is requested; a number column
  // has no use for one.
  if (kind == ColumnKind::Time) spec.zone = LoadZone(node, ref.TimeZone);
  // target is captured by reference and convert by value. Only one column is requested, so the
  // callback takes the first of those delivered.
  reader.csv().Request(
      SourceOf(reader, node, ref.File, ref.Delimiter, ref.Header), {spec},
      [&target, convert](std::vector<Column>& columns) { convert(columns.front(), target); });
}

// Converts times to doubles so that they fit the same vector as plain numbers, which is what lets
// XValues hold either.
std::vector<double> Nanoseconds(const std::vector<Time>& times) {
  std::vector<double> out;
  out.reserve(times.size());
  for (const Time& t : times)
    out.push_back(util::ToFloat64(t));
  return out;
}

}  // namespace

// Nothing is converted: 1 and "true" are refused.
void Codec<bool>::Read(Reader&, const Node& node, bool& value) {
  if (node.value.get(value) != simdjson::SUCCESS) node.Expected("true or false");
}
std::string Codec<bool>::Schema(SchemaWriter&) {
  return R"({"type":"boolean"})";
}

void Codec<std::uint8_t>::Read(Reader&, const Node& node, std::uint8_t& value) {
  // The cast cannot lose anything, since ReadInteger has already limited the value to 0 through
  // 255.
  value = static_cast<std::uint8_t>(ReadInteger(node, 0, 255));
}
std::string Codec<std::uint8_t>::Schema(SchemaWriter&) {
  return R"({"type":"integer","minimum":0,"maximum":255})";
}

void Codec<int>::Read(Reader&, const Node& node, int& value) {
  value = static_cast<int>(
      ReadInteger(node, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
std::string Codec<int>::Schema(SchemaWriter&) {
  // These bounds are written out for a 32-bit int, while Read takes its own from numeric_limits;
  // the two must agree.
  return R"({"type":"integer","minimum":-2147483648,"maximum":2147483647})";
}

void Codec<std::int64_t>::Read(Reader&, const Node& node, std::int64_t& value) {
  value = ReadInteger(node, std::numeric_limits<std::int64_t>::min(),
                      std::numeric_limits<std::int64_t>::max());
}
std::string Codec<std::int64_t>::Schema(SchemaWriter&) {
  return R"({"type":"integer"})";
}

void Codec<double>::Read(Reader&, const Node& node, double& value) {
  // simdjson also gives integers as doubles, so 3 is accepted as 3.0.
  if (node.value.get(value) != simdjson::SUCCESS) node.Expected("a number");
}
std::string Codec<double>::Schema(SchemaWriter&) {
  return R"({"type":"number"})";
}

void Codec<std::string>::Read(Reader&, const Node& node, std::string& value) {
  // The copy is needed because ReadText returns a view.
  value = std::string(ReadText(node));
}
std::string Codec<std::string>::Schema(SchemaWriter&) {
  return R"({"type":"string"})";
}

void Codec<Color>::Read(Reader& reader, const Node& node, Color& value) {
  constexpr std::string_view kForms =
      "a colour: \"#rrggbb\", \"#rrggbbaa\", \"#rgb\" or [r, g, b, a]";
  if (node.value.is_string()) {
    if (!ParseHexColor(node.value.get_string().value_unsafe(), value)) node.Expected(kForms);
    return;
  }
  // The object form names the channels, and goes through the same record table that the schema
  // below uses.
  if (node.value.is_object()) {
    ReadFields(reader, node, value, Record<Color>::Fields());
    return;
  }
  simdjson::dom::array array;
  // The size test also protects the loop below, which writes into an array of four without
  // checking the index.
  if (node.value.get(array) != simdjson::SUCCESS || (array.size() != 3 && array.size() != 4)) {
    node.Expected(kForms);
  }
  // The last entry is the alpha used when only three channels are given: [255, 128, 0] becomes
  // opaque.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  std::size_t i = 0;
  for (const auto element : array) {
    // Element gives each channel its own node, so a value such as 300 is reported at its position
    // in the array.
    channels[i] = static_cast<std::uint8_t>(ReadInteger(reader.Element(node, i, element), 0, 255));
    ++i;
  }
  value = {channels[0], channels[1], channels[2], channels[3]};
}
std::string Codec<Color>::Schema(SchemaWriter& writer) {
  return writer.Ref("Color", [](SchemaWriter& w) {
    return R"({"oneOf":[{"type":"string","pattern":"^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"},)"
           R"({"type":"array","minItems":3,"maxItems":4,"items":{"type":"integer","minimum":0,"maximum":255}},)" +
           FieldsSchema(w, Record<Color>::Fields()) + "]}";
  });
}

// Defines both members of a codec from one table. The Codec specialisation itself must already be
// declared for each type listed below.
#define TICKMARK_ENUM_CODEC(Type, names)                           \
  void Codec<Type>::Read(Reader&, const Node& node, Type& value) { \
    ReadEnum(node, value, names);                                  \
  }                                                                \
  std::string Codec<Type>::Schema(SchemaWriter&) {                 \
    return EnumSchema(names);                                      \
  }
TICKMARK_ENUM_CODEC(TextHorizontalAlign, kHorizontal)
TICKMARK_ENUM_CODEC(TextVerticalAlign, kVertical)
TICKMARK_ENUM_CODEC(TextWrap, kWrap)
TICKMARK_ENUM_CODEC(YAxisType, kYAxis)
TICKMARK_ENUM_CODEC(TickPosition, kTickPosition)
TICKMARK_ENUM_CODEC(ThousandsStyle, kThousands)
TICKMARK_ENUM_CODEC(LegendPlacement, kLegendPlacement)
TICKMARK_ENUM_CODEC(Preset, kPreset)
#undef TICKMARK_ENUM_CODEC

absl::TimeZone LoadZone(const Node& node, const std::string& name) {
  // A missing zone means UTC, never the zone of the machine, so the same description gives the
  // same times everywhere.
  if (name.empty()) return absl::UTCTimeZone();
  absl::TimeZone zone;
  // Zone names are looked up as files of the zone database: a path must not reach elsewhere.
  if (name.front() == '/' || name.find("..") != std::string::npos ||
      !absl::LoadTimeZone(name, &zone)) {
    throw ReadError(node.Where(), "unknown time zone \"" + name +
                                      "\"; expected a name such as \"America/New_York\"");
  }
  return zone;
}

void Codec<Time>::Read(Reader& reader, const Node& node, Time& value) {
  if (node.value.is_object()) {
    TimeText tt;
    Codec<TimeText>::Read(reader, node, tt);
    // Each part gets its own child node, so a bad time is reported at Time and an unknown zone at
    // TimeZone.
    value = ParseTimeAt(reader.Child(node, "Time", {}), tt.Time, tt.TimeLayout,
                        LoadZone(reader.Child(node, "TimeZone", {}), tt.TimeZone));
    return;
  }
  // Plain text has no place for a layout or a zone, so it has to be RFC 3339.
  value = ParseTimeAt(node, ReadText(node), {}, absl::UTCTimeZone());
}
std::string Codec<Time>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[{\"type\":\"string\"}," + Codec<TimeText>::Schema(writer) + "]}";
}

// Only the presence of "File" counts, whatever its value; a wrong type is left for the reading of
// the ColumnRef to refuse. Anything but an object gives false.
bool IsColumnRef(const Node& node) {
  simdjson::dom::object object;
  simdjson::dom::element file;
  return node.value.get(object) == simdjson::SUCCESS &&
         object["File"].get(file) == simdjson::SUCCESS;
}

CsvSource SourceOf(Reader& reader, const Node& node, const std::string& file,
                   const std::string& delimiter, bool header) {
  if (file.empty()) throw ReadError(node.Where(), "a column needs the File it comes from");
  // The length is in bytes, so a single character that takes several bytes in UTF-8 is refused.
  // The quote is ruled out because it already encloses CSV fields. An empty delimiter passes and
  // becomes a comma below.
  if (delimiter.size() > 1 || delimiter == "\"") {
    throw ReadError(node.Where() + ".Delimiter", "expected one character other than '\"'");
  }
  return {.file = reader.DataFile(reader.Child(node, "File", {}), file),
          .name = file,
          .delimiter = delimiter.empty() ? ',' : delimiter.front(),
          .header = header};
}

void Codec<std::vector<double>>::Read(Reader& reader, const Node& node,
                                      std::vector<double>& value) {
  if (node.value.is_object()) {
    // An object without a "File" can only be a {"Values": [...]} list of times.
    if (!IsColumnRef(node)) {
      value = Nanoseconds(ReadTimeValues(reader, node));
      return;
    }
    // A column of times when the reference says how to read times.
    simdjson::dom::object object = node.value.get_object().value_unsafe();
    simdjson::dom::element unused;
    // Presence alone decides, so even an empty TimeLayout makes this a column of times, read as
    // RFC 3339. Without either key the column holds numbers.
    const bool times = object["TimeLayout"].get(unused) == simdjson::SUCCESS ||
                       object["TimeZone"].get(unused) == simdjson::SUCCESS;
    RequestColumn(reader, node, times ? ColumnKind::Time : ColumnKind::Number, value,
                  [](Column& c, std::vector<double>& target) {
                    // The column arrives as Times or Numbers depending on the kind requested.
                    // Times need converting, while numbers are moved without a copy.
                    target = std::holds_alternative<Times>(c) ? Nanoseconds(std::get<Times>(c))
                                                              : std::move(std::get<Numbers>(c));
                  });
    return;
  }
  simdjson::dom::array array;
  if (node.value.get(array) != simdjson::SUCCESS) {
    node.Expected("an array of numbers or a CSV column {\"File\": ..., \"Column\": ...}");
  }
  value.clear();
  value.reserve(array.size());
  // An override such as --set Series[0].XValues[1]=5 can replace a single element, and then each
  // one must go through Element to pick it up. Otherwise the loop reads the numbers directly and
  // builds a path only to report an error, which matters for long arrays.
  const bool slow = !reader.overrides().Empty() && reader.overrides().AnyInside(node.path);
  std::size_t i = 0;
  for (const auto element : array) {
    double v = 0;
    if (slow) {
      Codec<double>::Read(reader, reader.Element(node, i, element), v);
    } else if (element.get(v) != simdjson::SUCCESS) {
      reader.Element(node, i, element).Expected("a number");
    }
    value.push_back(v);
    ++i;
  }
}
std::string Codec<std::vector<double>>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[{\"type\":\"array\",\"items\":{\"type\":\"number\"}}," +
         Codec<ColumnRef>::Schema(writer) + "," + Codec<TimeValues>::Schema(writer) + "]}";
}

void Codec<std::vector<Time>>::Read(Reader& reader, const Node& node, std::vector<Time>& value) {
  if (IsColumnRef(node)) {
    RequestColumn(reader, node, ColumnKind::Time, value, [](Column& c, std::vector<Time>& target) {
      target = std::move(std::get<Times>(c));
    });
  } else if (node.value.is_object()) {
    value = ReadTimeValues(reader, node);
  } else {
    std::vector<std::string> texts;
    // The strings go through their own codec, so a non-string entry is refused before any time is
    // parsed.
    Codec<std::vector<std::string>>::Read(reader, node, texts);
    value.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // This rebuilds the path of the entry, since texts no longer has nodes. These entries have
      // no layout, so they must be RFC 3339.
      const Node at{.path = node.path + "[" + std::to_string(i) + "]"};
      value.push_back(ParseTimeAt(at, texts[i], {}, absl::UTCTimeZone()));
    }
  }
}
std::string Codec<std::vector<Time>>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[{\"type\":\"array\",\"items\":{\"type\":\"string\"}}," +
         Codec<ColumnRef>::Schema(writer) + "," + Codec<TimeValues>::Schema(writer) + "]}";
}

void Codec<ColumnKey>::Read(Reader& reader, const Node& node, ColumnKey& value) {
  // A --set value that is not JSON, as in Column=z, is a name too. Column=2 is JSON and so selects
  // the second column; ReadText is avoided in that case because it would turn the 2 back into
  // text.
  if (node.value.is_string() || (node.set != nullptr && !node.set->isJson)) {
    value = {.name = std::string(ReadText(node))};
  } else {
    // Positions count from 1, so 0 is refused here.
    value = {.index = static_cast<int>(ReadInteger(node, 1, std::numeric_limits<int>::max()))};
  }
  (void)reader;
}
std::string Codec<ColumnKey>::Schema(SchemaWriter&) {
  return R"({"oneOf":[{"type":"string"},{"type":"integer","minimum":1}]})";
}

void Codec<std::shared_ptr<const TrueTypeFont>>::Read(Reader& reader, const Node& node,
                                                      std::shared_ptr<const TrueTypeFont>& value) {
  value = reader.Font(node, ReadText(node));
}
std::string Codec<std::shared_ptr<const TrueTypeFont>>::Schema(SchemaWriter&) {
  return R"({"type":"string","description":"a TrueType font file"})";
}

void Codec<std::shared_ptr<const ColorPalette>>::Read(Reader&, const Node& node,
                                                      std::shared_ptr<const ColorPalette>& value) {
  // Only these two palettes can be chosen, and they must match the names in the schema below.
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
  return R"({"enum":["Default","Alternate"]})";
}

void Codec<util::HolidayProvider>::Read(Reader&, const Node& node, util::HolidayProvider& value) {
  const std::string_view name = ReadText(node);
  // The description cannot carry a function, so it names one of the known ones. A provider added
  // here has to be added to the message and the schema as well.
  if (name == "NYSECalendar::IsHoliday") {
    value = util::NYSECalendar::IsHoliday;
  } else if (name == "Date::IsNYSEHoliday") {
    value = util::Date::IsNYSEHoliday;
  } else {
    node.Expected(R"("NYSECalendar::IsHoliday" or "Date::IsNYSEHoliday")");
  }
}
std::string Codec<util::HolidayProvider>::Schema(SchemaWriter&) {
  return R"({"enum":["NYSECalendar::IsHoliday","Date::IsNYSEHoliday"]})";
}

void Codec<util::EarlyCloseProvider>::Read(Reader&, const Node& node,
                                           util::EarlyCloseProvider& value) {
  // The assignment below is reached only for the one accepted name, as Expected does not return.
  if (ReadText(node) != "NYSECalendar::EarlyClose") node.Expected(R"("NYSECalendar::EarlyClose")");
  value = util::NYSECalendar::EarlyClose;
}
std::string Codec<util::EarlyCloseProvider>::Schema(SchemaWriter&) {
  return R"({"enum":["NYSECalendar::EarlyClose"]})";
}

void Codec<ValueFormatter>::Read(Reader& reader, const Node& node, ValueFormatter& value) {
  // KindOf is given the accepted names, so anything that is not the time formatter is the float
  // formatter from here on.
  if (reader.KindOf(node, kFormatterKinds) == "TimeValueFormatter") {
    TimeFormatterSpec spec;
    ReadFields(reader, node, spec, Record<TimeFormatterSpec>::Fields(), true);
    // Writing ValueFormatter(...) gives both sides of the conditional a common type. The lambda
    // captures its own copy of the format because spec is gone by the time a chart is drawn.
    value = spec.Format.empty() ? ValueFormatter(TimeValueFormatter)
                                : [format = spec.Format](const FormatValue& v) {
                                    return TimeValueFormatterWithFormat(v, format);
                                  };
    return;
  }
  FloatFormatterSpec spec;
  ReadFields(reader, node, spec, Record<FloatFormatterSpec>::Fields(), true);
  if (spec.Format.empty() && spec.Divisor == 0) {
    value = FloatValueFormatter;
    return;
  }
  // Reached when only a Divisor is given: with 1000, a value of 1234.5 is shown as 1.23.
  if (spec.Format.empty()) spec.Format = "%.2f";
  try {
    // A bad pattern fails here, with its place, rather than in the middle of the render.
    (void)FloatValueFormatterWithFormat(1.0, spec.Format);
  } catch (const Error& e) {
    throw ReadError(node.path + ".Format", e.what());
  }
  // Format and divisor are captured by value, as the formatter outlives spec. A Divisor left at 0
  // is passed on as it is when only a Format was given.
  value = [format = spec.Format, divisor = spec.Divisor](const FormatValue& v) {
    return FloatValueFormatterWithDivisor(v, format, divisor);
  };
}
std::string Codec<ValueFormatter>::Schema(SchemaWriter& writer) {
  // The record argument is used for its type alone; passing an empty one spares the lambda an
  // explicit template argument.
  const auto kind = [&](std::string_view name, auto record) {
    using R = decltype(record);
    // The definition is filed under the record's name, while the kind name in kinds is what a
    // description must write.
    return writer.Ref(std::string(Record<R>::Name), [name](SchemaWriter& w) {
      const std::string_view kinds[] = {name};
      return FieldsSchema(w, Record<R>::Fields(), kinds);
    });
  };
  return "{\"oneOf\":[" + kind(kFormatterKinds[0], FloatFormatterSpec{}) + "," +
         kind(kFormatterKinds[1], TimeFormatterSpec{}) + "]}";
}

}  // namespace tickmark::cli
