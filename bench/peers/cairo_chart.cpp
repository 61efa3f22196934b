// The default chart drawn with Cairo, for the peer comparison: a white 1024 x 400 image, x and y
// axis lines with ten labelled ticks each, and the random walk of bench/default_chart.hpp stroked
// 1 px wide, written as PNG to a stream that counts the bytes. Prints each render's wall time in
// milliseconds, a line each.
// Usage: cairo_chart POINTS RENDERS [OUTPUT.png]

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/default_chart.hpp"

namespace {

// Times complete chart renders one by one and prints each duration. The random walk is generated
// once, before the clock starts, so a measured render covers creating the surface, drawing, PNG
// encoding and freeing. Render takes the series' extremes, has DrawAxes label its ticks from them,
// then strokes the series on top. Both functions place things by these shared margins, so axes and
// data cover the same plot area.
constexpr int kWidth = 1024, kHeight = 400;
constexpr double kLeft = 60, kRight = 10, kTop = 10, kBottom = 30;

// The closure is the caller's byte total, which must be a size_t set to zero beforehand. Any
// status other than success would make Cairo stop writing.
cairo_status_t CountBytes(void* closure, const unsigned char*, unsigned int n) {
  *static_cast<std::size_t*>(closure) += n;
  return CAIRO_STATUS_SUCCESS;
}

void DrawAxes(cairo_t* cr, double yMin, double yMax, int points) {
  // Cairo's y grows downwards, so y0 = 370 is the bottom of the plot and y1 = 10 its top, while x
  // runs from 60 to 1014.
  const double x0 = kLeft, x1 = kWidth - kRight, y0 = kHeight - kBottom, y1 = kTop;
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, x0, y1);
  cairo_line_to(cr, x0, y0);
  cairo_line_to(cr, x1, y0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  char label[32];
  // Both ends are included: x ticks fall at 60, 155.4 and so on up to 1014, and y ticks climb from
  // 370 to 10 in steps of 36.
  for (int i = 0; i <= 10; ++i) {
    const double x = x0 + (x1 - x0) * i / 10, y = y0 - (y0 - y1) * i / 10;
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x, y0 + 5);
    cairo_move_to(cr, x0 - 5, y);
    cairo_line_to(cr, x0, y);
  }
  cairo_stroke(cr);
  for (int i = 0; i <= 10; ++i) {
    const double x = x0 + (x1 - x0) * i / 10, y = y0 - (y0 - y1) * i / 10;
    // Dividing by 10.0 keeps the fraction for rounding: with 100 points the tick at i = 1 is 9.9,
    // labelled 10.
    std::snprintf(label, sizeof label, "%.0f", (points - 1) * i / 10.0);
    cairo_move_to(cr, x - 10, y0 + 17);
    cairo_show_text(cr, label);
    std::snprintf(label, sizeof label, "%.2f", yMin + (yMax - yMin) * i / 10);
    cairo_move_to(cr, 5, y + 3);
    cairo_show_text(cr, label);
  }
}

std::size_t Render(const std::vector<double>& y, const char* keep) {
  // The series must not be empty, since both iterators are dereferenced.
  const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  DrawAxes(cr, *lo, *hi, static_cast<int>(y.size()));
  // The lower bounds keep the divisors above zero. A single point divides by 1, and a flat series
  // gets a huge but finite scale that is multiplied by zero, so it lies on the bottom axis.
  const double sx = (kWidth - kLeft - kRight) / std::max<double>(1, y.size() - 1);
  const double sy = (kHeight - kTop - kBottom) / std::max(1e-300, *hi - *lo);
  cairo_set_source_rgb(cr, 0, 116 / 255.0, 217 / 255.0);
  cairo_set_line_width(cr, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double px = kLeft + sx * static_cast<double>(i),
                 py = kHeight - kBottom - sy * (y[i] - *lo);
    if (i == 0) {
      cairo_move_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
  cairo_stroke(cr);
  std::size_t bytes = 0;
  cairo_surface_write_to_png_stream(s, CountBytes, &bytes);
  if (keep != nullptr) cairo_surface_write_to_png(s, keep);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: cairo_chart POINTS RENDERS [OUTPUT.png]\n");
    return 2;
  }
  const int points = std::atoi(argv[1]), renders = std::atoi(argv[2]);
  if (points < 1 || renders < 1) {
    std::fprintf(stderr, "cairo_chart: POINTS and RENDERS must be positive\n");
    return 2;
  }
  const std::vector<double> y = bench::RandomWalk(points);
  for (int i = 0; i < renders; ++i) {
    const auto start = std::chrono::steady_clock::now();
    Render(y, nullptr);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%.4f\n", took.count());
  }
  // The saved copy is an extra render after the loop, so writing the file never enters the printed
  // times.
  if (argc == 4) Render(y, argv[3]);
  return 0;
}
