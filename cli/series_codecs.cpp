/*
 * Turns the JSON of series and ranges into chart objects, and writes the matching JSON Schema from
 * the same tables. A record table lists the fields of each class, and a kind table pairs each
 * "Kind" name with a function that makes the object and one that gives its schema. A series may
 * read another one, given inline or by position or name. Inline series are made at once;
 * references are collected in the Reader while the Series array is read, then resolved, checked
 * for cycles and finally set. Range kinds go through the same tables without references.
 */
#include "series_codecs.hpp"

#include <type_traits>

#include "array_series.hpp"
#include "read_error.hpp"
#include "records.hpp"
#include "tickmark/axis/category_range.hpp"
#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/core/log_range.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/atr_series.hpp"
#include "tickmark/series/band_series.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/box_plot_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/error_bar_series.hpp"
#include "tickmark/series/heatmap_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/series/linear_regression_series.hpp"
#include "tickmark/series/macd_series.hpp"
#include "tickmark/series/polynomial_regression_series.hpp"
#include "tickmark/series/roc_series.hpp"
#include "tickmark/series/rsi_series.hpp"
#include "tickmark/series/sample_histogram_series.hpp"
#include "tickmark/series/scatter_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/stacked_area_series.hpp"
#include "tickmark/series/stochastic_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/series/volume_indicator_series.hpp"

