#include "tickmark/backend/internal/svg_glyph_path.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "tickmark/drawing/internal/glyph_path.hpp"
#include "tickmark/drawing/internal/path.hpp"
#include "tickmark/error.hpp"
#include "tickmark/util/internal/convert.hpp"

namespace tickmark::internal {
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
  // Writes the letter and the numbers into a local buffer and appends it in one step. Whole
  // numbers (nearly all of them) go through the integer formatter, which is much faster; the
  // midpoints between two control points end in .5. -0 is written as 0.
  void command(char letter, std::initializer_list<double> xy) {
    std::array<char, 1 + 6 * 32> text;
    char* out = text.data();
    char* const last = text.data() + text.size();
    *out++ = letter;
    bool first = true;
    for (const double pixels : xy) {
      if (!first) *out++ = ' ';
      first = false;
      const double v = pixels * 64;
      const std::int64_t whole = util::TruncInt64(v);
      if (static_cast<double>(whole) == v) {
        out = std::to_chars(out, last, whole).ptr;
      } else {
        out = std::to_chars(out, last, v, std::chars_format::fixed).ptr;  // shortest round trip
      }
    }
    d_->append(text.data(), static_cast<std::size_t>(out - text.data()));
    last_ = {*(xy.end() - 2), *(xy.end() - 1)};
  }

  std::string* d_;
  std::pair<double, double> last_{0, 0};
};

}  // namespace

void AppendGlyphPathData(std::string& d, const GlyphOutline& glyph) {
  PathData data(d);
  drawing::DrawGlyph(data, glyph, 0, 0);
}

}  // namespace tickmark::internal
