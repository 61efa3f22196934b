// A placed legend's samples read back as pixels from every back-end: the PNG directly, both SVG
// forms drawn by rsvg-convert, the PDF by poppler's pdftocairo. Each chart lists one series whose
// values lie below its y range, so nothing but the legend is drawn; the sample is then the only
// coloured thing in the image.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tickmark/backend/colors.hpp"
#include "tickmark/backend/pdf.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/core/continuous_range.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/candlestick_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/histogram_series.hpp"
#include "tickmark/testing/image_files_check_test_util.hpp"
#include "tickmark/testing/pdf_check_test_util.hpp"
#include "tickmark/testing/svg_raster_test_util.hpp"
#include "tickmark/util/date.hpp"

namespace tickmark {
namespace {

constexpr Color kFill{255, 220, 0, 255};  // yellow
constexpr Color kStroke{0, 0, 255, 255};  // blue

// The colours a sample pixel is told apart by: the nearest of these.
enum class Tone { Fill, Stroke, Rising, Falling };
constexpr std::array<std::pair<Tone, Color>, 4> kTones{{{Tone::Fill, kFill},
                                                        {Tone::Stroke, kStroke},
                                                        {Tone::Rising, ColorAlternateGreen},
                                                        {Tone::Falling, ColorRed}}};

const char* Name(std::optional<Tone> t) {
  if (!t) return "none";
  switch (*t) {
    case Tone::Fill:
      return "fill";
    case Tone::Stroke:
      return "stroke";
    case Tone::Rising:
      return "rising";
    case Tone::Falling:
      return "falling";
  }
  return "?";
}

constexpr int kWidth = 120;
constexpr int kHeight = 50;

// A drawn image, as RGB over white (3 bytes a pixel), and the box of its coloured pixels: those
// whose channels differ by more than a faint anti-aliased edge does. White, the frame and the
// label are grey, so this is the sample.
struct Sample {
  std::vector<unsigned char> rgb;
  int left = kWidth, top = kHeight, right = -1, bottom = -1;  // inclusive

  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
  }
  bool Coloured(int x, int y) const {
    const unsigned char* p = At(x, y);
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
  }
  // The tone within a small distance of the pixel's colour, or of that colour half over white (a
  // 1 pixel line on whole pixels covers half of two rows or columns); none for other blends, as
  // where a line crosses a fill.
  std::optional<Tone> ToneAt(int x, int y) const {
    const unsigned char* p = At(x, y);
    const auto near = [p](int r, int g, int b) {
      const int dr = p[0] - r, dg = p[1] - g, db = p[2] - b;
      return dr * dr + dg * dg + db * db < 40 * 40;
    };
    for (const auto& [tone, c] : kTones) {
      if (near(c.R, c.G, c.B) || near((c.R + 255) / 2, (c.G + 255) / 2, (c.B + 255) / 2)) {
        return tone;
      }
    }
    return std::nullopt;
  }
  // The tones of the pixels of the columns [from, to), each seen at least twice.
  std::set<Tone> TonesIn(int from, int to) const {
    std::array<int, kTones.size()> counts{};
    for (int y = top; y <= bottom; ++y) {
      for (int x = from; x < to; ++x) {
        if (const std::optional<Tone> t = ToneAt(x, y)) ++counts[static_cast<std::size_t>(*t)];
      }
    }
    std::set<Tone> tones;
    for (std::size_t i = 0; i < counts.size(); ++i) {
      if (counts[i] >= 2) tones.insert(static_cast<Tone>(i));
    }
    return tones;
  }
};

Sample FindSample(std::vector<unsigned char> rgb) {
  Sample s{.rgb = std::move(rgb)};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!s.Coloured(x, y)) continue;
      s.left = std::min(s.left, x);
      s.right = std::max(s.right, x);
      s.top = std::min(s.top, y);
      s.bottom = std::max(s.bottom, y);
    }
  }
  return s;
}

std::string Describe(const std::set<Tone>& tones) {
  std::string out = "{";
  for (const Tone t : tones)
    out += std::string(out.size() > 1 ? ", " : "") + Name(t);
  return out + "}";
}

