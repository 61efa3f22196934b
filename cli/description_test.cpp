/*
 * Checks descriptions from JSON text to rendered SVG. The fixture writes small CSV files to a
 * temporary data folder, and its helpers read a description against that folder or return the
 * message of the ReadError it gives. Some tests look into the chart record that comes out, while
 * others render it and compare the whole SVG with that of a record written in C++. Error tests
 * mostly compare the start of a message, so the place named first is what counts. The test of
 * ReadDescriptionText stands apart and feeds it through a socket.
 */
#include "description.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "read_error.hpp"
#include "tickmark/axis/category_range.hpp"
#include "tickmark/axis/market_hours_range.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/core/log_range.hpp"
#include "tickmark/series/band_series.hpp"
#include "tickmark/series/box_plot_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/error_bar_series.hpp"
#include "tickmark/series/heatmap_series.hpp"
#include "tickmark/series/rsi_series.hpp"
#include "tickmark/series/sample_histogram_series.hpp"
#include "tickmark/series/scatter_series.hpp"
#include "tickmark/series/stacked_area_series.hpp"
#include "tickmark/series/stochastic_series.hpp"
#include "tickmark/series/volume_indicator_series.hpp"
#include "tickmark/testing/system_fonts_test_util.hpp"

namespace tickmark::cli {
namespace {

// A data directory with a few CSV files.
class DescriptionTest : public ::testing::Test {
 protected:
  // Each file carries one feature that the tests rely on, and several expected messages name exact
  // lines and columns. Changing a file here therefore shifts positions such as "bad.csv:3:2"
  // further down.
  void SetUp() override {
    // The seed, the test's name and the process id together keep the folders of parallel or
    // repeated runs apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("tickmark-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "sub");
    // The empty line between the second and third data rows is deliberate: it must give no row, so
    // each column has three values.
    Write("d.csv", "x,y,when\n0,1,2024-01-02\n1,3,2024-01-03\n\n2,2,2024-01-04\n");
    Write("bad.csv", "x,y\n0,1\n1,zz\n");
    Write("short.csv", "x,y\n0,1\n1\n");
    Write("quoted.csv", "label;value\n\"multi\nline\";1\n\"b\";x\n");
    Write("sub/e.csv", "4\n5\n");
    // Starts with a UTF-8 byte order mark and ends its lines with CR LF; neither may end up in a
    // column name or a value.
    Write("bom.csv", "\xEF\xBB\xBFx,y\r\n7,8\r\n");
    // Holds a quoted label with a line break and one with doubled quotes, which stand for single
    // quotes in the text.
    Write("bars.csv", "label;value\n\"North\nAmerica\";42.5\n\"Say \"\"hi\"\"\";7\n");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Each entry of sets has the form "path=value" and is added before reading, because overrides
  // are applied while the record is being filled.
  Description Read(const std::string& json, std::vector<std::string> sets = {}) {
    ReaderOptions options{.dataDir = dir_};
    for (const auto& s : sets)
      options.overrides.Add(s);
    return ReadDescription(json, std::move(options));
  }
  // The message of the ReadError the description gives, or "" when it reads.
  std::string ErrorOf(const std::string& json, std::vector<std::string> sets = {}) {
    // Only ReadError is caught. Any other exception leaves the helper and fails the test, so a
    // wrong error type cannot pass for an empty message.
    try {
      (void)Read(json, std::move(sets));
    } catch (const ReadError& e) {
      return e.what();
    }
    return "";
  }
  // A wrong chart type, an empty series list or a series of another type each throw here, so a bad
  // description fails the test instead of reading a stray object. The reference points into d,
  // which must outlive it.
  static const ContinuousSeries& FirstSeries(const Description& d) {
    return dynamic_cast<const ContinuousSeries&>(
        *std::get<std::unique_ptr<Chart>>(d.chart())->Series.at(0));
  }

  std::filesystem::path dir_;
};

// A minimal line chart of three points for the override tests. It has no title, size or axis, so
// overrides of those must add fields that the text lacks.
constexpr const char* kLine =
    R"({"Series": [{"Kind": "ContinuousSeries", "XValues": [0, 1, 2], "YValues": [1, 3, 2]}]})";

TEST_F(DescriptionTest, FontsNameFilesInFallbackOrder) {
  // The test needs the Hebrew font installed on the machine; an empty result means it could not be
  // read.
  const auto hebrew = testing_util::ReadFileBytes(testing_util::kNotoHebrew);
  ASSERT_FALSE(hebrew.empty()) << "run scripts/install-deps";
  std::ofstream(dir_ / "hebrew.ttf", std::ios::binary)
      .write(reinterpret_cast<const char*>(hebrew.data()),
             static_cast<std::streamsize>(hebrew.size()));
  Write("broken.ttf", "not a font");
  // Both names lead to the same file, the second by way of "sub/..". Font names may hold a ".."
  // part, unlike the CSV names tested further down.
  const Description d = Read(R"({"Font": ["hebrew.ttf", "sub/../hebrew.ttf"], "Title": "x"})");
  const auto& font = std::get<std::unique_ptr<Chart>>(d.chart())->Font;
  ASSERT_TRUE(font);
  ASSERT_EQ(font->FallbackChain().size(), 2u);
  EXPECT_EQ(font->FamilyName(), "Noto Sans Hebrew");
  // The two entries must be equal although their names are spelled differently, so the file is
  // recognised by more than the text of its name.
  EXPECT_EQ(font->FallbackChain()[0], font->FallbackChain()[1]);  // one file, parsed once

  struct Case {
    std::string json;
    std::string error;  // the message starts with this
  };
  // Sixteen names are one more than the longest list allowed. The message must be about the list
  // as a whole, hence the path "Font" without an index.
  std::string many = "[";
  for (int i = 0; i < 16; ++i)
    many += std::string(i ? "," : "") + "\"hebrew.ttf\"";
  many += "]";
  // For the broken font only the path is compared, since the rest of that message comes from
  // parsing the font.
  const Case cases[] = {
      {R"({"Font": []})", "Font: expected a font file or a list of 1 to 15 font files"},
      {R"({"Font": )" + many + "}", "Font: expected a font file or a list of 1 to 15 font files"},
      {R"({"Font": ["hebrew.ttf", 3]})", "Font[1]: expected a string"},
      {R"({"Font": ["hebrew.ttf", "broken.ttf"]})", "Font[1]: "},
      {R"({"Font": ["hebrew.ttf", "missing.ttf"]})", "Font[1]: no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_THAT(ErrorOf(c.json), ::testing::StartsWith(c.error));
  }
}

TEST(ReadDescriptionText, RefusesALongInputThatCannotBeJson) {
  // Exactly the 64 KiB up to which input is not judged, so anything placed after it is examined.
  const std::string kb64(1 << 16, ' ');
  struct Case {
    std::string input;
    std::string error;  // empty: the input comes back whole
  };
  const Case cases[] = {
      {"{}", ""},
      {"[1]", ""},  // short: the JSON reader says what it is
      {kb64 + "\n\t {\"Title\": \"x\"}", ""},
      {std::string(1 << 16, 'x'), ""},
      // Read no further than 64 KiB (a megabyte, well under the limit, is not read to its end).
      {std::string(1 << 20, 'x'),
       "the input is not a description: a JSON object starts with \"{\", this with "
       "\"xxxxxxxx\""},
      {kb64 + std::string(1 << 20, '\0'),
       "the input is not a description: a JSON object starts with \"{\", this with "
       "\"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\""},
      {"{" + std::string(1 << 20, '\0'),
       "the input:1:2: not valid JSON: \"\\x00\" is a control byte, which JSON text holds only "
       "escaped"},
      {"{\"Title\":\n \"" + std::string(1 << 16, 'a') + "\x1b[0m\"}",
       "the input:2:65539: not valid JSON: \"\\x1b\" is a control byte, which JSON text holds "
       "only escaped"},
      {"{" + std::string(1 << 20, ' '), "the input is larger than the limit of 1000000 bytes"},
  };
  for (const Case& c : cases) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    std::string text, error;
    {
      // A socket, so that the writer of a refused input gets EPIPE rather than a signal.
      const std::jthread writer([&] {
        // send may take only part of the data, so the loop goes on from where it stopped. It ends
        // early once the reading side has been closed, as happens when the input is refused.
        for (std::size_t at = 0; at < c.input.size();) {
          const ssize_t n = ::send(fds[1], c.input.data() + at, c.input.size() - at, MSG_NOSIGNAL);
          if (n <= 0) break;
          at += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
      });
      try {
        // Text() is a view into a temporary that dies at the end of this statement. Assigning it
        // to a string copies the bytes in time. The reading end is closed before the block ends
        // because the writer is joined there: still blocked in send on a full socket, it would
        // never finish.
        text = ReadDescriptionText(fds[0], 1'000'000, "the input").Text();
      } catch (const DataFileError& e) {
        error = e.what();
      }
      ::close(fds[0]);
    }
    EXPECT_EQ(error, c.error) << c.input.substr(0, 8);
    // A refused input must leave the text empty, as the exception comes before the assignment.
    EXPECT_EQ(text, c.error.empty() ? c.input : "");
  }
}

TEST_F(DescriptionTest, ErrorsNameTheirPlace) {
  struct Case {
    std::string json;
    std::string error;  // the message starts with this
  };
  // The cases run from faults of JSON syntax through wrong names and types to references between
  // series and, last, files and CSV values. Syntax faults are placed by line and column, faults in
  // the structure by JSON path. Faults in a CSV cell carry the file's own position first:
  // "bad.csv:3:2" is the second field on the third line, counting the header line as the first.
  const Case cases[] = {
      {"{", "the description:1:2: not valid JSON: The JSON document has an improper structure"},
      {"{\n  \"Title\": \"x\"\n  \"Width\": 10\n}", "the description:3:3: not valid JSON"},
      {"[1]", "the top level: expected an object, got an array"},
      {R"({"Kind": "Radar"})", "Kind: unknown kind \"Radar\"; expected one of \"Chart\""},
      {R"({"Titel": "x"})", "the top level: unknown field \"Titel\" (did you mean \"Title\"?)"},
      {R"({"Width": "wide"})", "Width: expected an integer, got a string"},
      // A second copy would replace series that the first one's CSV columns are bound to.
      {R"({"Title": "a", "Series": [], "Width": 5, "Series": [], "Title": "b"})",
       "Series: given more than once"},
      {R"({"XAxis": {"Style": {}, "Style": {}}})", "XAxis.Style: given more than once"},
      {R"({"Width": 1.5})", "Width: expected an integer from -2147483648 to 2147483647"},
      {R"({"Width": 4294967296})", "Width: expected an integer from"},
      {R"({"Series": [{"XValues": []}]})", "Series[0]: needs a \"Kind\""},
      {R"({"Series": [{"Kind": "MACDSeries"}]})", "Series[0].Kind: unknown kind \"MACDSeries\""},
      {R"({"Series": [{"Kind": "ContinuousSeries", "YValues": [1, "2"]}]})",
       "Series[0].YValues[1]: expected a number, got a string"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "Style": {"StrokeColor": "#12"}}]})",
       "Series[0].Style.StrokeColor: expected a colour"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "Style": {"FillColor": [1, 2, 300]}}]})",
       "Series[0].Style.FillColor[2]: expected an integer from 0 to 255"},
      {R"({"Series": [{"Kind": "TimeSeries", "XValues": ["2024-13-01T00:00:00Z"]}]})",
       "Series[0].XValues[0]: cannot read \"2024-13-01T00:00:00Z\" as a time (RFC 3339)"},
      {R"({"Series": [{"Kind": "SMASeries", "InnerSeries": 3}]})",
       "Series[0].InnerSeries: there is no Series[3]"},
      {R"({"Series": [{"Kind": "SMASeries", "InnerSeries": "Close"}]})",
       "Series[0].InnerSeries: no series is named \"Close\""},
      {R"({"Series": [{"Kind": "SMASeries", "InnerSeries": 1}, {"Kind": "EMASeries", "InnerSeries": 0}]})",
       "Series[1].InnerSeries: the series reads its own values through Series[0]"},
      {R"({"Series": [{"Kind": "AnnotationSeries"}, {"Kind": "SMASeries", "InnerSeries": 0}]})",
       "Series[1].InnerSeries: Series[0] gives no values to read"},
      {R"({"Series": [{"Kind": "TimeSeries"}, {"Kind": "StochasticSeries", "Candles": 0}]})",
       "Series[1].Candles: Series[0] is not a CandlestickSeries"},
      {R"({"Series": [{"Kind": "ATRSeries", "Candles": {"Kind": "TimeSeries"}}]})",
       "Series[0].Candles.Kind: unknown kind \"TimeSeries\""},
      {R"({"Series": [{"Kind": "StochasticSeries", "Line": "J"}]})",
       "Series[0].Line: expected one of \"K\", \"D\""},
      {R"({"XAxis": {"Range": {"Kind": "PolarRange"}}})", "XAxis.Range.Kind: unknown kind"},
      {R"({"YAxis": {"ValueFormatter": {"Kind": "FloatValueFormatter", "Format": "%d"}}})",
       "YAxis.ValueFormatter.Format: invalid float format \"%d\""},
      {R"({"YAxis": {"ValueFormatter": {"Kind": "TimeValueFormatter", "Divisor": 1000}}})",
       "YAxis.ValueFormatter: unknown field \"Divisor\"; the fields here are Kind, Format"},
      {R"({"Preset": "Fancy"})", "Preset: expected one of \"Default\", \"Publication\""},
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"File": "none.csv", "Column": 1}}]})",
       "Series[0].XValues.File: no file"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"File": "../d.csv", "Column": 1}}]})",
       "Series[0].XValues.File: \"../d.csv\" is not a path inside the data directory"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"File": "/etc/passwd", "Column": 1}}]})",
       "Series[0].XValues.File: \"/etc/passwd\" is not a path inside the data directory"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"File": "d.csv", "Column": "z"}}]})",
       "Series[0].XValues: d.csv has no column \"z\" (its columns: x, y, when)"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "YValues": {"File": "bad.csv", "Column": "y"}}]})",
       "bad.csv:3:2: cannot read \"zz\" as a number (Series[0].YValues)"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "YValues": {"File": "short.csv", "Column": 2}}]})",
       "short.csv:3:2: the line has 1 fields; column 2 is missing"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "YValues": {"File": "quoted.csv", "Column": "value", "Delimiter": ";"}}]})",
       "quoted.csv:4:2: cannot read \"x\" as a number"},
      {R"({"Series": [{"Kind": "TimeSeries", "XValues": {"File": "d.csv", "Column": "when", "TimeLayout": "%d.%m.%Y"}}]})",
       "d.csv:2:3: cannot read \"2024-01-02\" as a time of layout \"%d.%m.%Y\""},
      {R"({"Series": [{"Kind": "TimeSeries", "XValues": {"File": "d.csv", "Column": 3, "TimeZone": "../../etc/passwd"}}]})",
       "Series[0].XValues: unknown time zone \"../../etc/passwd\""},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.json);
    // On a mismatch the whole message is printed along with the description, since the comparison
    // itself sees only the expected length.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.json << "\n gave: " << error;
  }
}

