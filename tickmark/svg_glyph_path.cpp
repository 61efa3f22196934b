/*
 * Converts a glyph outline to SVG path data, appended to the caller's string. DrawGlyph walks the
 * outline and calls a path builder, which writes each command at once; between commands the
 * builder keeps only the last point.
 */
#include "tickmark/svg_glyph_path.hpp"

#include <initializer_list>
#include <utility>

#include "tickmark/drawing/glyph_path.hpp"
#include "tickmark/drawing/path.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/float_text.hpp"

namespace tickmark {
namespace {

// Receives DrawGlyph's commands and writes them as SVG path data in 1/64 pixels.
class PathData final : public drawing::PathBuilder {
 public:
  explicit PathData(std::string& d) : d_(&d) {}

  [[nodiscard]] std::pair<double, double> LastPoint() const override { return last_; }
  void MoveTo(double x, double y) override { command('M', {x, y}); }
  void LineTo(double x, double y) override { command('L', {x, y}); }
  void QuadCurveTo(double cx, double cy, double x, double y) override {
    command('Q', {cx, cy, x, y});
  }
  void CubicCurveTo(double cx1, double cy1, double cx2, double cy2, double x, double y) override {
    command('C', {cx1, cy1, cx2, cy2, x, y});
  }
  // Glyph outlines hold only lines and quadratic curves.
  void ArcTo(double, double, double, double, double, double) override {
    throw Error("glyph path data holds no arcs");
  }
  void Close() override { d_->push_back('Z'); }

 private:
  // Takes pixels and writes them times 64, with spaces only between numbers: MoveTo(1.5, -2)
  // appends "M96 -128".
  void command(char letter, std::initializer_list<double> xy) {
    d_->push_back(letter);
    bool first = true;
    for (const double v : xy) {
      if (!first) d_->push_back(' ');
      util::AppendPlainFloat(*d_, v * 64 + 0.0);  // + 0.0 writes -0 as 0
      first = false;
    }
    // The last pair is the end point, after any control points, and is kept unscaled. This needs
    // at least two values in xy, which each command above supplies.
    last_ = {*(xy.end() - 2), *(xy.end() - 1)};
  }

  // Borrowed, so the string must outlive the builder.
  std::string* d_;
  std::pair<double, double> last_{0, 0};
};

}  // namespace

void AppendGlyphPathData(std::string& d, const GlyphOutline& glyph) {
  PathData data(d);
  drawing::DrawGlyph(data, glyph, 0, 0);
}

}  // namespace tickmark
