#pragma once
// A Renderer for layout tests: records every call and measures text without fonts, so tests do not
// depend on font metrics. Each code point measures CharWidth pixels wide and every text LineHeight
// pixels high (a rotated text measures its rotated bounds, rounded to whole pixels).

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "absl/strings/str_format.h"
#include "absl/strings/str_join.h"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/backend/style.hpp"
#include "tickmark/font/font.hpp"
#include "tickmark/testing/font_test_util.hpp"
#include "tickmark/util/internal/utf8.hpp"

namespace tickmark::testing {

class FakeRenderer : public Renderer {
 public:
  // One Text call with the style in effect.
  struct TextCall {
    std::string Body;
    int X = 0;
    int Y = 0;
    Style State;
    std::optional<double> Rotation;
  };
  // One Stroke, Fill or FillStroke (or Circle, whose path is "C r x y") with its path and style.
  struct Paint {
    std::string Op;
    std::vector<std::string> Path;
    Style State;
  };

  FakeRenderer() = default;
  FakeRenderer(int charWidth, int lineHeight) : CharWidth(charWidth), LineHeight(lineHeight) {}

  int CharWidth = 7;
  int LineHeight = 10;
  // When set, measures unrotated text instead of CharWidth and LineHeight.
  std::function<Box(std::string_view)> Measure;
  double Dpi = 92;
  Style State;  // the style built by the setters
  std::optional<double> Rotation;
  std::vector<std::string> Pending;  // the path being built
  std::vector<std::string> Calls;    // every call, formatted as "Name args"
  std::vector<TextCall> Texts;
  std::vector<Paint> Paints;
  int Saves = 0;

  // The calls whose text starts with prefix.
  [[nodiscard]] std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& c : Calls) {
      if (std::string_view(c).substr(0, prefix.size()) == prefix) out.push_back(c);
    }
    return out;
  }
  // The paints whose op is op.
  [[nodiscard]] std::vector<Paint> PaintsOf(std::string_view op) const {
    std::vector<Paint> out;
    for (const auto& p : Paints) {
      if (p.Op == op) out.push_back(p);
    }
    return out;
  }
  // The unrotated size of a text.
  [[nodiscard]] int WidthOf(std::string_view body) const {
    int n = 0;
    util::ForEachCodePoint(body, [&](char32_t) { ++n; });
    return n * CharWidth;
  }

  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override {
    Record(absl::StrFormat("ArcTo %d %d %g %g %g %g", cx, cy, rx, ry, startAngle, delta));
  }
  void Circle(double radius, int x, int y) override {
    Record(absl::StrFormat("Circle %g %d %d", radius, x, y));
    Paints.push_back({"Circle", {absl::StrFormat("C %g %d %d", radius, x, y)}, State});
  }
  void ClearTextRotation() override {
    Record("ClearTextRotation");
    Rotation.reset();
  }
  void Close() override { PathOp("Z"); }
  void Fill() override { DoPaint("Fill"); }
  void FillStroke() override { DoPaint("FillStroke"); }
  [[nodiscard]] double GetDPI() const override { return Dpi; }
  void LineTo(int x, int y) override { PathOp(absl::StrFormat("L %d %d", x, y)); }
  [[nodiscard]] Box MeasureText(std::string_view body) override {
    Record(absl::StrFormat("MeasureText %s", body));
    const Box plain = Measure ? Measure(body) : Box{0, 0, WidthOf(body), LineHeight};
    const auto w = static_cast<double>(plain.Width());
    const auto h = static_cast<double>(plain.Height());
    if (!Rotation) return plain;
    const double c = std::fabs(std::cos(*Rotation));
    const double s = std::fabs(std::sin(*Rotation));
    return Box{0, 0, std::llround(w * c + h * s), std::llround(w * s + h * c)};
  }
  void MoveTo(int x, int y) override { PathOp(absl::StrFormat("M %d %d", x, y)); }
  void QuadCurveTo(int cx, int cy, int x, int y) override {
    PathOp(absl::StrFormat("Q %d %d %d %d", cx, cy, x, y));
  }
  void ResetStyle() override {
    Record("ResetStyle");
    State = Style{.Font = State.Font};
  }
  void Save(std::ostream& w) override {
    Record("Save");
    ++Saves;
    w << "fake";
  }
  void SetDPI(double dpi) override {
    Record(absl::StrFormat("SetDPI %g", dpi));
    Dpi = dpi;
  }
  void SetFillColor(Color c) override {
    Record("SetFillColor " + c.String());
    State.FillColor = c;
  }
  void SetFont(std::shared_ptr<const TrueTypeFont> f) override {
    Record(f ? "SetFont font" : "SetFont null");
    State.Font = std::move(f);
  }
  void SetFontColor(Color c) override {
    Record("SetFontColor " + c.String());
    State.FontColor = c;
  }
  void SetFontSize(double size) override {
    Record(absl::StrFormat("SetFontSize %g", size));
    State.FontSize = size;
  }
  void SetStrokeColor(Color c) override {
    Record("SetStrokeColor " + c.String());
    State.StrokeColor = c;
  }
  void SetStrokeDashArray(const std::vector<double>& dashArray) override {
    Record("SetStrokeDashArray [" + absl::StrJoin(dashArray, ",") + "]");
    State.StrokeDashArray = dashArray;
  }
  void SetStrokeWidth(double width) override {
    Record(absl::StrFormat("SetStrokeWidth %g", width));
    State.StrokeWidth = width;
  }
  void SetTextRotation(double radians) override {
    Record(absl::StrFormat("SetTextRotation %g", radians));
    Rotation = radians;
  }
  void Stroke() override { DoPaint("Stroke"); }
  void Text(std::string_view body, int x, int y) override {
    Record(absl::StrFormat("Text %s %d %d", body, x, y));
    Texts.push_back({std::string(body), x, y, State, Rotation});
  }

 private:
  void Record(std::string call) { Calls.push_back(std::move(call)); }
  void PathOp(std::string op) {
    Record(op);
    Pending.push_back(std::move(op));
  }
  void DoPaint(const char* op) {
    Record(op);
    Paints.push_back({op, std::move(Pending), State});
    Pending.clear();
  }
};