TEST_F(DescriptionTest, RenderErrorsNameTheCsvPlaceOfTheirValue) {
  Write("nan.csv", "x,y\n0,1\n1,nan\n2,2\n");
  const std::string csvLine =
      R"({"Kind": "ContinuousSeries", "XValues": {"File": "nan.csv", "Column": "x"},
          "YValues": {"File": "nan.csv", "Column": "y"}})";
  struct Case {
    std::string json;
    std::string explained;
  };
  // The first case finds its value in the CSV and the second has no CSV, so it falls back to the
  // series' path and name, the escape byte in the name written out as "\x1b". In the third the
  // chart's own text counts panels from 1 while the JSON path counts from 0: "panel 2" and
  // "Panels[1]" are the same panel.
  const Case cases[] = {
      {R"({"Series": [)" + csvLine + "]}", "nan.csv:3:2: nan y-range delta (Series[0].YValues)"},
      {R"({"Series": [{"Kind": "ContinuousSeries", "Name": "A\u001b", "XValues": [],
                       "YValues": []}]})",
       "infinite x-range delta (Series[0] \"A\\x1b\": continuous series must have xvalues "
       "set)"},
      {R"({"Kind": "StackedChart", "Panels": [{"Chart": {"Series": [{"Kind": "ContinuousSeries",
          "XValues": [0, 1, 2], "YValues": [1, 2, 3]}]}}, {"Chart": {"Series": [)" +
           csvLine + "]}}]}",
       "nan.csv:3:2: panel 2: nan y-range delta (Panels[1].Chart.Series[0].YValues)"},
  };
  for (const Case& c : cases) {
    // Reading happens outside the try block, so a failure here is not mistaken for the error of
    // Render under test.
    const Description d = Read(c.json);
    std::ostringstream out;
    try {
      d.Render(SVG, out);
      ADD_FAILURE() << "rendered " << c.json;
    } catch (const Error& e) {
      EXPECT_EQ(d.Explain(e), c.explained) << c.json;
    }
  }
}