namespace tickmark::cli {

TICKMARK_RECORD(BinRule, TICKMARK_FIELD(Count), TICKMARK_FIELD(Width), TICKMARK_FIELD(Edges))
TICKMARK_RECORD(WhiskerRule, TICKMARK_FIELD(Reach), TICKMARK_FIELD(ToExtremes))
TICKMARK_RECORD(BoxPlotCategory, TICKMARK_FIELD(Label), TICKMARK_FIELD(Samples))
TICKMARK_RECORD(AreaStack, TICKMARK_FIELD(XValues), TICKMARK_FIELD(Layers), TICKMARK_FIELD(Percent))

// A stack of areas, given inline in each layer's series (each reads its own copy).
template <>
struct Codec<std::shared_ptr<const AreaStack>> {
  // The stack is filled while it is still mutable and becomes const when it is moved into value.
  // If reading throws, value keeps what it had.
  static void Read(Reader& reader, const Node& node, std::shared_ptr<const AreaStack>& value) {
    auto stack = std::make_shared<AreaStack>();
    Codec<AreaStack>::Read(reader, node, *stack);
    value = std::move(stack);
  }
  // The pointer does not show in the format: the schema is that of the plain record.
  static std::string Schema(SchemaWriter& writer) { return Codec<AreaStack>::Schema(writer); }
};

// The fields every series record starts with.
template <class R>
constexpr std::array<Field<R>, 3> SeriesHead() {
  // These three come first in each table built with TICKMARK_SERIES_RECORD, so a field added here
  // appears in all those series, in Read and in the schema alike.
  return {TICKMARK_FIELD(Name), TICKMARK_FIELD(Style), TICKMARK_FIELD(YAxis)};
}

// The table of a series record: the shared head, then the fields given.
#define TICKMARK_SERIES_RECORD(Type, ...) \
  TICKMARK_RECORD_TABLE(Type, Concat(SeriesHead<R>(), std::array{__VA_ARGS__}))

// The table has seven entries: Name, Style and YAxis from SeriesHead, then the four given here.
TICKMARK_SERIES_RECORD(ContinuousSeriesFields, TICKMARK_FIELD(XValueFormatter),
                       TICKMARK_FIELD(YValueFormatter), TICKMARK_FIELD(XValues),
                       TICKMARK_FIELD(YValues))
TICKMARK_SERIES_RECORD(TimeSeriesFields, TICKMARK_FIELD(XValues), TICKMARK_FIELD(YValues))
TICKMARK_SERIES_RECORD(AnnotationSeriesFields, TICKMARK_FIELD(Annotations))
TICKMARK_SERIES_RECORD(SMASeriesFields, TICKMARK_FIELD(Period), TICKMARK_FIELD(InnerSeries))
TICKMARK_SERIES_RECORD(EMASeriesFields, TICKMARK_FIELD(Period), TICKMARK_FIELD(InnerSeries))
TICKMARK_SERIES_RECORD(BollingerBandsSeriesFields, TICKMARK_FIELD(Period), TICKMARK_FIELD(K),
                       TICKMARK_FIELD(InnerSeries))
TICKMARK_SERIES_RECORD(MACDLineSeriesFields, TICKMARK_FIELD(InnerSeries),
                       TICKMARK_FIELD(PrimaryPeriod), TICKMARK_FIELD(SecondaryPeriod))
TICKMARK_SERIES_RECORD(MACDSignalSeriesFields, TICKMARK_FIELD(InnerSeries),
                       TICKMARK_FIELD(PrimaryPeriod), TICKMARK_FIELD(SecondaryPeriod),
                       TICKMARK_FIELD(SignalPeriod))
TICKMARK_SERIES_RECORD(LinearRegressionSeriesFields, TICKMARK_FIELD(Limit), TICKMARK_FIELD(Offset),
                       TICKMARK_FIELD(InnerSeries))
TICKMARK_SERIES_RECORD(PolynomialRegressionSeriesFields, TICKMARK_FIELD(Limit),
                       TICKMARK_FIELD(Offset), TICKMARK_FIELD(Degree), TICKMARK_FIELD(InnerSeries))
TICKMARK_SERIES_RECORD(HistogramSeriesFields, TICKMARK_FIELD(InnerSeries))
TICKMARK_SERIES_RECORD(CandlestickSeriesFields, TICKMARK_FIELD(CandleValues),
                       TICKMARK_FIELD(InnerSeries))
TICKMARK_SERIES_RECORD(ScatterSeriesFields, TICKMARK_FIELD(XValueFormatter),
                       TICKMARK_FIELD(YValueFormatter), TICKMARK_FIELD(XValues),
                       TICKMARK_FIELD(XTimes), TICKMARK_FIELD(YValues), TICKMARK_FIELD(Marker),
                       TICKMARK_FIELD(MarkerSize), TICKMARK_FIELD(SizeValues),
                       TICKMARK_FIELD(SizeScale), TICKMARK_FIELD(ColorValues),
                       TICKMARK_FIELD(ColorScale), TICKMARK_FIELD(Hollow), TICKMARK_FIELD(Opacity))
TICKMARK_SERIES_RECORD(HeatmapSeriesFields, TICKMARK_FIELD(XValueFormatter),
                       TICKMARK_FIELD(YValueFormatter), TICKMARK_FIELD(Values),
                       TICKMARK_FIELD(XEdges), TICKMARK_FIELD(XTimeEdges), TICKMARK_FIELD(YEdges),
                       TICKMARK_FIELD(YTimeEdges), TICKMARK_FIELD(ColorScale),
                       TICKMARK_FIELD(ShowValues), TICKMARK_FIELD(CellFormatter),
                       TICKMARK_FIELD(LabelStyle))
TICKMARK_SERIES_RECORD(SampleHistogramSeriesFields, TICKMARK_FIELD(Samples), TICKMARK_FIELD(Bins),
                       TICKMARK_FIELD(Density), TICKMARK_FIELD(Cumulative))
TICKMARK_SERIES_RECORD(BoxPlotSeriesFields, TICKMARK_FIELD(Categories), TICKMARK_FIELD(Whiskers),
                       TICKMARK_FIELD(Horizontal), TICKMARK_FIELD(Notches), TICKMARK_FIELD(Means),
                       TICKMARK_FIELD(BoxWidth))
TICKMARK_SERIES_RECORD(BandSeriesFields, TICKMARK_FIELD(XValues), TICKMARK_FIELD(LowerValues),
                       TICKMARK_FIELD(UpperValues))
TICKMARK_SERIES_RECORD(StackedAreaSeriesFields, TICKMARK_FIELD(Stack), TICKMARK_FIELD(Layer))
TICKMARK_SERIES_RECORD(ErrorBarSeriesFields, TICKMARK_FIELD(XValues), TICKMARK_FIELD(YValues),
                       TICKMARK_FIELD(YErrors), TICKMARK_FIELD(XErrors), TICKMARK_FIELD(YErrorsLow),
                       TICKMARK_FIELD(YErrorsHigh), TICKMARK_FIELD(XErrorsLow),
                       TICKMARK_FIELD(XErrorsHigh), TICKMARK_FIELD(CapWidth),
                       TICKMARK_FIELD(NoCaps))
TICKMARK_SERIES_RECORD(RSISeriesFields, TICKMARK_FIELD(Period), TICKMARK_FIELD(InnerSeries),
                       TICKMARK_FIELD(Levels))
TICKMARK_SERIES_RECORD(ROCSeriesFields, TICKMARK_FIELD(Period), TICKMARK_FIELD(InnerSeries),
                       TICKMARK_FIELD(Levels))
TICKMARK_SERIES_RECORD(StochasticSeriesFields, TICKMARK_FIELD(Candles), TICKMARK_FIELD(KPeriod),
                       TICKMARK_FIELD(DPeriod), TICKMARK_FIELD(Line), TICKMARK_FIELD(Levels))
TICKMARK_SERIES_RECORD(ATRSeriesFields, TICKMARK_FIELD(Candles), TICKMARK_FIELD(Period),
                       TICKMARK_FIELD(Levels))
TICKMARK_SERIES_RECORD(VolumeIndicatorFields, TICKMARK_FIELD(Candles), TICKMARK_FIELD(Levels))
#undef TICKMARK_SERIES_RECORD

TICKMARK_RECORD(ContinuousRangeFields, TICKMARK_FIELD(Min), TICKMARK_FIELD(Max),
                TICKMARK_FIELD(Domain), TICKMARK_FIELD(Descending))
TICKMARK_RECORD(MarketHoursRangeFields, TICKMARK_FIELD(Min), TICKMARK_FIELD(Max),
                TICKMARK_FIELD(MarketOpen), TICKMARK_FIELD(MarketClose),
                TICKMARK_FIELD(HolidayProvider), TICKMARK_FIELD(EarlyCloseProvider),
                TICKMARK_FIELD(ValueFormatter), TICKMARK_FIELD(Descending), TICKMARK_FIELD(Domain))

namespace {

// A CategoryRange as a description gives it: the categories' names, first at the bottom (or top,
// Descending) of a y axis.
struct CategoryRangeFields {
  std::vector<std::string> Labels{};
  bool Descending = false;
};
// MakeCategoryRange builds this range, so there is no class to fill field by field. This type just
// supplies the Fields member that KindSchema looks for.
struct CategoryRangeKind {
  using Fields = CategoryRangeFields;
};

}  // namespace

// The specialization is declared before the functions below use it. It stands outside the unnamed
// namespace, because a template can only be specialized in a namespace that encloses it.
TICKMARK_DECLARE_RECORD(CategoryRangeFields);
TICKMARK_RECORD(CategoryRangeFields, TICKMARK_FIELD(Labels), TICKMARK_FIELD(Descending))

namespace {

// A kind of shared object: its name, how to make one from a node, and its schema.
template <class Made>
struct Kind {
  // A view of one of the constants below, which live as long as the program; MakeKind compares it
  // with the name in the description.
  std::string_view name;
  // A plain function pointer, so each table row is simple data. The function gets the whole node,
  // not just its fields.
  Made (*make)(Reader& reader, const Node& node);
  std::string (*schema)(SchemaWriter& writer);
};

// A class T made from its Fields record, read from node.
template <class T>
std::shared_ptr<T> MakeFromFields(Reader& reader, const Node& node) {
  // T must derive from its Fields record, and it is T::Fields that selects the record table. A
  // class without a table under its own name, such as VWAPSeries, thus uses the table of the
  // record it names.
  auto object = std::make_shared<T>();
  using Fields = typename T::Fields;
  // Fields are read straight into the final object. ReadSeriesRef stores the addresses of some of
  // them, so reading into a temporary and moving it would leave those addresses pointing at the
  // wrong place.
  ReadFields(reader, node, static_cast<Fields&>(*object), Record<Fields>::Fields(), true);
  return object;
}

// The name is a reference parameter, which needs an object with static storage; a string literal
// would not do. That is why the kinds have named constants.
template <class T, const std::string_view& kName>
std::string KindSchema(SchemaWriter& writer) {
  // Ref runs the function the first time a name is asked for and stores a placeholder before it
  // does. SMASeries needs this: its InnerSeries may be another SMASeries, and the inner request
  // then gets a "$ref" instead of recursing without end.
  return writer.Ref(std::string(kName), [](SchemaWriter& w) {
    const std::string_view kinds[] = {kName};
    return FieldsSchema(w, Record<typename T::Fields>::Fields(), kinds);
  });
}

// What a series kind makes: a chart series, a values provider, or both.
struct MadeSeries {
  // Null for a kind that is not drawn. When both pointers are set, they share one object.
  std::shared_ptr<Series> series{};
  // Null for a kind that other series cannot read.
  std::shared_ptr<ValuesProvider> values{};
};

// The base classes of T decide at compile time which pointers are set. IsChartSeries and
// GivesValues answer the same question by name, so they have to agree with the classes.
template <class T>
MadeSeries MakeSeries(Reader& reader, const Node& node) {
  auto s = MakeFromFields<T>(reader, node);
  MadeSeries made;
  if constexpr (std::is_base_of_v<Series, T>) made.series = s;
  if constexpr (std::is_base_of_v<ValuesProvider, T>) made.values = s;
  return made;
}

// A line series; one whose x and y values both come from data arrays reads them in place.
template <class T>
MadeSeries MakeLineSeries(Reader& reader, const Node& node) {
  // The series is read in the normal way first, because only then is it known where its x and y
  // values come from.
  std::shared_ptr<T> s = MakeFromFields<T>(reader, node);
  if (auto arrays = TakeBoundPair(reader, &s->XValues, &s->YValues)) {
    // The fields move into a new ArraySeries and the first object is dropped by the assignment.
    // The arguments are evaluated before that, so the object is still alive while its fields are
    // moved.
    s = std::make_shared<ArraySeries<T>>(std::move(static_cast<typename T::Fields&>(*s)),
                                         arrays->first, arrays->second);
  }
  // ArraySeries<T> is held as a T from here on, and both pointers refer to the same object.
  return {.series = s, .values = s};
}

// The general case, for range classes that carry their own fields; the category range has a
// specialization below.
template <class T>
std::shared_ptr<Range> MakeRange(Reader& reader, const Node& node) {
  return MakeFromFields<T>(reader, node);
}

template <>
std::shared_ptr<Range> MakeRange<CategoryRangeKind>(Reader& reader, const Node& node) {
  // A local record is enough here: it holds strings and a flag, so no address in it is kept for
  // later. The labels are moved into the range.
  CategoryRangeFields f;
  ReadFields(reader, node, f, Record<CategoryRangeFields>::Fields(), true);
  return MakeCategoryRange(std::move(f.Labels), f.Descending);
}

// The type of the row follows from what make returns, so one macro serves both tables. It joins k
// and the type's name to find the constant, so TICKMARK_KIND(SMASeries, MakeSeries) needs
// kSMASeries to exist.
#define TICKMARK_KIND(Type, make)                                                    \
  Kind<decltype(make<Type>(std::declval<Reader&>(), std::declval<const Node&>()))> { \
    k##Type, &make<Type>, &KindSchema<Type, k##Type>                                 \
  }

// These texts are what a description writes as its kind, and they also name the definitions in the
// schema. Changing one changes the format.
constexpr std::string_view kContinuousSeries = "ContinuousSeries";
constexpr std::string_view kTimeSeries = "TimeSeries";
constexpr std::string_view kAnnotationSeries = "AnnotationSeries";
constexpr std::string_view kSMASeries = "SMASeries";
constexpr std::string_view kEMASeries = "EMASeries";
constexpr std::string_view kBollingerBandsSeries = "BollingerBandsSeries";
constexpr std::string_view kMACDLineSeries = "MACDLineSeries";
constexpr std::string_view kMACDSignalSeries = "MACDSignalSeries";
constexpr std::string_view kMACDSeries = "MACDSeries";
constexpr std::string_view kLinearRegressionSeries = "LinearRegressionSeries";
constexpr std::string_view kPolynomialRegressionSeries = "PolynomialRegressionSeries";
constexpr std::string_view kHistogramSeries = "HistogramSeries";
constexpr std::string_view kCandlestickSeries = "CandlestickSeries";
constexpr std::string_view kScatterSeries = "ScatterSeries";
constexpr std::string_view kHeatmapSeries = "HeatmapSeries";
// The constant is named after the type CategoryRangeKind, as TICKMARK_KIND requires, while
// descriptions write "CategoryRange".
constexpr std::string_view kCategoryRangeKind = "CategoryRange";
constexpr std::string_view kSampleHistogramSeries = "SampleHistogramSeries";
constexpr std::string_view kBoxPlotSeries = "BoxPlotSeries";
constexpr std::string_view kBandSeries = "BandSeries";
constexpr std::string_view kStackedAreaSeries = "StackedAreaSeries";
constexpr std::string_view kErrorBarSeries = "ErrorBarSeries";
constexpr std::string_view kRSISeries = "RSISeries";
constexpr std::string_view kROCSeries = "ROCSeries";
constexpr std::string_view kStochasticSeries = "StochasticSeries";
constexpr std::string_view kATRSeries = "ATRSeries";
// No table above carries the name of VWAPSeries or OBVSeries; they get theirs through T::Fields.
constexpr std::string_view kVWAPSeries = "VWAPSeries";
constexpr std::string_view kOBVSeries = "OBVSeries";
constexpr std::string_view kContinuousRange = "ContinuousRange";
constexpr std::string_view kMarketHoursRange = "MarketHoursRange";
constexpr std::string_view kLogRange = "LogRange";

// Every series kind; a new series class is one line here (and its record table above).
const Kind<MadeSeries> kSeriesKinds[] = {
    TICKMARK_KIND(ContinuousSeries, MakeLineSeries),
    TICKMARK_KIND(TimeSeries, MakeLineSeries),
    TICKMARK_KIND(AnnotationSeries, MakeSeries),
    TICKMARK_KIND(SMASeries, MakeSeries),
    TICKMARK_KIND(EMASeries, MakeSeries),
    TICKMARK_KIND(BollingerBandsSeries, MakeSeries),
    TICKMARK_KIND(MACDLineSeries, MakeSeries),
    TICKMARK_KIND(MACDSignalSeries, MakeSeries),
    TICKMARK_KIND(MACDSeries, MakeSeries),
    TICKMARK_KIND(LinearRegressionSeries, MakeSeries),
    TICKMARK_KIND(PolynomialRegressionSeries, MakeSeries),
    TICKMARK_KIND(HistogramSeries, MakeSeries),
    TICKMARK_KIND(CandlestickSeries, MakeSeries),
    TICKMARK_KIND(ScatterSeries, MakeSeries),
    TICKMARK_KIND(HeatmapSeries, MakeSeries),
    TICKMARK_KIND(SampleHistogramSeries, MakeSeries),
    TICKMARK_KIND(BoxPlotSeries, MakeSeries),
    TICKMARK_KIND(BandSeries, MakeSeries),
    TICKMARK_KIND(StackedAreaSeries, MakeSeries),
    TICKMARK_KIND(ErrorBarSeries, MakeSeries),
    TICKMARK_KIND(RSISeries, MakeSeries),
    TICKMARK_KIND(ROCSeries, MakeSeries),
    TICKMARK_KIND(StochasticSeries, MakeSeries),
    TICKMARK_KIND(ATRSeries, MakeSeries),
    TICKMARK_KIND(VWAPSeries, MakeSeries),
    TICKMARK_KIND(OBVSeries, MakeSeries),
};

// The range kinds have no subsets: the codec below allows each of them wherever a range is read.
const Kind<std::shared_ptr<Range>> kRangeKinds[] = {
    TICKMARK_KIND(ContinuousRange, MakeRange),
    TICKMARK_KIND(MarketHoursRange, MakeRange),
    TICKMARK_KIND(LogRange, MakeRange),
    TICKMARK_KIND(CategoryRangeKind, MakeRange),
};
#undef TICKMARK_KIND

// The kinds of which made has a part (series, or values), by name.
template <class Made, std::size_t N, class Has>
std::vector<std::string_view> NamesOf(const Kind<Made> (&kinds)[N], Has has) {
  // The names keep the order of the table. They are views of constants, so the result may outlive
  // the call.
  std::vector<std::string_view> names;
  for (const auto& k : kinds) {
    if (has(k)) names.push_back(k.name);
  }
  return names;
}

// MACDSeries gives values but is not drawn by itself; every other series kind is a chart series.
bool IsChartSeries(const Kind<MadeSeries>& k) {
  // A new kind counts as a chart series unless it is excluded here. One that does not derive from
  // Series would put a null pointer into the chart's list.
  return k.name != kMACDSeries;
}
// Annotations, bands, candles, heatmaps, sample histograms, box plots, stacked areas and error
// bars are drawn but give no values for other series to read.
bool GivesValues(const Kind<MadeSeries>& k) {
  // A new kind counts as giving values unless it is listed here. One that does not derive from
  // ValuesProvider must be added, or reading it inline would yield a null pointer.
  constexpr std::string_view kDrawnOnly[] = {
      kAnnotationSeries, kBollingerBandsSeries,  kCandlestickSeries,
      kHeatmapSeries,    kSampleHistogramSeries, kBoxPlotSeries,
      kBandSeries,       kStackedAreaSeries,     kErrorBarSeries};
  return std::find(std::begin(kDrawnOnly), std::end(kDrawnOnly), k.name) == std::end(kDrawnOnly);
}

// Makes the object a node describes. The names in allowed must come from kinds, since the loop
// looks there for what KindOf returned.
template <class Made, std::size_t N>
Made MakeKind(Reader& reader, const Node& node, const Kind<Made> (&kinds)[N],
              const std::vector<std::string_view>& allowed) {
  const std::string name = reader.KindOf(node, allowed);
  for (const auto& k : kinds) {
    if (k.name == name) return k.make(reader, node);
  }
  throw ReadError(node.Where(), "unknown kind");  // KindOf only returns allowed names
}

template <class Made, std::size_t N>
std::string OneOfKinds(SchemaWriter& writer, const Kind<Made> (&kinds)[N],
                       const std::vector<std::string_view>& allowed) {
  // Asking a kind for its schema also stores its definition in writer, so kinds that are skipped
  // here add nothing to the document.
  std::string list;
  for (const auto& k : kinds) {
    if (std::find(allowed.begin(), allowed.end(), k.name) == allowed.end()) continue;
    // The comma goes in front of each entry but the first, which keeps the list valid JSON
    // whichever kinds are left out.
    list += (list.empty() ? "" : ",") + k.schema(writer);
  }
  return "{\"oneOf\":[" + list + "]}";
}

// Refuses references that lead from a series back to itself (its values would never end).
void CheckNoCycle(const std::vector<SeriesRef>& refs, std::size_t count) {
  // Groups the references by the series that holds them. A reference inside an inline series is
  // filed under the top-level series around it, so a cycle through nested series is found too.
  // Each index must already be resolved and below count.
  std::vector<std::vector<const SeriesRef*>> edges(count);
  for (const auto& r : refs)
    edges[r.owner].push_back(&r);
  // Open marks the series on the path being followed, Done those whose references have all been
  // followed without meeting a cycle.
  enum class Mark { Unseen, Open, Done };
  std::vector<Mark> mark(count, Mark::Unseen);
  // A lambda cannot name itself, so it receives itself as an argument. The stated return type is
  // needed because the body calls the lambda before a type could be deduced.
  const auto visit = [&](auto&& self, std::size_t i) -> void {
    mark[i] = Mark::Open;
    for (const SeriesRef* r : edges[i]) {
      // Meeting an open series closes a circle. If Series[0] reads Series[1] and that reads
      // Series[0], the visit goes from 0 to 1, finds 0 open and blames the reference in Series[1].
      // A series that reads itself is caught at its first step.
      if (mark[r->index] == Mark::Open) {
        throw ReadError(r->path, "the series reads its own values through Series[" +
                                     std::to_string(r->index) + "]");
      }
      // A finished series is skipped, so two series may read the same third one, and each series
      // is visited once.
      if (mark[r->index] == Mark::Unseen) self(self, r->index);
    }
    mark[i] = Mark::Done;
  };
  for (std::size_t i = 0; i < count; ++i) {
    // Starts from each series not yet reached, since the references need not connect them all.
    if (mark[i] == Mark::Unseen) visit(visit, i);
  }
}

}  // namespace

void Codec<std::shared_ptr<Range>>::Read(Reader& reader, const Node& node,
                                         std::shared_ptr<Range>& value) {
  value = MakeKind(reader, node, kRangeKinds, NamesOf(kRangeKinds, [](auto&) { return true; }));
}
std::string Codec<std::shared_ptr<Range>>::Schema(SchemaWriter& writer) {
  return OneOfKinds(writer, kRangeKinds, NamesOf(kRangeKinds, [](auto&) { return true; }));
}

namespace {

// Records a reference to one of the chart's series (a position or a Name) into target.
void ReadSeriesRef(Reader& reader, const Node& node, void* target, bool candles) {
  // The owner is set while the elements of the Series array are read. Without one there is no list
  // in which a position or a name could be looked up.
  if (!reader.seriesOwner) {
    throw ReadError(node.Where(), "only series of a chart's Series can refer to other series");
  }
  // The target has lost its type, and candles is what tells later which pointer type it had. The
  // path is taken now, so that an error found after the whole array is read can still point here.
  SeriesRef ref{
      .target = target, .candles = candles, .owner = *reader.seriesOwner, .path = node.Where()};
  // A string is kept as a name and gets its index once all series exist, so it may refer to a
  // later series. Anything else has to be an integer.
  if (node.value.is_string()) {
    ref.name = std::string(node.value.get_string().value_unsafe());
  } else {
    int index = 0;
    Codec<int>::Read(reader, node, index);
    // Checked before the conversion to an unsigned type, where -1 would become a huge position.
    // Positions that are too large are found later, when the number of series is known.
    if (index < 0) node.Expected("a series position from 0, a series Name, or a series object");
    ref.index = static_cast<std::size_t>(index);
  }
  // Nothing is written to the target yet; it stays as it was until the end of the Series array.
  reader.seriesRefs.push_back(std::move(ref));
}

// Two alternatives of a "oneOf" list, a position or a name. The comma at the end is deliberate:
// both users append a further alternative for the inline object.
constexpr std::string_view kRefSchema = R"({"type":"integer","minimum":0},{"type":"string"},)";

}  // namespace

void Codec<std::shared_ptr<ValuesProvider>>::Read(Reader& reader, const Node& node,
                                                  std::shared_ptr<ValuesProvider>& value) {
  // An object is a series given inline and is made now, from the kinds that give values. It takes
  // no place in the chart's list, so other series cannot refer to it.
  if (node.value.is_object()) {
    value = MakeKind(reader, node, kSeriesKinds, NamesOf(kSeriesKinds, GivesValues)).values;
    return;
  }
  // The address of value is kept until the references are set, so the object that contains it must
  // neither move nor be freed before then.
  ReadSeriesRef(reader, node, &value, false);
}
std::string Codec<std::shared_ptr<ValuesProvider>>::Schema(SchemaWriter& writer) {
  // The inline kinds form a "oneOf" of their own, nested as the third alternative after the
  // position and the name.
  const std::string kinds = OneOfKinds(writer, kSeriesKinds, NamesOf(kSeriesKinds, GivesValues));
  return "{\"oneOf\":[" + std::string(kRefSchema) + kinds + "]}";
}

void Codec<std::shared_ptr<CandlestickSeries>>::Read(Reader& reader, const Node& node,
                                                     std::shared_ptr<CandlestickSeries>& value) {
  if (node.value.is_object()) {
    // KindOf is called for its check against the one allowed name. The object is then made
    // directly, since MakeKind would give a MadeSeries without the exact type needed here.
    const std::string_view kinds[] = {kCandlestickSeries};
    (void)reader.KindOf(node, kinds);
    value = MakeFromFields<CandlestickSeries>(reader, node);
    return;
  }
  // The flag true records that the target is a CandlestickSeries pointer. It must match the type
  // of value, because the target is cast back according to it.
  ReadSeriesRef(reader, node, &value, true);
}
std::string Codec<std::shared_ptr<CandlestickSeries>>::Schema(SchemaWriter& writer) {
  return "{\"oneOf\":[" + std::string(kRefSchema) +
         KindSchema<CandlestickSeries, kCandlestickSeries>(writer) + "]}";
}

void Codec<std::vector<std::shared_ptr<Series>>>::Read(
    Reader& reader, const Node& node, std::vector<std::shared_ptr<Series>>& value) {
  simdjson::dom::array array;
  if (node.value.get(array) != simdjson::SUCCESS) node.Expected("an array of series");
  // Worked out once for all elements. It leaves out MACDSeries, which may still appear inline
  // where values are read.
  const auto allowed = NamesOf(kSeriesKinds, IsChartSeries);
  value.clear();
  // A read that ended in an exception did not reach the clear at the end, and its references would
  // point into objects that are gone.
  reader.seriesRefs.clear();
  std::size_t i = 0;
  for (const auto element : array) {
    // Set before the element is read, because the fields of the series, inline ones included,
    // record their references during that call.
    reader.seriesOwner = i;
    value.push_back(
        MakeKind(reader, reader.Element(node, i, element), kSeriesKinds, allowed).series);
    ++i;
  }
  // From here on a reference elsewhere in the description is refused by ReadSeriesRef.
  reader.seriesOwner.reset();
  // Every reference is checked, cycles included, before any is set: a cycle of shared pointers
  // would never be freed.
  std::vector<std::shared_ptr<Series>> targets;
  // Runs after the whole array is read, so a reference can lead forwards as well as backwards.
  for (auto& r : reader.seriesRefs) {
    if (!r.name.empty()) {
      // The size of the list stands for "not found", as no series has that position.
      std::size_t found = value.size();
      for (std::size_t j = 0; j < value.size(); ++j) {
        if (value[j]->GetName() != r.name) continue;
        // Equal names are an error just when a reference uses them; otherwise two series may share
        // one. The search runs on after a match to notice this.
        if (found != value.size()) {
          throw ReadError(r.path, "more than one series is named \"" + r.name + "\"");
        }
        found = j;
      }
      if (found == value.size()) throw ReadError(r.path, "no series is named \"" + r.name + "\"");
      r.index = found;
    }
    // With three series the positions 0 to 2 are valid and 3 is refused. The check has to come
    // before the list is indexed below.
    if (r.index >= value.size()) {
      throw ReadError(r.path, "there is no Series[" + std::to_string(r.index) + "]");
    }
    // One entry for each reference, in the same order, so that targets[i] belongs to seriesRefs[i]
    // in the last loop.
    targets.push_back(value[r.index]);
    // The same cast is repeated when the pointer is set; testing it here means that it cannot give
    // null there.
    if (r.candles && !std::dynamic_pointer_cast<CandlestickSeries>(value[r.index])) {
      throw ReadError(r.path, "Series[" + std::to_string(r.index) + "] is not a CandlestickSeries");
    }
    // A series that is drawn but gives no values, such as a heatmap, is refused here when it is
    // referred to.
    if (!r.candles && !std::dynamic_pointer_cast<ValuesProvider>(value[r.index])) {
      throw ReadError(r.path, "Series[" + std::to_string(r.index) + "] gives no values to read");
    }
  }
  // Has to wait for the loop above, because it uses every index without checking it.
  CheckNoCycle(reader.seriesRefs, value.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const SeriesRef& r = reader.seriesRefs[i];
    // The target is cast back to exactly the pointer type that was passed to ReadSeriesRef:
    // candles goes with CandlestickSeries, the rest with ValuesProvider. Mixing them up would be
    // undefined behaviour.
    if (r.candles) {
      *static_cast<std::shared_ptr<CandlestickSeries>*>(r.target) =
          std::dynamic_pointer_cast<CandlestickSeries>(targets[i]);
    } else {
      *static_cast<std::shared_ptr<ValuesProvider>*>(r.target) =
          std::dynamic_pointer_cast<ValuesProvider>(targets[i]);
    }
  }
  // The targets are bare addresses inside the series, so they are dropped as soon as they have
  // been used.
  reader.seriesRefs.clear();
}
std::string Codec<std::vector<std::shared_ptr<Series>>>::Schema(SchemaWriter& writer) {
  // Uses the same filter as Read, so the schema and the reader accept the same kinds in the array.
  return "{\"type\":\"array\",\"items\":" +
         OneOfKinds(writer, kSeriesKinds, NamesOf(kSeriesKinds, IsChartSeries)) + "}";
}

}  // namespace tickmark::cli
