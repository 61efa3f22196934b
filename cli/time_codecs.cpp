// Codecs of single times and of time zone names.

#include "values.hpp"

#include "read_error.hpp"
#include "tickmark/error.hpp"
#include "tickmark/internal/quoted.hpp"
#include "tickmark/util/time.hpp"
#include "value_readers.hpp"

namespace tickmark::cli {

namespace {

// A single time written as text with its layout and zone.
struct TimeText {
  std::string Time{};
  // Empty when the key is absent, and then Time is read as RFC 3339.
  std::string TimeLayout{};
  std::string TimeZone{};
};

}  // namespace

// Field names double as the JSON keys. Read below also passes "Time" and "TimeZone" to Child as
// plain text, so a renamed field must be changed there too.
TICKMARK_RECORD(TimeText, TICKMARK_FIELD(Time), TICKMARK_FIELD(TimeLayout),
                TICKMARK_FIELD(TimeZone))

Time ParseTimeAt(const Node& node, std::string_view text, const std::string& layout,
                 absl::TimeZone zone) {
  Time t;
  std::string why;
  // ParseTime leaves its reason in why, which ends the message after the quoted text and the
  // layout tried.
  if (!ParseTime(text, layout, zone, t, why)) {
    throw ReadError(node.Where(), "cannot read " + internal::Quoted(text) + " as a time" +
                                      (layout.empty() ? " (RFC 3339)"
                                                      : " of layout " + internal::Quoted(layout)) +
                                      ": " + why);
  }
  return t;
}

absl::TimeZone LoadZone(const Node& node, const std::string& name) {
  if (name.empty()) return absl::UTCTimeZone();
  // The library's Error knows nothing of the description, so it is rethrown as a ReadError that
  // points at the node.
  try {
    return tickmark::LoadZone(name);  // database names only, never a path
  } catch (const Error&) {
    throw ReadError(node.Where(), "unknown time zone " + internal::Quoted(name) +
                                      "; expected a name such as \"America/New_York\"");
  }
}

void Codec<Time>::Read(Reader& reader, const Node& node, Time& value) {
  if (node.value.is_object()) {
    TimeText tt;
    Codec<TimeText>::Read(reader, node, tt);
    // Child nodes make an error point at the key that caused it. "2024-03-01 09:30" with layout
    // "%Y-%m-%d %H:%M" and zone "America/New_York" becomes 14:30 UTC.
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