TEST_F(DescriptionTest, IndicatorsReadCandlesWithVolumeFromCsv) {
  // Three days whose closes go 10.5, 11.5, 11: one rise and one fall, enough to give the volume
  // indicator both signs.
  Write("ohlcv.csv",
        "date,open,high,low,close,volume\n2024-01-02,10,11,9,10.5,100\n"
        "2024-01-03,10.5,12,10,11.5,300\n2024-01-04,11.5,11.5,10.5,11,200\n");
  const std::string candles =
      R"({"Kind": "CandlestickSeries", "Name": "ACME", "CandleValues": {"File": "ohlcv.csv",
          "Timestamp": "date", "Open": "open", "High": "high", "Low": "low", "Close": "close",
          "Volume": "volume", "TimeLayout": "%Y-%m-%d", "TimeZone": "America/New_York"}})";
  // Covers three ways to name a source: by the name "ACME", by the index 0 and, for the RSI
  // series, as a whole series written in place.
  const Description d = Read(R"({"Series": [)" + candles + R"(,
      {"Kind": "OBVSeries", "Candles": "ACME"},
      {"Kind": "StochasticSeries", "Candles": 0, "KPeriod": 2, "Line": "D", "DPeriod": 1,
       "Levels": [20, 80]},
      {"Kind": "RSISeries", "Period": 1, "InnerSeries": {"Kind": "TimeSeries",
       "XValues": ["2024-01-02T17:00:00Z", "2024-01-03T17:00:00Z"], "YValues": [1, 2]}}]})");
  const Chart& chart = *std::get<std::unique_ptr<Chart>>(d.chart());
  const auto& source = dynamic_cast<const CandlestickSeries&>(*chart.Series[0]);
  ASSERT_EQ(source.CandleValues.size(), 3u);
  EXPECT_EQ(source.CandleValues[1].Volume, 300);
  const auto& obv = dynamic_cast<const OBVSeries&>(*chart.Series[1]);
  // Comparing addresses shows that the indicator reads the very candlestick series of the chart
  // and not a copy of it.
  EXPECT_EQ(obv.Candles.get(), &source);
  // The volume of 300 is added for the close rising from 10.5 to 11.5, and 200 is taken off for
  // its fall to 11.
  EXPECT_EQ(obv.GetLastValues().second, 100);  // 0, +300, -200
  const auto& d2 = dynamic_cast<const StochasticSeries&>(*chart.Series[2]);
  EXPECT_EQ(d2.Line, StochasticLine::D);
  EXPECT_EQ(d2.Levels, (std::vector<double>{20, 80}));
  // With KPeriod 2 the first of the three candles has no full window, which leaves two values; a
  // DPeriod of 1 takes no more away.
  EXPECT_EQ(d2.Len(), 2);
  // The inner values only rise, from 1 to 2. With gains and no losses the index stands at its top,
  // 100.
  EXPECT_EQ(dynamic_cast<const RSISeries&>(*chart.Series[3]).GetLastValues().second, 100);
  std::ostringstream out;
  d.Render(SVG, out);
  EXPECT_NE(out.str().find("<svg"), std::string::npos);

  // Without the volume column, the volume indicators say which candle lacks it.
  Write("ohlc.csv", "date,open,high,low,close\n2024-01-02,10,11,9,10.5\n");
  // "Volume" is left out of the mapping, which reading accepts: a candlestick chart alone does not
  // need it. Only the indicator that does need it complains, and not before Render. The zone is
  // left out too, and the message shows the time at offset +00:00.
  const Description e = Read(R"({"Series": [{"Kind": "CandlestickSeries", "CandleValues":
      {"File": "ohlc.csv", "Timestamp": "date", "Open": "open", "High": "high", "Low": "low",
       "Close": "close", "TimeLayout": "%Y-%m-%d"}}, {"Kind": "VWAPSeries", "Name": "VWAP", "Candles": 0}]})");
  try {
    e.Render(SVG, out);
    ADD_FAILURE() << "rendered without volumes";
  } catch (const Error& err) {
    EXPECT_STREQ(err.what(),
                 "vwap series \"VWAP\": candle 0 (2024-01-02T00:00:00+00:00) has no volume");
  }
}