// A renderer that forwards every call to a FakeRenderer the test keeps, so a RendererProvider can
// hand out ownership while the test still reads the record afterwards.
class ForwardingRenderer : public Renderer {
 public:
  explicit ForwardingRenderer(FakeRenderer& target) : t_(target) {}
  void ArcTo(int cx, int cy, double rx, double ry, double s, double d) override {
    t_.ArcTo(cx, cy, rx, ry, s, d);
  }
  void Circle(double radius, int x, int y) override { t_.Circle(radius, x, y); }
  void ClearTextRotation() override { t_.ClearTextRotation(); }
  void Close() override { t_.Close(); }
  void Fill() override { t_.Fill(); }
  void FillStroke() override { t_.FillStroke(); }
  [[nodiscard]] double GetDPI() const override { return t_.GetDPI(); }
  void LineTo(int x, int y) override { t_.LineTo(x, y); }
  [[nodiscard]] Box MeasureText(std::string_view body) override { return t_.MeasureText(body); }
  void MoveTo(int x, int y) override { t_.MoveTo(x, y); }
  void QuadCurveTo(int cx, int cy, int x, int y) override { t_.QuadCurveTo(cx, cy, x, y); }
  void ResetStyle() override { t_.ResetStyle(); }
  void Save(std::ostream& w) override { t_.Save(w); }
  void SetDPI(double dpi) override { t_.SetDPI(dpi); }
  void SetFillColor(Color c) override { t_.SetFillColor(c); }
  void SetFont(std::shared_ptr<const TrueTypeFont> f) override { t_.SetFont(std::move(f)); }
  void SetFontColor(Color c) override { t_.SetFontColor(c); }
  void SetFontSize(double size) override { t_.SetFontSize(size); }
  void SetStrokeColor(Color c) override { t_.SetStrokeColor(c); }
  void SetStrokeDashArray(const std::vector<double>& d) override { t_.SetStrokeDashArray(d); }
  void SetStrokeWidth(double width) override { t_.SetStrokeWidth(width); }
  void SetTextRotation(double radians) override { t_.SetTextRotation(radians); }
  void Stroke() override { t_.Stroke(); }
  void Text(std::string_view body, int x, int y) override { t_.Text(body, x, y); }

 private:
  FakeRenderer& t_;
};

// A provider handing out renderers that forward to target, recording the size asked for.
inline RendererProvider ProviderFor(FakeRenderer& target, int* width = nullptr,
                                    int* height = nullptr) {
  return [&target, width, height](int w, int h) -> std::unique_ptr<Renderer> {
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return std::make_unique<ForwardingRenderer>(target);
  };
}

// One glyphless font for every chart under test, so none loads the embedded one.
inline std::shared_ptr<const TrueTypeFont> FakeFontPtr() {
  static const auto font = std::make_shared<const testing_util::NamedFont>("Fake");
  return font;
}

}  // namespace tickmark::testing
