/*
 * Builds a table of named renders whose bytes can be compared between runs or threads.
 * SampleRenders pairs the SVG and PNG providers with four variants of a hand-drawn scene, a line
 * chart, a bar chart and a pie chart, and nothing is drawn until an entry's function is called.
 * Each call works out its data from the variant number by plain arithmetic, makes its own chart or
 * renderer, writes into a local stream and returns the bytes as a string. HashBytes reduces such a
 * string to one number for cheap comparison.
 */
#pragma once
// Test helpers: a fixed set of renders (each a name and a function returning the bytes it writes)
// that the concurrency and determinism tests run over and over, and a hash of their bytes.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "absl/time/time.h"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/chart/bar_chart.hpp"
#include "tickmark/chart/chart.hpp"
#include "tickmark/chart/legend.hpp"
#include "tickmark/chart/pie_chart.hpp"
#include "tickmark/chart/value.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/make.hpp"
#include "tickmark/series/annotation_series.hpp"
#include "tickmark/series/bollinger_band_series.hpp"
#include "tickmark/series/continuous_series.hpp"
#include "tickmark/series/ema_series.hpp"
#include "tickmark/series/sma_series.hpp"
#include "tickmark/series/time_series.hpp"
#include "tickmark/util/time.hpp"

namespace tickmark::testing_util {

struct SampleRender {
  std::string name;
  // Holds its variant and provider by value, so it can be called repeatedly, and after the list it
  // came from is gone.
  std::function<std::string()> render;
};

// FNV-1a, 64 bits.
inline std::uint64_t HashBytes(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  // Reading each byte as unsigned char matters for PNG data: a signed char above 0x7F would
  // sign-extend and flip the upper bits of h. The multiplication wraps modulo 2^64, which is well
  // defined for unsigned types. Empty input returns the starting value unchanged.
  for (const unsigned char c : bytes)
    h = (h ^ c) * 1099511628211ull;
  return h;
}

// A drawing through the renderer contract: lines, a dashed curve, arcs, a circle, rotated and
// plain text in the default font, measured for layout. variant changes the data.
inline void DrawScene(Renderer& r, int variant) {
  r.SetDPI(92 + variant % 3);
  r.SetFont(GetDefaultFont());
  r.SetFillColor({255, 255, 255, 255});
  // The white background is 400 by 300, the size SampleRenders asks the provider for; the two must
  // change together.
  r.MoveTo(0, 0);
  r.LineTo(400, 0);
  r.LineTo(400, 300);
  r.LineTo(0, 300);
  r.Close();
  r.Fill();
  r.ResetStyle();
  r.SetStrokeColor({0, 116, 217, 255});
  r.SetStrokeWidth(1.5 + variant % 4);
  // Sixty-one points run from x = 20 to x = 380, and y stays within 70 to 230, so the curve
  // remains on the canvas for any variant, which only shifts its phase.
  for (int i = 0; i <= 60; ++i) {
    const int x = 20 + i * 6, y = 150 + static_cast<int>(80 * std::sin(i * 0.2 + variant));
    i == 0 ? r.MoveTo(x, y) : r.LineTo(x, y);
  }
  r.Stroke();
  r.SetStrokeDashArray({5, 3 + static_cast<double>(variant % 5)});
  r.MoveTo(20, 280);
  r.QuadCurveTo(200, 40 + variant, 380, 280);
  r.Stroke();
  r.ResetStyle();
  r.SetFillColor({255, 65, 54, 200});
  r.SetStrokeColor({51, 51, 51, 255});
  r.SetStrokeWidth(1);
  // Starting at the arc's centre and closing afterwards gives a wedge rather than a bare arc. Its
  // sweep grows with the variant: 1, 1.5, 2 and 2.5 for variants 0 to 3.
  r.MoveTo(300, 80);
  r.ArcTo(300, 80, 40, 30, 0, 1 + variant * 0.5);
  r.Close();
  r.FillStroke();
  r.Circle(12 + variant % 7, 60, 60);
  r.FillStroke();
  r.ResetStyle();
  r.SetFontColor({51, 51, 51, 255});
  r.SetFontSize(10 + variant % 6);
  // The escapes are the UTF-8 bytes of the euro sign. The space after them is needed: a hex escape
  // takes in every hex digit that follows, so an A directly behind \xAC would become part of it.
  const std::string label = "Price " + std::to_string(variant * 37) + " \xE2\x82\xAC AVAWAy";
  // Measured after the font and size are set, since the box depends on both. Half its width is
  // then taken off 200 to centre the label on the canvas.
  const Box box = r.MeasureText(label);
  r.Text(label, static_cast<int>(200 - box.Width() / 2), static_cast<int>(20 + box.Height()));
  // Minus a quarter turn makes the text read upwards, as y grows downwards.
  r.SetTextRotation(-1.5707963267948966);
  r.Text("Volume", 14, 200);
  r.ClearTextRotation();
}

// A line chart of variant v: prices with a simple and an exponential moving average, Bollinger
// bands and a legend; every other variant against times with a secondary axis and annotations.
// Built afresh on each call, so concurrent renders share nothing but the default font and palettes.
inline std::string RenderLineChart(int v, const RendererProvider& provider) {
  std::vector<double> xs, ys, ys2;
  std::vector<Time> times;
  for (int i = 0; i < 120; ++i) {
    xs.push_back(i);
    ys.push_back(100 + 10 * std::sin(i * 0.15 + v) + (i % 7) * 0.8);
    ys2.push_back(5 + 3 * std::cos(i * 0.05 * (v + 1)));
    // The times are one day apart. The 64-bit i carries the whole product: about 1.48e18
    // nanoseconds at the last point, far beyond an int but below the int64 limit of about 9.22e18.
    times.push_back(Time::FromUnixNanos((1468848600 + std::int64_t{i} * 86400) * 1'000'000'000,
                                        absl::UTCTimeZone()));
  }
  // Whichever series the branch below creates is shared through this pointer with the averages and
  // bands, so they are computed from the very object the chart draws. Both branches must set it.
  std::shared_ptr<ValuesProvider> prices;
  Chart chart{.Title = "Sample " + std::to_string(v),
              .TitleStyle = StyleShow(),
              .Width = 480 + 16 * v,
              .Height = 300,
              .XAxis = {.Name = "x", .NameStyle = StyleShow(), .Style = StyleShow()},
              .YAxis = {.Name = "price", .NameStyle = StyleShow(), .Style = StyleShow()}};
  if (v % 2 == 0) {
    auto s = Make<ContinuousSeries>({.Name = "price", .XValues = xs, .YValues = ys});
    prices = s;
    chart.Series.push_back(s);
  } else {
    auto s = Make<TimeSeries>({.Name = "close", .XValues = times, .YValues = ys});
    prices = s;
    chart.Series.push_back(s);
    chart.YAxisSecondary = {.Style = StyleShow()};
    chart.Series.push_back(Make<TimeSeries>({.Name = "volume",
                                             .Style = {.Show = true,
                                                       .StrokeWidth = 1,
                                                       .StrokeColor = {46, 204, 64, 255},
                                                       .StrokeDashArray = {4, 2}},
                                             .YAxis = YAxisSecondary,
                                             .XValues = times,
                                             .YValues = ys2}));
    // The label is pinned to the point at index 30 of the close series; its time is converted
    // because an annotation's position is given as a number.
    chart.Series.push_back(
        Make<AnnotationSeries>({.Annotations = {{.Label = "peak \xE2\x82\xAC",
                                                 .XValue = util::ToFloat64(times[30]),
                                                 .YValue = ys[30]}}}));
  }
  chart.Series.push_back(Make<SMASeries>({.Name = "SMA", .Period = 5 + v, .InnerSeries = prices}));
  chart.Series.push_back(Make<EMASeries>({.Name = "EMA", .Period = 9, .InnerSeries = prices}));
  chart.Series.push_back(Make<BollingerBandsSeries>({.Name = "Bollinger",
                                                     .Style = {.Show = true,
                                                               .StrokeWidth = 1,
                                                               .StrokeColor = {0, 0, 0, 80},
                                                               .FillColor = {0, 116, 217, 40}},
                                                     .Period = 10,
                                                     .K = 2,
                                                     .InnerSeries = prices}));
  // Added after the last series, so the legend is given a chart whose series list is complete.
  chart.Elements.push_back(Legend(chart));
  std::ostringstream out;
  chart.Render(provider, out);
  return out.str();
}

// A bar chart and a pie chart of variant v, built afresh on each call.
inline std::string RenderBarChart(int v, const RendererProvider& provider) {
  Values bars;
  // The remainder keeps values between 1 and 11, and as 7 and 11 share no factor the six bars all
  // differ. Variant 0 gives 1, 8, 4, 11, 7, 3.
  for (int i = 0; i < 6; ++i)
    bars.push_back({.Label = "Bar " + std::to_string(i), .Value = 1.0 + (i * 7 + v * 3) % 11});
  const BarChart chart{.Title = "Bars " + std::to_string(v),
                       .TitleStyle = StyleShow(),
                       .Width = 420,
                       .Height = 260,
                       .BarWidth = 30 + v,
                       .XAxis = {.Show = true, .StrokeWidth = 1},
                       .YAxis = {.Style = {.Show = true, .StrokeWidth = 1}},
                       .BarSpacing = 20,
                       .Bars = bars};
  std::ostringstream out;
  chart.Render(provider, out);
  return out.str();
}

// Slice values lie between 2 and 10, so no slice is empty and the total is above zero; variant 0
// gives 2, 7, 3, 8, 4.
inline std::string RenderPieChart(int v, const RendererProvider& provider) {
  Values slices;
  for (int i = 0; i < 5; ++i)
    slices.push_back({.Label = "Slice " + std::to_string(i), .Value = 2.0 + (i * 5 + v) % 9});
  const PieChart chart{.Title = "Pie " + std::to_string(v),
                       .TitleStyle = StyleShow(),
                       .Width = 300,
                       .Height = 300,
                       .Values = slices};
  std::ostringstream out;
  chart.Render(provider, out);
  return out.str();
}

// The sample renders: renderer scenes and charts of every kind in several variants, to SVG and to
// PNG.
inline std::vector<SampleRender> SampleRenders() {
  std::vector<SampleRender> out;
  for (const auto& [backend, provider] :
       {std::pair<std::string, RendererProvider>{"svg", SVG}, {"png", PNG}}) {
    for (int v = 0; v < 4; ++v) {
      // The provider is copied into the closure because the pair it is bound to lives only as long
      // as the loop. A new renderer is made on every call, so no drawing state carries over from
      // one run to the next.
      out.push_back({backend + " scene " + std::to_string(v), [v, provider] {
                       auto r = provider(400, 300);
                       DrawScene(*r, v);
                       std::ostringstream s;
                       r->Save(s);
                       return s.str();
                     }});
      out.push_back({backend + " line chart " + std::to_string(v),
                     [v, provider] { return RenderLineChart(v, provider); }});
      out.push_back({backend + " bar chart " + std::to_string(v),
                     [v, provider] { return RenderBarChart(v, provider); }});
      out.push_back({backend + " pie chart " + std::to_string(v),
                     [v, provider] { return RenderPieChart(v, provider); }});
    }
  }
  // Two back-ends, four variants and four kinds make 32 entries, each with a distinct name such as
  // "svg scene 0".
  return out;
}

}  // namespace tickmark::testing_util