TEST_F(DescriptionTest, ReadsCsvColumnsByNameAndPosition) {
  // The two columns spell the same file differently, "d.csv" and "./d.csv". A column given as a
  // number counts from 1, so 2 is "y".
  const Description d = Read(R"({"Series": [{"Kind": "ContinuousSeries",
      "XValues": {"File": "d.csv", "Column": "x"}, "YValues": {"File": "./d.csv", "Column": 2}}]})");
  EXPECT_EQ(FirstSeries(d).XValues, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(FirstSeries(d).YValues, (std::vector<double>{1, 3, 2}));
  // Without a header line, in a subfolder.
  const Description e = Read(R"({"Series": [{"Kind": "ContinuousSeries",
      "YValues": {"File": "sub/e.csv", "Column": 1, "Header": false}}]})");
  EXPECT_EQ(FirstSeries(e).YValues, (std::vector<double>{4, 5}));
  // A byte order mark does not hide the first column's name.
  const Description f = Read(R"({"Series": [{"Kind": "ContinuousSeries",
      "XValues": {"File": "bom.csv", "Column": "x"}}]})");
  EXPECT_EQ(FirstSeries(f).XValues, (std::vector<double>{7}));
}

TEST_F(DescriptionTest, TimesAreReadInTheirZone) {
  // The expected number is nanoseconds since the Unix epoch: 1704171600 seconds times 1e9. Read as
  // UTC, the same text would give a value five hours smaller.
  const Description d = Read(R"({"Series": [{"Kind": "ContinuousSeries",
      "XValues": {"File": "d.csv", "Column": "when", "TimeLayout": "%Y-%m-%d",
                  "TimeZone": "America/New_York"}, "YValues": [1, 2, 3]}]})");
  // 2024-01-02 00:00 in New York is 05:00 UTC.
  EXPECT_EQ(FirstSeries(d).XValues.front(), 1704171600e9);
}

