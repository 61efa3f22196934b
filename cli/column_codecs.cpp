// Codecs of data arrays: inline numbers or times, lists of times with a layout, and CSV columns.

#include "values.hpp"

#include <utility>

#include "input_limits.hpp"
#include "read_error.hpp"
#include "records.hpp"
#include "tickmark/util/time.hpp"
#include "value_readers.hpp"

namespace tickmark::cli {

namespace {

// The values of a CSV column, or of a {"Values": [...]} list of times.
struct TimeValues {
  // One layout and one zone serve the whole list; an element cannot carry its own.
  std::vector<std::string> Values{};
  std::string TimeLayout{};
  std::string TimeZone{};
};

}  // namespace

// ReadTimeValues, RequestColumn and the Schema methods below use Codec<TimeValues> and
// Codec<ColumnRef>, so these records have to be declared ahead of them.
TICKMARK_RECORD(TimeValues, TICKMARK_FIELD(Values), TICKMARK_FIELD(TimeLayout),
                TICKMARK_FIELD(TimeZone))
TICKMARK_RECORD(ColumnRef, TICKMARK_FIELD(File), TICKMARK_FIELD(Column), TICKMARK_FIELD(Delimiter),
                TICKMARK_FIELD(Header), TICKMARK_FIELD(TimeLayout), TICKMARK_FIELD(TimeZone))

namespace {

std::vector<Time> ReadTimeValues(Reader& reader, const Node& node) {
  TimeValues tv;
  Codec<TimeValues>::Read(reader, node, tv);
  // The zone is loaded once, before the loop, and even when Values is empty. It gets the node of
  // the TimeZone member, so that a message can point there.
  const absl::TimeZone zone = LoadZone(reader.Child(node, "TimeZone", {}), tv.TimeZone);
  std::vector<Time> out;
  out.reserve(tv.Values.size());
  for (std::size_t i = 0; i < tv.Values.size(); ++i) {
    // The text is already decoded, so this node carries only a path: the third value under "X" is
    // reported at "X.Values[2]".
    const Node at{.path = node.path + ".Values[" + std::to_string(i) + "]"};
    out.push_back(ParseTimeAt(at, tv.Values[i], tv.TimeLayout, zone));
  }
  return out;
}

// Asks the loader for a column of times or numbers, delivered into target by convert.
template <class Target, class Convert>
void RequestColumn(Reader& reader, const Node& node, ColumnKind kind, Target& target,
                   Convert convert) {
  // Nothing is loaded here. The request keeps a reference to target until CsvLoader::Load
  // delivers, so target must stay alive and at the same address until then. The spec and convert
  // are copied, as this frame is gone by that time.
  ColumnRef ref;
  Codec<ColumnRef>::Read(reader, node, ref);
  ColumnSpec spec{
      .key = ref.Column, .kind = kind, .timeLayout = ref.TimeLayout, .jsonPath = node.Where()};
  if (kind == ColumnKind::Time) spec.zone = LoadZone(node, ref.TimeZone);
  // One spec is requested, so exactly one column comes back and front() is it.
  reader.csv().Request(
      SourceOf(reader, node, ref.File, ref.Delimiter, ref.Header), {spec},
      [&target, convert](std::vector<Column>& columns) { convert(columns.front(), target); });
}

}  // namespace

// Tests only that the key is there, whatever its type: {"File": 5} counts as a column reference,
// and reading its fields is left to Codec<ColumnRef>.
bool IsColumnRef(const Node& node) {
  simdjson::dom::object object;
  simdjson::dom::element file;
  return node.value.get(object) == simdjson::SUCCESS &&
         object["File"].get(file) == simdjson::SUCCESS;
}

CsvSource SourceOf(Reader& reader, const Node& node, const std::string& file,
                   const std::string& delimiter, bool header) {
  if (file.empty()) throw ReadError(node.Where(), "a column needs the File it comes from");
  // The size is in bytes, so a single character such as "é", two bytes in UTF-8, is refused too.
  // An empty delimiter passes and becomes a comma below.
  if (delimiter.size() > 1 || delimiter == "\"") {
    throw ReadError(node.Where() + ".Delimiter", "expected one character other than '\"'");
  }
  return {.file = reader.DataFile(reader.Child(node, "File", {}), file, kMaxCsvFileBytes),
          .name = file,
          .delimiter = delimiter.empty() ? ',' : delimiter.front(),
          .header = header};
}

void Codec<std::vector<double>>::Read(Reader& reader, const Node& node,
                                      std::vector<double>& value) {
  if (IsDataRef(node)) {
    BindNumbers(reader, node, value);
    return;
  }
  // An object without File is taken as a list of times, whose values end up as numbers.
  if (node.value.is_object()) {
    if (!IsColumnRef(node)) {
      value = util::ToFloat64s(ReadTimeValues(reader, node));
      return;
    }
    // A column of times when the reference says how to read times.
    simdjson::dom::object object = node.value.get_object().value_unsafe();
    simdjson::dom::element unused;
    // Presence decides, not content: {"File": ..., "TimeLayout": ""} still asks for times, and so
    // does TimeZone alone.
    const bool times = object["TimeLayout"].get(unused) == simdjson::SUCCESS ||
                       object["TimeZone"].get(unused) == simdjson::SUCCESS;
    RequestColumn(reader, node, times ? ColumnKind::Time : ColumnKind::Number, value,
                  [](Column& c, std::vector<double>& target) {
                    // The alternative held follows the kind requested above, so the test on the
                    // variant stands in for capturing times.
                    target = std::holds_alternative<Times>(c) ? util::ToFloat64s(std::get<Times>(c))
                                                              : std::move(std::get<Numbers>(c));
                  });
    return;
  }
  simdjson::dom::array array;
  if (node.value.get(array) != simdjson::SUCCESS) {
    node.Expected("an array of numbers or a CSV column {\"File\": ..., \"Column\": ...}");
  }
  value.clear();
  // Only a hint: simdjson caps the size it reports for very large arrays, and push_back grows past
  // it.
  value.reserve(array.size());
  // Elements need a node and path of their own only if an override lies inside this array.
  // Otherwise they are read straight from simdjson, which also converts integers to double, and a
  // node is built just to report a failure.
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
         Codec<ColumnRef>::Schema(writer) + "," + Codec<TimeValues>::Schema(writer) + "," +
         DataRefSchema() + "]}";
}

void Codec<std::vector<Time>>::Read(Reader& reader, const Node& node, std::vector<Time>& value) {
  if (IsDataRef(node)) {
    BindTimes(reader, node, value);
  } else if (IsColumnRef(node)) {
    // Requested as Time, so the column holds Times and std::get cannot throw.
    RequestColumn(reader, node, ColumnKind::Time, value, [](Column& c, std::vector<Time>& target) {
      target = std::move(std::get<Times>(c));
    });
  } else if (node.value.is_object()) {
    value = ReadTimeValues(reader, node);
  } else {
    std::vector<std::string> texts;
    Codec<std::vector<std::string>>::Read(reader, node, texts);
    value.clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const Node at{.path = node.path + "[" + std::to_string(i) + "]"};
      // A plain array has no place for a layout or zone, so the layout is empty and the zone is
      // UTC; the object form with Values supplies others.
      value.push_back(ParseTimeAt(at, texts[i], {}, absl::UTCTimeZone()));
    }
  }
}
std::string Codec<std::vector<Time>>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[{\"type\":\"array\",\"items\":{\"type\":\"string\"}}," +
         Codec<ColumnRef>::Schema(writer) + "," + Codec<TimeValues>::Schema(writer) + "," +
         DataRefSchema() + "]}";
}

void Codec<ColumnKey>::Read(Reader& reader, const Node& node, ColumnKey& value) {
  // A set value that is not JSON is taken as a name even when it looks like a number: 3 then means
  // the column headed "3", not the third one.
  if (node.value.is_string() || (node.set != nullptr && !node.set->isJson)) {
    value = {.name = std::string(ReadText(node))};
  } else {
    // The bounds make the cast to int lossless. The name stays empty, which is what makes the
    // loader go by index: 1 is the first field.
    value = {.index = static_cast<int>(ReadInteger(node, 1, std::numeric_limits<int>::max()))};
  }
  (void)reader;
}
std::string Codec<ColumnKey>::Schema(SchemaWriter&) {
  return R"({"oneOf":[{"type":"string"},{"type":"integer","minimum":1}]})";
}

}  // namespace tickmark::cli