// A pixel at a fraction of the sample's box and the tone it must have.
struct Probe {
  double fx, fy;
  std::optional<Tone> tone;  // none: white, or a blend
};

struct Case {
  const char* name;
  std::function<std::shared_ptr<Series>()> series;
  std::set<Tone> left, right;  // the tones of the sample's left and right halves
  std::vector<Probe> probes;
};

const std::vector<double> kXs{0, 1, 2, 3, 4, 5};
const std::vector<double> kYs{1, 3, 2, 4, 3, 5};

std::shared_ptr<Series> Candles(Style style, bool directionColors) {
  const Time day = util::Date::Date(2024, 3, 4, util::Date::Eastern());
  return Make<CandlestickSeries>(
      {.Name = "S",
       .Style = std::move(style),
       .CandleValues =
           {{.Timestamp = day, .High = 5, .Low = 1, .Open = 2, .Close = 4},
            {.Timestamp = util::Date::NextDay(day), .High = 5, .Low = 1, .Open = 4, .Close = 2}},
       .DirectionColors = directionColors});
}

std::vector<Case> Cases() {
  // Lines 2 pixels wide on whole pixels cover whole rows and columns, so bands and bars show their
  // edges in the stroke colour itself; a candle's 1 pixel lines leave it a column of its body
  // colour.
  const Style wide{.Show = true, .StrokeWidth = 2, .StrokeColor = kStroke, .FillColor = kFill};
  const Style filled{.Show = true, .StrokeWidth = 1, .StrokeColor = kStroke, .FillColor = kFill};
  const Style outlined{.Show = true, .StrokeWidth = 1, .StrokeColor = kStroke};
  const auto inner = [] { return Make<ContinuousSeries>({.XValues = kXs, .YValues = kYs}); };
  return {
      // The band's fill runs to both ends of the sample; only its upper and lower edges are
      // stroked.
      {"band",
       [=] {
         return Make<BollingerBandsSeries>(
             {.Name = "S", .Style = wide, .Period = 2, .InnerSeries = inner()});
       },
       {Tone::Fill, Tone::Stroke},
       {Tone::Fill, Tone::Stroke},
       {{0, 0.5, Tone::Fill},
        {1, 0.5, Tone::Fill},
        {0.5, 0.5, Tone::Fill},
        {0.5, 0, Tone::Stroke},
        {0.5, 1, Tone::Stroke}}},
      // A bar: filled, and outlined all round.
      {"bar",
       [=] { return Make<HistogramSeries>({.Name = "S", .Style = wide, .InnerSeries = inner()}); },
       {Tone::Fill, Tone::Stroke},
       {Tone::Fill, Tone::Stroke},
       {{0, 0.5, Tone::Stroke},
        {1, 0.5, Tone::Stroke},
        {0.5, 0.5, Tone::Fill},
        {0.5, 0, Tone::Stroke},
        {0.5, 1, Tone::Stroke}}},
      // A bar without a fill is an outline, as its bars are.
      {"bar outlined",
       [=] {
         return Make<HistogramSeries>(
             {.Name = "S",
              .Style = {.Show = true, .StrokeWidth = 2, .StrokeColor = kStroke},
              .InnerSeries = inner()});
       },
       {Tone::Stroke},
       {Tone::Stroke},
       {{0, 0.5, Tone::Stroke}, {1, 0.5, Tone::Stroke}, {0.5, 0.5, std::nullopt}}},
      // Coloured by direction: a green candle, then a red one, frames and wicks included.
      {"candles by direction",
       [=] { return Candles(outlined, true); },
       {Tone::Rising},
       {Tone::Falling},
       {}},
      // Else bodies in the body colours, frames and wicks in the stroke...
      {"candles",
       [=] { return Candles(outlined, false); },
       {Tone::Rising, Tone::Stroke},
       {Tone::Falling, Tone::Stroke},
       {}},
      // ... and a fill of the series' own for both bodies.
      {"candles filled",
       [=] { return Candles(filled, false); },
       {Tone::Fill, Tone::Stroke},
       {Tone::Fill, Tone::Stroke},
       {}},
  };
}