TEST_F(DescriptionTest, OverridesReplaceAndAddFields) {
  // Values that parse as JSON, such as the list and the numbers, are used as such, while "Prices,
  // 2024" is taken as plain text. An array element can be addressed as "Series[0]" or "Series.0",
  // and "XAxis" is created although the text has none.
  const Description d =
      Read(kLine, {"Title=Prices, 2024", "Width=800", "Series[0].YValues=[4, 5, 6]",
                   "XAxis.Name=Day", "Series.0.Style.StrokeWidth=3"});
  const Chart& chart = *std::get<std::unique_ptr<Chart>>(d.chart());
  EXPECT_EQ(chart.Title, "Prices, 2024");
  EXPECT_EQ(chart.Width, 800);
  // A number with a zero fraction counts as an integer, whereas the 1.5 of the error cases is
  // refused.
  EXPECT_EQ(std::get<std::unique_ptr<Chart>>(Read(kLine, {"Width=640.0"}).chart())->Width, 640);
  EXPECT_EQ(chart.XAxis.Name, "Day");
  EXPECT_EQ(FirstSeries(d).YValues, (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(FirstSeries(d).Style.StrokeWidth, 3);
  // A number given for a text field is its text.
  EXPECT_EQ(std::get<std::unique_ptr<Chart>>(Read(kLine, {"Title=2024"}).chart())->Title, "2024");
  // Overrides can add a missing field but not a missing array element: there is just one series,
  // so Series[1] matches nothing and is reported as unused.
  EXPECT_EQ(ErrorOf(kLine, {"Series[1].Name=x"}),
            "--set Series[1].Name=x: the description has nothing at Series[1].Name to set");
  // The comparison stops after 32 characters, just past "(did", which leaves the suggested name
  // out of the test.
  EXPECT_EQ(ErrorOf(kLine, {"XAxis.Nmae=x"}).substr(0, 32), "XAxis: unknown field \"Nmae\" (did");
  EXPECT_EQ(ErrorOf(kLine, {"Width=wide"}), "Width: expected an integer, got a string");
}

TEST_F(DescriptionTest, MarketCalendarsByName) {
  const Description d = Read(R"({"XAxis": {"Range": {"Kind": "MarketHoursRange",
      "HolidayProvider": "NYSECalendar::IsHoliday", "EarlyCloseProvider": "NYSECalendar::EarlyClose"}},
      "Series": [{"Kind": "TimeSeries", "XValues": ["2024-01-02T15:00:00Z"], "YValues": [1]}]})");
  const auto& range = dynamic_cast<const MarketHoursRange&>(
      *std::get<std::unique_ptr<Chart>>(d.chart())->XAxis.Range);
  // 2022-06-20 is a holiday (Juneteenth) only by the rules; the fixed table ends in 2018.
  const Time juneteenth = Time::Date(2022, 6, 20, 12, 0, 0, 0, absl::UTCTimeZone());
  // Noon UTC is morning in New York on the same date, so the day does not depend on the zone in
  // which the provider looks at it.
  EXPECT_TRUE(range.HolidayProvider(juneteenth));
  EXPECT_TRUE(range.EarlyCloseProvider(Time::Date(2024, 7, 3, 12, 0, 0, 0, absl::UTCTimeZone())));
  // Cut at 34 characters, so the test holds the path and the kind of message but not the list of
  // accepted names.
  EXPECT_EQ(ErrorOf(R"({"XAxis": {"Range": {"Kind": "MarketHoursRange", "HolidayProvider": "x"}}})")
                .substr(0, 34),
            "XAxis.Range.HolidayProvider: expec");
  // Tokyo's calendar by name.
  const Description t = Read(R"({"XAxis": {"Range": {"Kind": "MarketHoursRange",
      "MarketOpen": {"Time": "09:00", "TimeLayout": "%H:%M", "TimeZone": "Asia/Tokyo"},
      "MarketClose": {"Time": "15:30", "TimeLayout": "%H:%M", "TimeZone": "Asia/Tokyo"},
      "HolidayProvider": "TSECalendar::IsHoliday", "EarlyCloseProvider": "TSECalendar::EarlyClose"}},
      "Series": [{"Kind": "TimeSeries", "XValues": ["2024-01-09T01:00:00Z"], "YValues": [1]}]})");
  // The times checked below are 03:00 UTC, which is noon in Tokyo on the same date.
  const auto& tokyo = dynamic_cast<const MarketHoursRange&>(
      *std::get<std::unique_ptr<Chart>>(t.chart())->XAxis.Range);
  // 2024-01-08, Coming of Age Day, in Tokyo.
  EXPECT_TRUE(tokyo.HolidayProvider(Time::Date(2024, 1, 8, 3, 0, 0, 0, absl::UTCTimeZone())));
  // This Tuesday is the day after the holiday, and the Tokyo calendar still gives an early close
  // for it, though the description sets MarketClose to 15:30.
  EXPECT_TRUE(tokyo.EarlyCloseProvider(Time::Date(2024, 1, 9, 3, 0, 0, 0, absl::UTCTimeZone())));
}

