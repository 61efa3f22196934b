// The default chart drawn with Cairo, for the peer comparison: a white 1024 x 400 image, x and y
// axis lines with ten labelled ticks each, and the random walk of bench/default_chart.hpp stroked
// 1 px wide, written as PNG (an image surface) or PDF (a PDF surface, 72 points to the inch) to a
// stream that counts the bytes. With --finance, the stacked finance chart of
// bench/finance_chart.hpp instead: 1024 x 768, three panels (POINTS daily candles, volume bars,
// MACD with its signal line and histogram), each with labelled axes. Prints each render's wall
// time in milliseconds, a line each.
// Usage: cairo_chart [--finance] POINTS png|pdf RENDERS [OUTPUT_FILE]

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/default_chart.hpp"
#include "bench/finance_chart.hpp"

namespace {

// Margins in pixels around a plot. In the 1024 x 400 chart they leave x from 60 to 1014 and y from
// 10 to 370. The left one holds the y labels, the bottom one the ticks and x labels.
constexpr double kLeft = 60, kRight = 10, kTop = 10, kBottom = 30;

// Where a surface writes: the bytes are counted, and kept when keep is set.
struct Sink {
  std::size_t Bytes = 0;
  // Not owned. It stays null for the timed renders, so that copying the output adds nothing to
  // their times.
  std::string* Keep = nullptr;
};

// Cairo's stream callback for both formats. One document may arrive in several chunks, so each
// call adds to the totals; closure must be the Sink handed over with this function.
cairo_status_t Write(void* closure, const unsigned char* data, unsigned int n) {
  auto* sink = static_cast<Sink*>(closure);
  sink->Bytes += n;
  if (sink->Keep != nullptr) sink->Keep->append(reinterpret_cast<const char*>(data), n);
  return CAIRO_STATUS_SUCCESS;
}

struct Panel {
  // Cairo's y grows downwards, so Y0 is greater than Y1 and the plot's height is Y0 - Y1.
  double X0, Y0, X1, Y1;  // the plot's corners, y0 at the bottom
};

// Axis lines of the panel with ten labelled ticks on each.
void DrawAxes(cairo_t* cr, const Panel& p, double xMax, double yMin, double yMax) {
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, p.X0, p.Y1);
  cairo_line_to(cr, p.X0, p.Y0);
  cairo_line_to(cr, p.X1, p.Y0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  char label[32];
  // Both ends are included, so ten equal steps give eleven tick positions per axis.
  for (int i = 0; i <= 10; ++i) {
    const double x = p.X0 + (p.X1 - p.X0) * i / 10, y = p.Y0 - (p.Y0 - p.Y1) * i / 10;
    cairo_move_to(cr, x, p.Y0);
    cairo_line_to(cr, x, p.Y0 + 5);
    cairo_move_to(cr, p.X0 - 5, y);
    cairo_line_to(cr, p.X0, y);
  }
  // Strokes the axis lines and the ticks as one path and clears it, before the labels start moving
  // the current point.
  cairo_stroke(cr);
  for (int i = 0; i <= 10; ++i) {
    const double x = p.X0 + (p.X1 - p.X0) * i / 10, y = p.Y0 - (p.Y0 - p.Y1) * i / 10;
    std::snprintf(label, sizeof label, "%.0f", xMax * i / 10.0);
    cairo_move_to(cr, x - 10, p.Y0 + 17);
    cairo_show_text(cr, label);
    std::snprintf(label, sizeof label, "%.2f", yMin + (yMax - yMin) * i / 10);
    cairo_move_to(cr, 5, y + 3);
    cairo_show_text(cr, label);
  }
}

// The walk must not be empty: lo and hi are dereferenced, and y.size() - 1 would wrap around.
void DrawWalk(cairo_t* cr, const std::vector<double>& y, int width, int height) {
  const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
  const Panel p{kLeft, height - kBottom, width - kRight, kTop};
  DrawAxes(cr, p, static_cast<double>(y.size() - 1), *lo, *hi);
  // The floor of 1 keeps a single point from dividing by zero.
  const double sx = (p.X1 - p.X0) / std::max<double>(1, y.size() - 1);
  // For a flat walk the divisor becomes 1e-300. The scale is then huge but finite, and multiplied
  // by y[i] - *lo = 0 it puts the line on the bottom axis.
  const double sy = (p.Y0 - p.Y1) / std::max(1e-300, *hi - *lo);
  cairo_set_source_rgb(cr, 0, 116 / 255.0, 217 / 255.0);
  cairo_set_line_width(cr, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double px = p.X0 + sx * static_cast<double>(i), py = p.Y0 - sy * (y[i] - *lo);
    if (i == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_stroke(cr);
}

// The exponential moving average with weight 2 / (span + 1), from the first value.
std::vector<double> Ema(const std::vector<double>& v, int span) {
  std::vector<double> out(v.size());
  // For span 3 the weight is 0.5, so the values 1, 2 average to 1, 1.5.
  const double k = 2.0 / (span + 1);
  for (std::size_t i = 0; i < v.size(); ++i)
    out[i] = i == 0 ? v[0] : v[i] * k + out[i - 1] * (1 - k);
  return out;
}

// Computes its data on every call, so a timed render includes the walk and the averages as well as
// the drawing.
void DrawFinance(cairo_t* cr, int count, int width, int height) {
  std::vector<double> open, close, volume;
  for (int i = 0; i < count; ++i) {
    open.push_back(bench::Walk(i));
    close.push_back(bench::Walk(i + 1));
    volume.push_back(1e6 * (20 + 10 * std::sin(i * 0.7)));
  }
  // Both averages start at the first close, so macd, signal and histogram all begin at 0.
  const std::vector<double> fast = Ema(close, 12), slow = Ema(close, 26);
  std::vector<double> macd(close.size()), histogram(close.size());
  for (std::size_t i = 0; i < close.size(); ++i)
    macd[i] = fast[i] - slow[i];
  const std::vector<double> signal = Ema(macd, 9);
  for (std::size_t i = 0; i < close.size(); ++i)
    histogram[i] = macd[i] - signal[i];

  // Panels of heights 3 : 1 : 1.
  const double h = (height - 3 * (kTop + kBottom)) / 5.0;
  const Panel prices{kLeft, kTop + 3 * h, width - kRight, kTop};
  // At height 768, h is (768 - 120) / 5 = 129.6. Prices then span y 10 to 398.8, volumes 438.8 to
  // 568.4 and the oscillator 608.4 to 738, with 40 pixels between panels for the margins.
  const Panel volumes{kLeft, 2 * kTop + kBottom + 4 * h, width - kRight,
                      2 * kTop + kBottom + 3 * h};
  const Panel oscillator{kLeft, height - kBottom, width - kRight, height - kBottom - h};
  const double slot = (prices.X1 - prices.X0) / count;
  // The middle of slot i. With 100 candles a slot is 9.54 wide and candle 0 sits at 64.77, clear
  // of the y axis.
  const auto xOf = [&](int i) { return prices.X0 + slot * (i + 0.5); };
  const auto scale = [](const Panel& p, double lo, double hi) {
    // Captures copies because the returned function outlives this call's parameters. lo and hi
    // must differ, as their difference is the divisor.
    return [p, lo, hi](double v) { return p.Y0 - (p.Y0 - p.Y1) * (v - lo) / (hi - lo); };
  };

  double lo = 1e300, hi = -1e300;
  for (int i = 0; i < count; ++i) {
    // The extra 1 on either side takes in the wicks, and makes the range at least 2 wide even when
    // prices are flat.
    lo = std::min(lo, std::min(open[i], close[i]) - 1);
    hi = std::max(hi, std::max(open[i], close[i]) + 1);
  }
  DrawAxes(cr, prices, count, lo, hi);
  const auto py = scale(prices, lo, hi);
  cairo_set_line_width(cr, 1);
  // One pass per colour, rising candles first; a candle that closes where it opened counts as
  // rising.
  for (const bool up : {true, false}) {
    cairo_set_source_rgb(cr, up ? 0.17 : 0.84, up ? 0.63 : 0.15, up ? 0.17 : 0.16);
    for (int i = 0; i < count; ++i) {
      if ((close[i] >= open[i]) != up) continue;
      const double top = std::max(open[i], close[i]), bottom = std::min(open[i], close[i]);
      cairo_move_to(cr, xOf(i), py(top + 1));
      cairo_line_to(cr, xOf(i), py(bottom - 1));
      // Ends the wick's path before the body's begins; the body is then filled over the wick's
      // middle.
      cairo_stroke(cr);
      cairo_rectangle(cr, xOf(i) - slot * 0.3, py(top), slot * 0.6, py(bottom) - py(top));
      cairo_fill(cr);
    }
  }

  const double vMax = *std::max_element(volume.begin(), volume.end());
  DrawAxes(cr, volumes, count, 0, vMax);
  const auto vy = scale(volumes, 0, vMax);
  cairo_set_source_rgb(cr, 0.43, 0.5, 0.55);
  // The bars share one colour, so they gather in a single path that is filled once. They stand on
  // zero, the bottom of the scale.
  for (int i = 0; i < count; ++i)
    cairo_rectangle(cr, xOf(i) - slot * 0.4, vy(volume[i]), slot * 0.8, vy(0) - vy(volume[i]));
  cairo_fill(cr);

  const auto [mLo, mHi] = std::minmax_element(histogram.begin(), histogram.end());
  // The three series share one scale, so it must cover them all. Each starts at 0, which keeps the
  // zero line inside the panel.
  const double oLo = std::min({*mLo, *std::min_element(macd.begin(), macd.end()),
                               *std::min_element(signal.begin(), signal.end())});
  const double oHi = std::max({*mHi, *std::max_element(macd.begin(), macd.end()),
                               *std::max_element(signal.begin(), signal.end())});
  DrawAxes(cr, oscillator, count, oLo, oHi);
  const auto oy = scale(oscillator, oLo, oHi);
  cairo_set_source_rgb(cr, 0.43, 0.5, 0.55);
  // Bars start at the zero line and go either way. With zero at y 670 and a negative value at 690,
  // the rectangle starts at 670 and is 20 high.
  for (int i = 0; i < count; ++i)
    cairo_rectangle(cr, xOf(i) - slot * 0.4, std::min(oy(0), oy(histogram[i])), slot * 0.8,
                    std::abs(oy(histogram[i]) - oy(0)));
  cairo_fill(cr);
  // as_const gives both pointers the same type, which the braced list needs, and leaves the
  // address unchanged for the comparisons with &macd. Drawn after the bars, the lines lie on top.
  for (const std::vector<double>* line : {&std::as_const(macd), &signal}) {
    cairo_set_source_rgb(cr, line == &macd ? 0 : 1, line == &macd ? 0.45 : 0.25,
                         line == &macd ? 0.85 : 0.21);
    for (int i = 0; i < count; ++i) {
      if (i == 0) {
        cairo_move_to(cr, xOf(i), oy((*line)[i]));
      } else {
        cairo_line_to(cr, xOf(i), oy((*line)[i]));
      }
    }
    cairo_stroke(cr);
  }
}

// Draws one complete chart and returns its encoded size. points matters only for the finance
// chart, walk only for the other.
std::size_t Render(bool finance, int points, const std::vector<double>& walk, bool pdf,
                   std::string* keep) {
  const int width = 1024, height = finance ? 768 : 400;
  // Must stay alive until the surface is finished, since the PDF surface keeps its address.
  Sink sink{.Keep = keep};
  cairo_surface_t* s = pdf ? cairo_pdf_surface_create_for_stream(Write, &sink, width, height)
                           : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  // A new ARGB32 image is transparent, so the white background has to be painted first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (finance) {
    DrawFinance(cr, points, width, height);
  } else {
    DrawWalk(cr, walk, width, height);
  }
  cairo_destroy(cr);
  if (pdf) {
    cairo_surface_finish(s);  // writes the document to the stream
  } else {
    cairo_surface_write_to_png_stream(s, Write, &sink);
  }
  cairo_surface_destroy(s);
  // Read only after the output is complete; before the finish or the PNG write the count would
  // fall short.
  return sink.Bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const bool finance = argc > 1 && std::string(argv[1]) == "--finance";
  if (finance) {
    // Drops the flag so that the remaining arguments have the same positions in both modes.
    --argc;
    ++argv;
  }
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: cairo_chart [--finance] POINTS png|pdf RENDERS [OUTPUT_FILE]\n");
    return 2;
  }
  // atoi gives 0 for text that is not a number, which the check below then rejects.
  const int points = std::atoi(argv[1]), renders = std::atoi(argv[3]);
  const std::string format = argv[2];
  if (points < 1 || renders < 1 || (format != "png" && format != "pdf")) {
    std::fprintf(stderr,
                 "cairo_chart: POINTS and RENDERS must be positive, the format png or pdf\n");
    return 2;
  }
  // Made once, outside the timed section.
  const std::vector<double> walk = bench::RandomWalk(points);
  for (int i = 0; i < renders; ++i) {
    // The time covers creating the surface, drawing, encoding and freeing it.
    const auto start = std::chrono::steady_clock::now();
    Render(finance, points, walk, format == "pdf", nullptr);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.4f\n", took.count());
  }
  // The file comes from an extra, untimed render that keeps its bytes.
  if (argc == 5) {
    std::string bytes;
    Render(finance, points, walk, format == "pdf", &bytes);
    std::FILE* out = std::fopen(argv[4], "wb");
    // fclose is checked too, because buffered data may fail to reach the disk only then.
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose(out) != 0) {
      std::fprintf(stderr, "cairo_chart: cannot write %s\n", argv[4]);
      return 1;
    }
  }
  return 0;
}
