/*
 * Lists the fields of the chart's record types and reads the two kinds of value list that can also
 * come from CSV columns. Each hand-written reader first decides between the forms: an inline list
 * is read at once, while a column reference is read into a small record of column names, checked,
 * and handed to the CSV loader with a callback that fills the caller's list. The callback holds
 * that list by reference, so the list must stay alive and at the same address until the loader has
 * run it. The order in which columns are requested is the order in which the callback indexes
 * them.
 */
#include "records.hpp"

#include "read_error.hpp"
#include "series_codecs.hpp"

namespace tickmark::cli {

TICKMARK_RECORD(Color, TICKMARK_FIELD(R), TICKMARK_FIELD(G), TICKMARK_FIELD(B), TICKMARK_FIELD(A))

TICKMARK_RECORD(Box, TICKMARK_FIELD(Top), TICKMARK_FIELD(Left), TICKMARK_FIELD(Right),
                TICKMARK_FIELD(Bottom), TICKMARK_FIELD(IsSet))

TICKMARK_RECORD(Style, TICKMARK_FIELD(Show), TICKMARK_FIELD(Padding), TICKMARK_FIELD(StrokeWidth),
                TICKMARK_FIELD(StrokeColor), TICKMARK_FIELD(StrokeDashArray),
                TICKMARK_FIELD(DotColor), TICKMARK_FIELD(DotWidth), TICKMARK_FIELD(FillColor),
                TICKMARK_FIELD(FontSize), TICKMARK_FIELD(FontColor), TICKMARK_FIELD(Font),
                TICKMARK_FIELD(TextHorizontalAlign), TICKMARK_FIELD(TextVerticalAlign),
                TICKMARK_FIELD(TextWrap), TICKMARK_FIELD(TextLineSpacing),
                TICKMARK_FIELD(TextRotationDegrees), TICKMARK_FIELD(KeepAllPoints))

TICKMARK_RECORD(Tick, TICKMARK_FIELD(Value), TICKMARK_FIELD(Label))

TICKMARK_RECORD(GridLine, TICKMARK_FIELD(IsMinor), TICKMARK_FIELD(Style), TICKMARK_FIELD(Value))

TICKMARK_RECORD(TickOptions, TICKMARK_FIELD(Round), TICKMARK_FIELD(Calendar),
                TICKMARK_FIELD(LabelZone), TICKMARK_FIELD(Thousands))

TICKMARK_RECORD(XAxis, TICKMARK_FIELD(Name), TICKMARK_FIELD(NameStyle), TICKMARK_FIELD(Style),
                TICKMARK_FIELD(ValueFormatter), TICKMARK_FIELD(Range), TICKMARK_FIELD(TickStyle),
                TICKMARK_FIELD(Ticks), TICKMARK_FIELD(TickOptions), TICKMARK_FIELD(TickPosition),
                TICKMARK_FIELD(GridLines), TICKMARK_FIELD(GridMajorStyle),
                TICKMARK_FIELD(GridMinorStyle))

TICKMARK_RECORD(YAxis, TICKMARK_FIELD(Name), TICKMARK_FIELD(NameStyle), TICKMARK_FIELD(Style),
                TICKMARK_FIELD(Zero), TICKMARK_FIELD(AxisType), TICKMARK_FIELD(Ascending),
                TICKMARK_FIELD(ValueFormatter), TICKMARK_FIELD(Range), TICKMARK_FIELD(TickStyle),
                TICKMARK_FIELD(Ticks), TICKMARK_FIELD(TickOptions), TICKMARK_FIELD(GridLines),
                TICKMARK_FIELD(GridMajorStyle), TICKMARK_FIELD(GridMinorStyle))

TICKMARK_RECORD(Value2, TICKMARK_FIELD(Style), TICKMARK_FIELD(Label), TICKMARK_FIELD(XValue),
                TICKMARK_FIELD(YValue))

TICKMARK_RECORD(CandleValue, TICKMARK_FIELD(Timestamp), TICKMARK_FIELD(High), TICKMARK_FIELD(Low),
                TICKMARK_FIELD(Open), TICKMARK_FIELD(Close), TICKMARK_FIELD(Volume))

TICKMARK_RECORD(Value, TICKMARK_FIELD(Style), TICKMARK_FIELD(Label), TICKMARK_FIELD(Value))

namespace {

// CSV columns of labelled values.
struct ValueColumns {
  std::string File{};
  // May be left out, in which case the values keep their default labels; Value below is required.
  ColumnKey Label{};
  ColumnKey Value{};
  std::string Delimiter{};
  bool Header = true;
};

// CSV columns of candles.
struct CandleColumns {
  std::string File{};
  ColumnKey Timestamp{};
  ColumnKey Open{};
  ColumnKey High{};
  ColumnKey Low{};
  ColumnKey Close{};
  ColumnKey Volume{};  // optional
  std::string Delimiter{};
  bool Header = true;
  // Layout and zone apply to the Timestamp column alone; the other columns are read as numbers.
  std::string TimeLayout{};
  std::string TimeZone{};
};

}  // namespace

// These records use the same field lists as the chart types, which is what lets the readers below
// call Codec<ValueColumns>::Read and Codec<CandleColumns>::Read.
TICKMARK_DECLARE_RECORD(ValueColumns);
TICKMARK_DECLARE_RECORD(CandleColumns);
TICKMARK_RECORD(ValueColumns, TICKMARK_FIELD(File), TICKMARK_FIELD(Label), TICKMARK_FIELD(Value),
                TICKMARK_FIELD(Delimiter), TICKMARK_FIELD(Header))
TICKMARK_RECORD(CandleColumns, TICKMARK_FIELD(File), TICKMARK_FIELD(Timestamp),
                TICKMARK_FIELD(Open), TICKMARK_FIELD(High), TICKMARK_FIELD(Low),
                TICKMARK_FIELD(Close), TICKMARK_FIELD(Volume), TICKMARK_FIELD(Delimiter),
                TICKMARK_FIELD(Header), TICKMARK_FIELD(TimeLayout), TICKMARK_FIELD(TimeZone))

namespace {

// The source of a set of columns, checked like a single column reference's.
template <class Columns>
CsvSource SourceOfColumns(Reader& reader, const Node& node, const Columns& c) {
  // Any record with File, Delimiter and Header members fits, so both column records share this.
  return SourceOf(reader, node, c.File, c.Delimiter, c.Header);
}

// Builds the request for one required column. An empty name together with index 0 counts as not
// given and throws, so optional columns must be tested before calling this. For a node at
// "Series[0].Values" and the field "Close", jsonPath becomes "Series[0].Values.Close".
ColumnSpec Spec(const Node& node, std::string_view field, const ColumnKey& key, ColumnKind kind) {
  if (key.name.empty() && key.index == 0) {
    throw ReadError(node.Where(), "needs the column \"" + std::string(field) + "\"");
  }
  return {.key = key, .kind = kind, .jsonPath = node.Where() + "." + std::string(field)};
}

}  // namespace

void Codec<Values>::Read(Reader& reader, const Node& node, Values& value) {
  if (!IsColumnRef(node)) {
    // The inline form is read through the codec for a plain vector and then copied over, replacing
    // whatever value held.
    std::vector<tickmark::Value> list;
    Codec<std::vector<tickmark::Value>>::Read(reader, node, list);
    value.assign(list.begin(), list.end());
    return;
  }
  ValueColumns c;
  Codec<ValueColumns>::Read(reader, node, c);
  // Value is column 0 and Label, when asked for, column 1; the callback relies on these positions.
  std::vector<ColumnSpec> specs = {Spec(node, "Value", c.Value, ColumnKind::Number)};
  // The exact opposite of the missing-column test in Spec, so Spec cannot throw for Label.
  const bool labelled = !c.Label.name.empty() || c.Label.index != 0;
  if (labelled) specs.push_back(Spec(node, "Label", c.Label, ColumnKind::Text));
  reader.csv().Request(SourceOfColumns(reader, node, c), std::move(specs),
                       [&value](std::vector<Column>& columns) {
                         // The type asked of std::get has to agree with the ColumnKind requested
                         // above: Numbers for Number, Texts for Text.
                         const auto& numbers = std::get<Numbers>(columns[0]);
                         // Starts from default entries, so nothing from an earlier content
                         // remains. Numbers 3 and 5 with labels "a" and "b" give two entries, {3,
                         // "a"} and {5, "b"}.
                         value.assign(numbers.size(), {});
                         for (std::size_t i = 0; i < numbers.size(); ++i) {
                           value[i].Value = numbers[i];
                           // The number of columns tells whether labels were requested, so the
                           // flag need not be captured. The texts are moved out, which leaves the
                           // column's strings unusable afterwards.
                           if (columns.size() > 1) {
                             value[i].Label = std::move(std::get<Texts>(columns[1])[i]);
                           }
                         }
                       });
}
// The schema offers the same two forms that Read accepts: the inline list or the column record.
std::string Codec<Values>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[" + Codec<std::vector<tickmark::Value>>::Schema(writer) + "," +
         Codec<ValueColumns>::Schema(writer) + "]}";
}

void Codec<std::vector<CandleValue>>::Read(Reader& reader, const Node& node,
                                           std::vector<CandleValue>& value) {
  if (!IsColumnRef(node)) {
    // Emptying the list first means the later resize creates fresh candles, so a field absent from
    // the JSON cannot keep an old value.
    value.clear();
    simdjson::dom::array array;
    if (node.value.get(array) != simdjson::SUCCESS) {
      node.Expected("an array of candles or CSV columns {\"File\": ..., \"Open\": ...}");
    }
    value.resize(array.size());
    std::size_t i = 0;
    for (const auto element : array) {
      // Going through Element gives each candle its own path, so an override such as
      // "Series[0].Values[2].Close=7" reaches it and errors name the right candle.
      Codec<CandleValue>::Read(reader, reader.Element(node, i, element), value[i]);
      ++i;
    }
    return;
  }
  CandleColumns c;
  Codec<CandleColumns>::Read(reader, node, c);
  ColumnSpec timestamp = Spec(node, "Timestamp", c.Timestamp, ColumnKind::Time);
  timestamp.timeLayout = c.TimeLayout;
  // The zone's text is already in c, so the child is made from an empty element and serves to
  // carry the path of the TimeZone field.
  timestamp.zone = LoadZone(reader.Child(node, "TimeZone", {}), c.TimeZone);
  // The positions are fixed: 0 Timestamp, 1 Open, 2 High, 3 Low, 4 Close, and 5 Volume if present.
  // A column added or moved here needs the same change in the callback's indexes.
  std::vector<ColumnSpec> specs = {timestamp, Spec(node, "Open", c.Open, ColumnKind::Number),
                                   Spec(node, "High", c.High, ColumnKind::Number),
                                   Spec(node, "Low", c.Low, ColumnKind::Number),
                                   Spec(node, "Close", c.Close, ColumnKind::Number)};
  // Volume is the one optional column; Spec would throw if called for it when it is not given.
  if (!c.Volume.name.empty() || c.Volume.index != 0) {
    specs.push_back(Spec(node, "Volume", c.Volume, ColumnKind::Number));
  }
  reader.csv().Request(SourceOfColumns(reader, node, c), std::move(specs),
                       [&value](std::vector<Column>& columns) {
                         // The timestamps set the number of candles, so every other column must
                         // have at least as many entries.
                         const auto& times = std::get<Times>(columns[0]);
                         value.assign(times.size(), {});
                         for (std::size_t i = 0; i < times.size(); ++i) {
                           // Designated initialisers must follow the order in which CandleValue
                           // declares its members, which differs from the column order; that is
                           // why the indexes run 2, 3, 1, 4.
                           value[i] = {.Timestamp = times[i],
                                       .High = std::get<Numbers>(columns[2])[i],
                                       .Low = std::get<Numbers>(columns[3])[i],
                                       .Open = std::get<Numbers>(columns[1])[i],
                                       .Close = std::get<Numbers>(columns[4])[i]};
                           // Without a sixth column, Volume keeps the default it got from the
                           // initialiser above.
                           if (columns.size() > 5)
                             value[i].Volume = std::get<Numbers>(columns[5])[i];
                         }
                       });
}
// Mirrors the two branches of Read: an array of candles, or the record naming the CSV columns.
std::string Codec<std::vector<CandleValue>>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[{\"type\":\"array\",\"items\":" + Codec<CandleValue>::Schema(writer) + "}," +
         Codec<CandleColumns>::Schema(writer) + "]}";
}

}  // namespace tickmark::cli
