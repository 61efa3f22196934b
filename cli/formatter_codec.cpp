// The codec of value formatters: a printf pattern with a divisor, or a time layout.

#include "values.hpp"

#include "read_error.hpp"
#include "value_readers.hpp"

namespace tickmark::cli {

namespace {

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
constexpr std::string_view kFormatterKinds[] = {"FloatValueFormatter", "TimeValueFormatter"};

}  // namespace

TICKMARK_RECORD(FloatFormatterSpec, TICKMARK_FIELD(Format), TICKMARK_FIELD(Divisor))
TICKMARK_RECORD(TimeFormatterSpec, TICKMARK_FIELD(Format))

void Codec<ValueFormatter>::Read(Reader& reader, const Node& node, ValueFormatter& value) {
  if (reader.KindOf(node, kFormatterKinds) == "TimeValueFormatter") {
    TimeFormatterSpec spec;
    ReadFields(reader, node, spec, Record<TimeFormatterSpec>::Fields(), true);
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
  if (spec.Format.empty()) spec.Format = "%.2f";
  try {
    // A bad pattern fails here, with its place, rather than in the middle of the render.
    (void)FloatValueFormatterWithFormat(1.0, spec.Format);
  } catch (const Error& e) {
    throw ReadError(node.path + ".Format", e.what());
  }
  value = [format = spec.Format, divisor = spec.Divisor](const FormatValue& v) {
    return FloatValueFormatterWithDivisor(v, format, divisor);
  };
}
std::string Codec<ValueFormatter>::Schema(SchemaWriter& writer) {
  const auto kind = [&](std::string_view name, auto record) {
    using R = decltype(record);
    return writer.Ref(std::string(Record<R>::Name), [name](SchemaWriter& w) {
      const std::string_view kinds[] = {name};
      return FieldsSchema(w, Record<R>::Fields(), kinds);
    });
  };
  return "{\"oneOf\":[" + kind(kFormatterKinds[0], FloatFormatterSpec{}) + "," +
         kind(kFormatterKinds[1], TimeFormatterSpec{}) + "]}";
}

}  // namespace tickmark::cli
