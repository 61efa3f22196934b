// Codecs of single times and of time zone names.

#include "values.hpp"

#include "read_error.hpp"
#include "tickmark/util/time.hpp"
#include "value_readers.hpp"

namespace tickmark::cli {

namespace {

// A single time written as text with its layout and zone.
struct TimeText {
  std::string Time{};
  std::string TimeLayout{};
  std::string TimeZone{};
};

}  // namespace

TICKMARK_RECORD(TimeText, TICKMARK_FIELD(Time), TICKMARK_FIELD(TimeLayout),
                TICKMARK_FIELD(TimeZone))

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

absl::TimeZone LoadZone(const Node& node, const std::string& name) {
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
    value = ParseTimeAt(reader.Child(node, "Time", {}), tt.Time, tt.TimeLayout,
                        LoadZone(reader.Child(node, "TimeZone", {}), tt.TimeZone));
    return;
  }
  value = ParseTimeAt(node, ReadText(node), {}, absl::UTCTimeZone());
}
std::string Codec<Time>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[{\"type\":\"string\"}," + Codec<TimeText>::Schema(writer) + "]}";
}

}  // namespace tickmark::cli