TEST_F(DescriptionTest, ScatterHeatmapCategoriesAndColorBars) {
  // The data fits the category axes: the heat map has one row of two cells for the labels "r" and
  // "a", "b", and the points at 0.5 and 1.5 lie halfway along each category.
  const Description d = Read(R"({"XAxis": {"Range": {"Kind": "CategoryRange",
      "Labels": ["a", "b"]}}, "YAxis": {"Range": {"Kind": "CategoryRange", "Labels": ["r"],
      "Descending": true}},
      "Series": [{"Kind": "ScatterSeries", "XValues": [0.5, 1.5], "YValues": [0.5, 0.5],
        "Marker": "Star", "MarkerSize": 9, "SizeValues": [1, 2], "SizeScale": {"MaxSize": 30},
        "ColorValues": [1, 10], "ColorScale": {"Map": "magma_r", "Norm": {"Kind": "Log"},
        "NaNColor": "#ff0000"}, "Hollow": true, "Opacity": 0.5},
       {"Kind": "HeatmapSeries", "Values": [[1, 2]], "ShowValues": true,
        "ColorScale": {"Map": ["#000000", "#ffffff"], "Norm": {"Kind": "TwoSlope", "Center": 1.5}}}],
      "Elements": [{"Kind": "ColorBar", "Name": "v", "Placement": "Below", "Thickness": 9},
                   {"Kind": "Legend"}]})");
  const Chart& chart = *std::get<std::unique_ptr<Chart>>(d.chart());
  const auto& x = dynamic_cast<const CategoryRange&>(*chart.XAxis.Range);
  // Most checks below read the record and not the picture, so a field that is lost while reading
  // is named directly.
  EXPECT_EQ(x.Labels(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(chart.YAxis.Range->IsDescending());
  const auto& scatter = dynamic_cast<const ScatterSeries&>(*chart.Series.at(0));
  EXPECT_EQ(scatter.Marker, MarkerShape::Star);
  EXPECT_EQ(scatter.SizeScale.MaxSize, 30);
  // The suffix "_r" asks for the named map in reverse order, so it must equal Magma().Reversed().
  EXPECT_EQ(scatter.ColorScale.Map, Magma().Reversed());
  EXPECT_EQ(scatter.ColorScale.Norm.Kind, NormKind::Log);
  EXPECT_EQ(scatter.ColorScale.NaNColor.R, 255);
  EXPECT_TRUE(scatter.Hollow);
  const auto& heat = dynamic_cast<const HeatmapSeries&>(*chart.Series.at(1));
  // A map given as an array of colours keeps just those entries, here two, in contrast to the
  // named map above.
  EXPECT_EQ(heat.ColorScale.Map.Size(), 2u);
  EXPECT_EQ(heat.ColorScale.Norm.Center, 1.5);
  EXPECT_TRUE(heat.ShowValues);
  EXPECT_EQ(chart.Elements.size(), 2u);
  std::ostringstream out;
  chart.Render(SVG, out);
  // The colour bar's name has to appear as the complete text of an SVG element, which shows that
  // the element read was also drawn.
  EXPECT_NE(out.str().find(">v<"), std::string::npos);

  // The whole message is compared because it has to list examples of map names as well as the
  // array form.
  EXPECT_EQ(ErrorOf(R"({"Series": [{"Kind": "ScatterSeries", "ColorScale": {"Map": "jet"}}]})"),
            "Series[0].ColorScale.Map: expected a color map name (viridis, cividis, magma, ...) "
            "or an array of colors, got a string");
  EXPECT_EQ(ErrorOf(R"({"Series": [{"Kind": "ScatterSeries", "Marker": "Heart"}]})").substr(0, 36),
            "Series[0].Marker: expected one of \"C");
}

TEST_F(DescriptionTest, TickOptionsAndLogRanges) {
  const Description d = Read(R"({"XAxis": {"TickOptions": {"Round": true, "Calendar": true,
      "LabelZone": "UTC", "Thousands": "Short"}}, "YAxis": {"Range": {"Kind": "LogRange"}},
      "Series": [{"Kind": "ContinuousSeries", "XValues": [1, 2], "YValues": [1, 1000]}]})");
  const Chart& chart = *std::get<std::unique_ptr<Chart>>(d.chart());
  EXPECT_TRUE(chart.XAxis.TickOptions.Round);
  EXPECT_TRUE(chart.XAxis.TickOptions.Calendar);
  EXPECT_EQ(chart.XAxis.TickOptions.LabelZone, "UTC");
  EXPECT_EQ(chart.XAxis.TickOptions.Thousands, ThousandsStyle::Short);
  // A cast of the pointer gives null for any other range type, so the test fails cleanly here,
  // where the reference form would throw.
  EXPECT_NE(dynamic_cast<const LogRange*>(chart.YAxis.Range.get()), nullptr);
  EXPECT_EQ(ErrorOf(R"({"YAxis": {"TickOptions": {"Thousands": "Long"}}})"),
            "YAxis.TickOptions.Thousands: expected one of \"Grouped\", \"Short\", got a string");
}

TEST_F(DescriptionTest, BarsFromCsvKeepQuotedLabels) {
  // The label column is chosen by name and the value column by position; one mapping may mix the
  // two.
  const Description d = Read(R"({"Kind": "BarChart",
      "Bars": {"File": "bars.csv", "Delimiter": ";", "Label": "label", "Value": 2}})");
  const BarChart& chart = *std::get<std::unique_ptr<BarChart>>(d.chart());
  ASSERT_EQ(chart.Bars.size(), 2u);
  EXPECT_EQ(chart.Bars[0].Label, "North\nAmerica");
  EXPECT_EQ(chart.Bars[0].Value, 42.5);
  EXPECT_EQ(chart.Bars[1].Label, "Say \"hi\"");
}

TEST_F(DescriptionTest, ChartErrorsComeFromTheLibrary) {
  // A pie whose values are all zero is a well-formed description and must be read without error.
  // Only the chart can tell that there is nothing to draw.
  const Description d = Read(R"({"Kind": "PieChart", "Values": [{"Value": 0}]})");
  std::ostringstream out;
  // The inner handler checks the text and throws the error on, so that EXPECT_THROW can check its
  // type too and fail if nothing was thrown.
  EXPECT_THROW(
      {
        try {
          d.Render(PNG, out);
        } catch (const Error& e) {
          EXPECT_STREQ(e.what(), "pie chart must contain at least (1) non-zero value");
          throw;
        }
      },
      Error);
}

// Renders a record built in C++ to the text that the JSON cases are compared with. As a template
// it serves line, bar and stacked charts alike.
template <class C>
std::string SvgOf(const C& chart) {
  std::ostringstream out;
  chart.Render(SVG, out);
  return out.str();
}

// The same two series and size as the JSON fragment in the test of scales and legends. The two
// have to be changed together, or the pictures will differ.
Chart TwoSeries() {
  return Chart{
      .Width = 320,
      .Height = 200,
      .Series = {
          Make<ContinuousSeries>({.Name = "a", .XValues = {0, 1, 2}, .YValues = {1, 3, 2}}),
          Make<ContinuousSeries>({.Name = "b", .XValues = {0, 1, 2}, .YValues = {2, 1, 3}})}};
}

