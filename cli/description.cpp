/*
 * Turns JSON text into one of four chart records, then renders it or explains why rendering
 * failed. Each record has one table of fields, and that table drives both the reading of an object
 * and its part of the JSON Schema. ReadDescription parses the text, picks the record by its "Kind"
 * and fills it; only then does it check the overrides, load the CSV data and fill the bindings.
 * Values that were not finite in the CSV travel with the finished Description, where Explain uses
 * them to place an error of Render. ReadDescriptionText comes before all this and turns a
 * descriptor into text.
 */
#include "description.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "json_syntax.hpp"
#include "read_error.hpp"
#include "records.hpp"
#include "series_codecs.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/stacked_chart.hpp"
#include "tickmark/internal/quoted.hpp"

namespace tickmark::cli {
namespace {

// Descriptions never nest deeply; a bound keeps hostile input from exhausting the stack.
constexpr std::size_t kMaxDepth = 64;

// "Chart" must stay first, since ReadPanelChart takes the first entry alone as the kinds a panel
// accepts. A kind added here also needs a branch in ReadDescription, whose last branch reads
// everything else as a line chart.
constexpr std::string_view kChartKinds[] = {"Chart", "BarChart", "PieChart", "StackedChart"};

// A legend element: {"Kind": "Legend"} is Legend(chart); with a "Style" it is
// Legend(chart, Style); with a "Placement" it is the placed legend,
// Legend(chart, LegendOptions{Placement, Style}).
struct LegendElement {
  // Absent differs from a default value here: whether a placement was given decides which form of
  // Legend is called.
  std::optional<LegendPlacement> Placement{};
  std::optional<tickmark::Style> Style{};
};
constexpr std::string_view kElementKinds[] = {"Legend", "ColorBar"};
// Reading accepts either kind in one list, but each schema branch must name just its own, hence a
// separate list of one for each.
constexpr std::string_view kLegendKind[] = {"Legend"};
constexpr std::string_view kColorBarKind[] = {"ColorBar"};

}  // namespace

TICKMARK_DECLARE_RECORD(LegendElement);
TICKMARK_RECORD(LegendElement, TICKMARK_FIELD(Placement), TICKMARK_FIELD(Style))

namespace {

// The legend an element describes. Legend does not keep the chart it is given.
Renderable MakeLegend(const Chart& chart, const LegendElement& legend) {
  // Once a placement is given, a missing style becomes a default one inside the options. Without a
  // placement the style is passed only if the description has one, so a bare legend goes through
  // Legend(chart) and is not handed an empty style.
  if (legend.Placement) {
    return Legend(chart, LegendOptions{.Placement = *legend.Placement,
                                       .Style = legend.Style.value_or(tickmark::Style{})});
  }
  return legend.Style ? Legend(chart, *legend.Style) : Legend(chart);
}

// The Elements of a line, bar or stacked chart: legends and colour bars.
template <class C>
void ReadElements(Reader& reader, const Node& node, C& chart) {
  simdjson::dom::array array;
  if (node.value.get(array) != simdjson::SUCCESS) node.Expected("an array of elements");
  // The description's list replaces whatever the record held before; it does not add to it.
  chart.Elements.clear();
  std::size_t i = 0;
  for (const auto element : array) {
    // The index goes into the node's path, which is how an error comes to read
    // "Elements[0].Placement: ...".
    const Node at = reader.Element(node, i++, element);
    if (reader.KindOf(at, kElementKinds) == "ColorBar") {
      ColorBarOptions bar;
      ReadFields(reader, at, bar, Record<ColorBarOptions>::Fields(), true);
      chart.Elements.push_back(ColorBar(std::move(bar)));
      continue;
    }
    LegendElement legend;
    ReadFields(reader, at, legend, Record<LegendElement>::Fields(), true);
    // MakeLegend takes a line chart, so the other chart types pass an empty one in their place.
    // For a line chart the record may be only partly filled at this moment, as "Preset" can come
    // after "Elements".
    if constexpr (std::is_same_v<C, Chart>) {
      chart.Elements.push_back(MakeLegend(chart, legend));
    } else {
      chart.Elements.push_back(MakeLegend(Chart{}, legend));
    }
  }
}

std::string ElementsSchema(SchemaWriter& writer) {
  const std::string legend =
      writer.Ref(std::string(Record<LegendElement>::Name), [](SchemaWriter& w) {
        return FieldsSchema(w, Record<LegendElement>::Fields(), kLegendKind);
      });
  const std::string bar =
      writer.Ref(std::string(Record<ColorBarOptions>::Name), [](SchemaWriter& w) {
        return FieldsSchema(w, Record<ColorBarOptions>::Fields(), kColorBarKind);
      });
  return "{\"type\":\"array\",\"items\":{\"oneOf\":[" + legend + "," + bar + "]}}";
}

}  // namespace

// The fields listed in these tables are the keys a description may use. A member added to a C++
// record stays unknown to both the reader and the schema until it is listed. "Elements" has an
// explicit entry with its own functions because its items are objects chosen by "Kind", which are
// turned into renderables as they are read.
TICKMARK_RECORD(BarSeries, TICKMARK_FIELD(Name), TICKMARK_FIELD(Style), TICKMARK_FIELD(Values),
                TICKMARK_FIELD(Errors), TICKMARK_FIELD(ErrorsLow), TICKMARK_FIELD(ErrorsHigh))

TICKMARK_RECORD(Chart, TICKMARK_FIELD(Preset), TICKMARK_FIELD(Title), TICKMARK_FIELD(TitleStyle),
                TICKMARK_FIELD(ColorPalette), TICKMARK_FIELD(Width), TICKMARK_FIELD(Height),
                TICKMARK_FIELD(DPI), TICKMARK_FIELD(Scale), TICKMARK_FIELD(Background),
                TICKMARK_FIELD(Canvas), TICKMARK_FIELD(XAxis), TICKMARK_FIELD(YAxis),
                TICKMARK_FIELD(YAxisSecondary), TICKMARK_FIELD(Font), TICKMARK_FIELD(Series),
                Field<R>{"Elements", &ReadElements<Chart>, &ElementsSchema})

TICKMARK_RECORD(BarChart, TICKMARK_FIELD(Preset), TICKMARK_FIELD(Title), TICKMARK_FIELD(TitleStyle),
                TICKMARK_FIELD(ColorPalette), TICKMARK_FIELD(Width), TICKMARK_FIELD(Height),
                TICKMARK_FIELD(DPI), TICKMARK_FIELD(Scale), TICKMARK_FIELD(BarWidth),
                TICKMARK_FIELD(Background), TICKMARK_FIELD(Canvas), TICKMARK_FIELD(XAxis),
                TICKMARK_FIELD(YAxis), TICKMARK_FIELD(BarSpacing), TICKMARK_FIELD(Font),
                TICKMARK_FIELD(Bars),
                Field<R>{"Elements", &ReadElements<BarChart>, &ElementsSchema},
                TICKMARK_FIELD(Categories), TICKMARK_FIELD(Series), TICKMARK_FIELD(Stacked),
                TICKMARK_FIELD(ValueLabels), TICKMARK_FIELD(Horizontal))

TICKMARK_RECORD(PieChart, TICKMARK_FIELD(Preset), TICKMARK_FIELD(Title), TICKMARK_FIELD(TitleStyle),
                TICKMARK_FIELD(ColorPalette), TICKMARK_FIELD(Width), TICKMARK_FIELD(Height),
                TICKMARK_FIELD(DPI), TICKMARK_FIELD(Scale), TICKMARK_FIELD(Background),
                TICKMARK_FIELD(Canvas), TICKMARK_FIELD(SliceStyle), TICKMARK_FIELD(Font),
                TICKMARK_FIELD(Values))

namespace {

// The record lives on the heap so that its address stays the same when the pointer moves into the
// variant and on into the Description. CSV columns are bound to its series while it is read and
// filled only later.
template <class C>
std::unique_ptr<C> ReadChart(Reader& reader, const Node& node) {
  auto chart = std::make_unique<C>();
  ReadFields(reader, node, *chart, Record<C>::Fields(), true);
  return chart;
}

// The kind doubles as the definition's name. "Chart" is asked for by DescriptionSchema and again
// by a panel, so both calls must pass the same kindRequired.
template <class C>
std::string ChartSchema(SchemaWriter& writer, std::string_view kind, bool kindRequired) {
  return writer.Ref(std::string(kind), [&](SchemaWriter& w) {
    const std::string_view kinds[] = {kind};
    return FieldsSchema(w, Record<C>::Fields(), kinds, kindRequired);
  });
}

// Panel::Chart: a line chart record, its "Kind" optional as at the top level.
void ReadPanelChart(Reader& reader, const Node& node, Panel& panel) {
  (void)reader.KindOf(node, std::span(kChartKinds, 1), "Chart");
  // The kind was looked up just for its check: a panel holding {"Kind": "BarChart"} is refused at
  // "Panels[0].Chart.Kind" before any field is read.
  ReadFields(reader, node, panel.Chart, Record<Chart>::Fields(), true);
}
std::string PanelChartSchema(SchemaWriter& writer) {
  return ChartSchema<Chart>(writer, "Chart", false);
}

}  // namespace

TICKMARK_DECLARE_RECORD(Panel);
TICKMARK_RECORD(Panel, Field<R>{"Chart", &ReadPanelChart, &PanelChartSchema},
                TICKMARK_FIELD(Weight))

TICKMARK_RECORD(StackedChart, TICKMARK_FIELD(Title), TICKMARK_FIELD(TitleStyle),
                TICKMARK_FIELD(ColorPalette), TICKMARK_FIELD(Width), TICKMARK_FIELD(Height),
                TICKMARK_FIELD(DPI), TICKMARK_FIELD(Scale), TICKMARK_FIELD(Background),
                TICKMARK_FIELD(Font), TICKMARK_FIELD(XRange), TICKMARK_FIELD(Gap),
                TICKMARK_FIELD(XLabelsOnEveryPanel), TICKMARK_FIELD(Panels),
                Field<R>{"Elements", &ReadElements<StackedChart>, &ElementsSchema},
                TICKMARK_FIELD(Preset))

void Description::Render(const RendererProvider& rp, std::ostream& out) const {
  // The held pointer must not be null. ReadDescription meets this, as each of its branches assigns
  // a newly made chart.
  std::visit([&](const auto& chart) { chart->Render(rp, out); }, chart_);
}

// Builds the JSON path of the faulty list, such as "Panels[1].Chart.Series[0]", and looks for a
// non-finite CSV value recorded below it at the same index. A match puts the file position in
// front of the message; otherwise the path, name and index follow the message in brackets.
// Negative indexes in the location mean that part is not known.
std::string Description::Explain(const Error& e) const {
  const std::string message = e.what();
  const ErrorLocation* where = e.Where();
  if (where == nullptr) return message;
  // The list the fault lies in: a series, or a bar or pie chart's values.
  std::string list;
  if (where->SeriesIndex >= 0) {
    list = "Series[" + std::to_string(where->SeriesIndex) + "]";
  } else if (where->ValueIndex >= 0 && std::holds_alternative<std::unique_ptr<BarChart>>(chart_)) {
    list = "Bars";
  } else if (where->ValueIndex >= 0 && std::holds_alternative<std::unique_ptr<PieChart>>(chart_)) {
    list = "Values";
  }
  const std::string panel =
      where->PanelIndex >= 0 ? "Panels[" + std::to_string(where->PanelIndex) + "]" : "";
  if (list.empty()) return panel.empty() ? message : message + " (" + panel + ")";
  if (!panel.empty()) list = panel + ".Chart." + list;
  // The location does not say which axis failed, so it is taken from the message text. Anything
  // without "x-range" counts as the y side, and changing that wording would break the match below.
  const bool xAxis = message.find("x-range") != std::string::npos;
  for (const NonFiniteAt& at : nonFinite_) {
    const bool inList = at.jsonPath.rfind(list + ".", 0) == 0;
    const bool onX = at.jsonPath.find(".XValues") != std::string::npos;
    // cmp_equal compares the numbers by value whatever their signedness, so a ValueIndex of -1
    // cannot turn into a huge unsigned index and match by accident.
    if (inList && onX == xAxis && std::cmp_equal(at.index, where->ValueIndex)) {
      return at.location + ": " + message + " (" + at.jsonPath + ")";
    }
  }
  // Reaching this point without a series means the list is "Bars" or "Values", and then ValueIndex
  // is at least 0, giving for example "Bars[3]".
  std::string place =
      where->SeriesIndex >= 0 ? list : list + "[" + std::to_string(where->ValueIndex) + "]";
  if (!where->SeriesName.empty()) place += " " + internal::Quoted(where->SeriesName);
  if (where->SeriesIndex >= 0 && where->ValueIndex >= 0) {
    place += ", value " + std::to_string(where->ValueIndex);
  }
  if (!where->SeriesError.empty()) place += ": " + where->SeriesError;
  return message + " (" + place + ")";
}

Description ReadDescription(std::string_view json, ReaderOptions options) {
  // The source name is copied out first because the next line moves the options away.
  const std::string source = options.source.empty() ? "the description" : options.source;
  Reader reader(std::move(options));
  // The parser owns the parsed document, and the elements only point into it, so it has to live
  // until the chart has been read.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  // Allocating by hand is what sets the depth bound, since parse takes no depth of its own.
  if (const auto error = parser.allocate(json.size(), kMaxDepth); error != simdjson::SUCCESS) {
    throw ReadError(source, simdjson::error_message(error));
  }
  if (const auto error = parser.parse(json.data(), json.size()).get(root);
      error != simdjson::SUCCESS) {
    const JsonSyntaxFault fault = LocateJsonSyntaxError(json, error, kMaxDepth);
    // A line of 0 stands for an unknown position, and then the source is named alone; otherwise
    // the prefix looks like "the description:3:3".
    throw ReadError(fault.line == 0 ? source
                                    : source + ":" + std::to_string(fault.line) + ":" +
                                          std::to_string(fault.column),
                    "not valid JSON: " + fault.message);
  }
  const Node node = reader.Root(root);
  const std::string kind = reader.KindOf(node, kChartKinds, "Chart");
  Description::Charts chart;
  if (kind == "BarChart") {
    chart = ReadChart<BarChart>(reader, node);
  } else if (kind == "PieChart") {
    chart = ReadChart<PieChart>(reader, node);
  } else if (kind == "StackedChart") {
    chart = ReadChart<StackedChart>(reader, node);
  } else {
    chart = ReadChart<Chart>(reader, node);
  }
  // The order matters. An override can be called unused only after the whole record has been read,
  // and a mistyped one is reported before CSV data is loaded. NonFinite is asked last, once the
  // loaded values are known.
  reader.overrides().CheckAllUsed();
  reader.csv().Load();
  FillBindings(reader);
  return Description(std::move(chart), reader.csv().NonFinite());
}

FileBytes ReadDescriptionText(int fd, std::size_t limit, std::string_view what) {
  // The most bytes read of input that cannot be a description, before it is refused.
  constexpr std::size_t kStart = 1 << 16;
  IncrementalReader reader(fd, false, limit, std::string(what));
  std::size_t blank = 0;     // the bytes before it are white space
  std::size_t controls = 0;  // the bytes before it hold no control byte JSON text forbids
  // The first pass sees empty text and goes straight to the first read. An input that ends is
  // returned before the checks below, however odd its bytes; one of exactly 64 KiB also passes on
  // to the next read.
  for (;; reader.Read(kStart)) {
    const std::string_view text = reader.Text();
    if (reader.Ended()) break;
    if (text.size() <= kStart) continue;
    // The search resumes where the last one stopped, so long white space is not scanned again at
    // each step. With nothing but white space so far, the result is clamped to the size and the
    // test below is put off.
    blank = std::min(text.find_first_not_of(" \t\n\r", blank), text.size());
    if (blank < text.size() && text[blank] != '{') {
      throw DataFileError(std::string(what) +
                          " is not a description: a JSON object starts with \"{\", this with " +
                          internal::Quoted(text.substr(blank, 8)));
    }
    // Taking the byte as unsigned keeps UTF-8 bytes from 0x80 up out of the test; as signed char
    // they would be negative and count as below 0x20.
    const auto control = std::find_if(
        text.begin() + static_cast<std::ptrdiff_t>(controls), text.end(),
        [](unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
    controls = static_cast<std::size_t>(control - text.begin());
    if (controls < text.size()) {
      const std::string_view before = text.substr(0, controls);
      const std::size_t line =
          static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
      // Without a line feed rfind gives npos, and adding 1 wraps it to 0. For "{" followed by a
      // NUL, controls is 1 and lineStart 0, so the place reads 1:2.
      const std::size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
      throw DataFileError(std::string(what) + ":" + std::to_string(line + 1) + ":" +
                          std::to_string(controls - lineStart + 1) +
                          ": not valid JSON: " + internal::Quoted(text.substr(controls, 1)) +
                          " is a control byte, which JSON text holds only escaped");
    }
  }
  return std::move(reader).Take();
}

std::string DescriptionSchema() {
  SchemaWriter writer;
  // Only the line chart may leave out its "Kind". Were it optional in a second branch, an object
  // without one could match both, which oneOf forbids. The root is built before Document is called
  // because building it is what registers the definitions.
  const std::string root = "{\"oneOf\":[" + ChartSchema<Chart>(writer, "Chart", false) + "," +
                           ChartSchema<BarChart>(writer, "BarChart", true) + "," +
                           ChartSchema<PieChart>(writer, "PieChart", true) + "," +
                           ChartSchema<StackedChart>(writer, "StackedChart", true) + "]}";
  return writer.Document(root);
}

}  // namespace tickmark::cli