std::string Render(const std::shared_ptr<Series>& s, const RendererProvider& rp) {
  Chart chart{.Width = kWidth,
              .Height = kHeight,
              .Background = {.Padding = {.Top = 5, .Left = 5, .Right = 5, .Bottom = 5}},
              // The values lie below the range: nothing of the series is drawn in the image.
              .YAxis = {.Range = Make<ContinuousRange>({.Min = 100, .Max = 200})},
              .Series = {s}};
  chart.Elements.push_back(Legend(chart, LegendOptions{.Placement = LegendTopLeft}));
  std::ostringstream out;
  chart.Render(rp, out);
  return out.str();
}

enum class Format { Png, Svg, Pdf };

struct BackEnd {
  const char* name;
  RendererProvider provider;
  Format format;
};

// The image drawn from a back-end's file, as RGB over white; empty when the tool to draw it is
// missing. A PDF must pass qpdf --check.
std::vector<unsigned char> Drawn(const BackEnd& b, const std::string& bytes,
                                 const std::string& name) {
  using testing_util::PdfFile;
  switch (b.format) {
    case Format::Png:
      return PdfFile::ReadPngOverWhite(bytes, kWidth, kHeight, true);
    case Format::Svg: {
      const std::string png = testing_util::RasteriseSvg(bytes, name);
      return png.empty() ? std::vector<unsigned char>{}
                         : PdfFile::ReadPngOverWhite(png, kWidth, kHeight, true);
    }
    case Format::Pdf: {
      if (!testing_util::HavePdfTools()) return {};
      const PdfFile file(::testing::TempDir(), bytes);
      EXPECT_EQ(file.Check().Status, 0) << file.Check().Output;
      // pdftocairo draws thin strokes where they are, as the other renderers do.
      return file.Draw(kWidth, kHeight, "pdftocairo");
    }
  }
  return {};
}

TEST(LegendSamples, DrawnLikeTheirSeriesOnEveryBackEnd) {
  const BackEnd backEnds[] = {{"png", PNG, Format::Png},
                              {"svg", SVG, Format::Svg},
                              {"self-contained svg", SelfContainedSVG, Format::Svg},
                              {"pdf", PDF, Format::Pdf}};
  const std::filesystem::path files =
      std::filesystem::path(::testing::TempDir()) / "legend_samples";
  std::filesystem::create_directories(files);
  for (const Case& c : Cases()) {
    for (const BackEnd& b : backEnds) {
      SCOPED_TRACE(std::string(c.name) + " on " + b.name);
      const std::string file = std::string(c.name) + " " + b.name;
      const std::string bytes = Render(c.series(), b.provider);
      if (b.format != Format::Pdf) {
        std::ofstream(files / (file + (b.format == Format::Svg ? ".svg" : ".png")),
                      std::ios::binary)
            << bytes;
      }
      std::vector<unsigned char> rgb = Drawn(b, bytes, file);
      if (rgb.empty()) GTEST_SKIP() << "no program to draw the " << b.name << " file";
      const Sample s = FindSample(std::move(rgb));
      ASSERT_GT(s.right, s.left + 10) << "no sample drawn";
      ASSERT_GT(s.bottom, s.top + 3) << "no sample drawn";
      const int middle = (s.left + s.right + 1) / 2;
      EXPECT_EQ(Describe(s.TonesIn(s.left, middle)), Describe(c.left));
      EXPECT_EQ(Describe(s.TonesIn(middle, s.right + 1)), Describe(c.right));
      for (const Probe& p : c.probes) {
        const int x = s.left + static_cast<int>(p.fx * (s.right - s.left) + 0.5);
        const int y = s.top + static_cast<int>(p.fy * (s.bottom - s.top) + 0.5);
        EXPECT_STREQ(Name(s.ToneAt(x, y)), Name(p.tone)) << "at " << x << ", " << y;
      }
    }
  }
  // Every PNG and SVG passes readers we did not write (each PDF passed qpdf above).
  EXPECT_EQ(testing_util::ImageFilesFaults(files), "");
}

}  // namespace
}  // namespace tickmark