TEST_F(DescriptionTest, SampleSummariesStacksAndErrorBarsDrawAsTheirRecords) {
  const auto line = [](std::vector<std::shared_ptr<Series>> series) {
    return Chart{.Width = 320, .Height = 200, .Series = std::move(series)};
  };
  // One stack shared by both expected series, while the JSON writes it out twice. Equal pictures
  // show that drawing depends on the stack's contents and not on sharing. As percentages, the
  // first point's layers of 1 and 2 take a third and two thirds.
  const auto stack = std::make_shared<AreaStack>(
      AreaStack{.XValues = {0, 1, 2}, .Layers = {{1, 2, 1}, {2, 0, 1}}, .Percent = true});
  struct Case {
    std::string json;
    std::string expected;
  };
  const std::string size = R"("Width": 320, "Height": 200, )";
  // Each JSON description stands beside the C++ record it must equal. The box plot includes a
  // category without samples, and the error bars state "NoCaps": false, which the record leaves at
  // its default, so writing out a default must change nothing.
  const Case cases[] = {
      {"{" + size + R"("Series": [{"Kind": "SampleHistogramSeries", "Samples": [1, 2, 2, 3, 7],
          "Bins": {"Count": 3}, "Density": true, "Cumulative": true}]})",
       SvgOf(line({Make<SampleHistogramSeries>({.Samples = {1, 2, 2, 3, 7},
                                                .Bins = {.Count = 3},
                                                .Density = true,
                                                .Cumulative = true})}))},
      {"{" + size + R"("Series": [{"Kind": "BoxPlotSeries", "Categories": [
          {"Label": "a", "Samples": [1, 2, 3, 9]}, {"Label": "b", "Samples": []}],
          "Whiskers": {"Reach": 2}, "Horizontal": true, "Notches": true, "Means": true,
          "BoxWidth": 0.6}]})",
       SvgOf(line({Make<BoxPlotSeries>(
           {.Categories = {{.Label = "a", .Samples = {1, 2, 3, 9}}, {.Label = "b"}},
            .Whiskers = {.Reach = 2},
            .Horizontal = true,
            .Notches = true,
            .Means = true,
            .BoxWidth = 0.6})}))},
      {"{" + size + R"("Series": [{"Kind": "StackedAreaSeries", "Name": "low", "Layer": 0,
          "Stack": {"XValues": [0, 1, 2], "Layers": [[1, 2, 1], [2, 0, 1]], "Percent": true}},
          {"Kind": "StackedAreaSeries", "Layer": 1,
          "Stack": {"XValues": [0, 1, 2], "Layers": [[1, 2, 1], [2, 0, 1]], "Percent": true}},
          {"Kind": "BandSeries", "XValues": [0, 2], "LowerValues": [10, 20],
          "UpperValues": [30, 40]}]})",
       SvgOf(line({Make<StackedAreaSeries>({.Name = "low", .Stack = stack, .Layer = 0}),
                   Make<StackedAreaSeries>({.Stack = stack, .Layer = 1}),
                   Make<BandSeries>(
                       {.XValues = {0, 2}, .LowerValues = {10, 20}, .UpperValues = {30, 40}})}))},
      {"{" + size + R"("Series": [{"Kind": "ErrorBarSeries", "XValues": [1, 2],
          "YValues": [3, 4], "YErrorsLow": [1, 0.5], "YErrorsHigh": [2, 1], "XErrors": [0.5, 0.5],
          "CapWidth": 4, "NoCaps": false}]})",
       SvgOf(line({Make<ErrorBarSeries>({.XValues = {1, 2},
                                         .YValues = {3, 4},
                                         .XErrors = {0.5, 0.5},
                                         .YErrorsLow = {1, 0.5},
                                         .YErrorsHigh = {2, 1},
                                         .CapWidth = 4})}))},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    Read(c.json).Render(SVG, out);
    // Comparing the complete SVG means that any field which is dropped or misread shows up as soon
    // as it affects the drawing.
    EXPECT_EQ(out.str(), c.expected) << c.json;
  }
  // Samples are series data, so they come from CSV columns like any values.
  const Description d = Read(
      R"({"Series": [{"Kind": "SampleHistogramSeries", "Samples": {"File": "d.csv", "Column": "y"}}]})");
  EXPECT_EQ(dynamic_cast<const SampleHistogramSeries&>(
                *std::get<std::unique_ptr<Chart>>(d.chart())->Series.at(0))
                .Samples,
            (std::vector<double>{1, 3, 2}));
}

TEST_F(DescriptionTest, BarSeriesAndHorizontalBarsDrawAsTheirRecords) {
  // The series use different forms of error: one has equal errors on both sides, the other only
  // lower ones. With the value -1 the stack also has a part below zero.
  BarChart stacked{.Width = 320,
                   .Height = 200,
                   .Categories = {"a", "b"},
                   .Series = {{.Name = "n", .Values = {1, 2}, .Errors = {0.5, 0.25}},
                              {.Name = "s", .Values = {2, -1}, .ErrorsLow = {1, 0}}},
                   .Stacked = true,
                   .ValueLabels = StyleShow()};
  // The legend is added afterwards because Legend takes the finished chart. ReadElements passes an
  // empty line chart in its place, so equal pictures show that a bar chart's legend does not
  // depend on that argument here.
  stacked.Elements.push_back(Legend(stacked, LegendOptions{.Placement = LegendTopRight}));
  struct Case {
    std::string json;
    std::string expected;
  };
  // This prefix opens the object, so each case adds its remaining fields and the closing brace.
  const std::string size = R"({"Kind": "BarChart", "Width": 320, "Height": 200, )";
  const Case cases[] = {
      {size + R"("Categories": ["a", "b"], "Series": [
          {"Name": "n", "Values": [1, 2], "Errors": [0.5, 0.25]},
          {"Name": "s", "Values": [2, -1], "ErrorsLow": [1, 0]}],
          "Stacked": true, "ValueLabels": {"Show": true},
          "Elements": [{"Kind": "Legend", "Placement": "TopRight"}]})",
       SvgOf(stacked)},
      {size + R"("Horizontal": true, "XAxis": {"Show": true},
          "Bars": [{"Label": "a long label", "Value": 3}, {"Label": "b", "Value": 1}]})",
       SvgOf(BarChart{.Width = 320,
                      .Height = 200,
                      .XAxis = StyleShow(),
                      .Bars = {{.Label = "a long label", .Value = 3}, {.Label = "b", .Value = 1}},
                      .Horizontal = true})},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    Read(c.json).Render(SVG, out);
    EXPECT_EQ(out.str(), c.expected) << c.json;
  }
}

TEST_F(DescriptionTest, ScalePlacedLegendsAndPanelsDrawAsTheirRecords) {
  // A fragment without braces, so that it can be wrapped as a whole chart, extended with further
  // fields or placed inside a panel.
  const std::string series = R"("Width": 320, "Height": 200, "Series": [
      {"Kind": "ContinuousSeries", "Name": "a", "XValues": [0, 1, 2], "YValues": [1, 3, 2]},
      {"Kind": "ContinuousSeries", "Name": "b", "XValues": [0, 1, 2], "YValues": [2, 1, 3]}])";
  // The maker gets the chart itself, and the legend is then added to that same chart, the order in
  // which a C++ caller would write it.
  const auto withLegend = [](auto make) {
    Chart c = TwoSeries();
    c.Elements.push_back(make(c));
    return SvgOf(c);
  };
  Chart scaled = TwoSeries();
  scaled.Scale = 2;
  Chart thousands = TwoSeries();
  // The formatter passes the format and the number 1e-3, matching the "Format" and "Divisor" of
  // the JSON formatter.
  thousands.YAxis = {.Style = StyleShow(), .ValueFormatter = [](const FormatValue& v) {
                       return FloatValueFormatterWithDivisor(v, "%.1fk", 1e-3);
                     }};
  Chart publication = TwoSeries();
  publication.Preset = Preset::Publication;
  // Here the preset is set before the legend is made, while the JSON case lists "Preset" after
  // "Elements". Equal output shows that the legend takes the preset when drawn and not when made.
  publication.Elements.push_back(Legend(publication));
  // The second panel has no weight, in the record as in the JSON, so the default weight is
  // compared as well.
  StackedChart stacked{.Width = 320,
                       .Height = 300,
                       .Gap = 4,
                       .Panels = {{.Chart = TwoSeries(), .Weight = 2}, {.Chart = TwoSeries()}}};
  StackedChart stackedLegend = stacked;
  // Built from an empty chart and a style, which is the same call that ReadElements makes for a
  // stacked chart.
  stackedLegend.Elements.push_back(Legend(Chart{}, Style{.FontSize = 12}));
  struct Case {
    std::string json;
    std::string expected;
  };
  // Legends are tried in each form: bare, with a style, with a placement and with both. In the
  // first stacked case one panel leaves out its "Kind" and the other writes "Chart", and both must
  // read alike.
  const Case cases[] = {
      {"{" + series + R"(, "Scale": 2})", SvgOf(scaled)},
      {"{" + series + R"(, "YAxis": {"Style": {"Show": true}, "ValueFormatter":
          {"Kind": "FloatValueFormatter", "Format": "%.1fk", "Divisor": 0.001}}})",
       SvgOf(thousands)},
      {"{" + series + R"(, "Elements": [{"Kind": "Legend"}]})",
       withLegend([](const Chart& c) { return Legend(c); })},
      // The plain legend follows the chart's preset, read after it or not.
      {"{" + series + R"(, "Elements": [{"Kind": "Legend"}], "Preset": "Publication"})",
       SvgOf(publication)},
      {"{" + series + R"(, "Elements": [{"Kind": "Legend", "Style": {"FontSize": 12}}]})",
       withLegend([](const Chart& c) { return Legend(c, Style{.FontSize = 12}); })},
      {"{" + series + R"(, "Elements": [{"Kind": "Legend", "Placement": "Best"}]})",
       withLegend(
           [](const Chart& c) { return Legend(c, LegendOptions{.Placement = LegendBest}); })},
      {"{" + series + R"(, "Elements": [{"Kind": "Legend", "Placement": "OutsideRight",
          "Style": {"FontSize": 10}}]})",
       withLegend([](const Chart& c) {
         return Legend(c,
                       LegendOptions{.Placement = LegendOutsideRight, .Style = {.FontSize = 10}});
       })},
      {"{" + series + R"(, "Elements": [{"Kind": "Legend", "Placement": "Below"}]})",
       withLegend(
           [](const Chart& c) { return Legend(c, LegendOptions{.Placement = LegendBelow}); })},
      {R"({"Kind": "StackedChart", "Width": 320, "Height": 300, "Gap": 4, "Panels": [
          {"Weight": 2, "Chart": {)" +
           series + R"(}}, {"Chart": {"Kind": "Chart", )" + series + "}}]}",
       SvgOf(stacked)},
      {R"({"Kind": "StackedChart", "Width": 320, "Height": 300, "Gap": 4, "Panels": [
          {"Weight": 2, "Chart": {)" +
           series + R"(}}, {"Chart": {)" + series +
           R"(}}], "Elements": [{"Kind": "Legend", "Style": {"FontSize": 12}}]})",
       SvgOf(stackedLegend)},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    Read(c.json).Render(SVG, out);
    EXPECT_EQ(out.str(), c.expected) << c.json;
  }
  std::ostringstream set;
  // A preset given as an override must give the same picture as one written in the text, even
  // though the legend comes from the text.
  Read("{" + series + R"(, "Elements": [{"Kind": "Legend"}]})", {"Preset=Publication"})
      .Render(SVG, set);
  EXPECT_EQ(set.str(), SvgOf(publication));
  // Cut at 41 characters, right after the quote and first letter of the first allowed name, so the
  // list may grow without breaking the test.
  EXPECT_EQ(ErrorOf("{" + series + R"(, "Elements": [{"Kind": "Legend", "Placement": "Top"}]})")
                .substr(0, 41),
            "Elements[0].Placement: expected one of \"T");
  // A panel takes a line chart only, and the path must point at the "Kind" inside the panel and
  // not at the top level.
  EXPECT_EQ(ErrorOf(R"({"Kind": "StackedChart", "Panels": [{"Chart": {"Kind": "BarChart"}}]})")
                .substr(0, 20),
            "Panels[0].Chart.Kind");
}

}  // namespace
}  // namespace tickmark::cli
