#pragma once
// A layout check for rendered charts: a renderer that wraps a back-end, draws through it and
// records where every text lands (its measured box placed at its anchor, turned with the text) and
// every axis-aligned filled rectangle (the canvas, bars, legend frames); and LayoutFaults, which
// lists what a reader would call a broken layout. Public interface only, so that the example
// programs can check their own charts too.
//
//   tickmark::testing_util::DrawnLayout drawn;
//   chart.Render(tickmark::testing_util::Recording(tickmark::PNG, drawn), out);
//   EXPECT_THAT(tickmark::testing_util::LayoutFaults(drawn), testing::IsEmpty());

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/core/box.hpp"

namespace tickmark::testing_util {

// A text as drawn: its body and the box it covers in the image.
struct PlacedText {
  std::string Body;
  Box Area;
};

// A filled axis-aligned rectangle, and how many points had been drawn before it.
struct DrawnRectangle {
  Box Area;
  std::size_t PointsBefore = 0;
};

// What a render drew, as boxes and points.
struct DrawnLayout {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  std::vector<PlacedText> Texts;
  std::vector<DrawnRectangle> Rectangles;  // the background first
  // The vertices of every stroked or filled straight path and the centres of circles (dots), in
  // drawing order: the data points of line charts, among others.
  std::vector<std::pair<std::int64_t, std::int64_t>> Points;
};

// Draws through inner and records into out.
class RecordingRenderer final : public Renderer {
 public:
  RecordingRenderer(std::unique_ptr<Renderer> inner, DrawnLayout& out)
      : inner_(std::move(inner)), out_(out) {}

  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override {
    curved_ = true;
    inner_->ArcTo(cx, cy, rx, ry, startAngle, delta);
  }
  void Circle(double radius, int x, int y) override {
    out_.Points.emplace_back(x, y);
    inner_->Circle(radius, x, y);
  }
  void ClearTextRotation() override {
    rotation_ = 0;
    inner_->ClearTextRotation();
  }
  void Close() override { inner_->Close(); }
  void Fill() override {
    RecordRectangle();
    inner_->Fill();
  }
  void FillStroke() override {
    RecordRectangle();
    inner_->FillStroke();
  }
  [[nodiscard]] double GetDPI() const override { return inner_->GetDPI(); }
  void LineTo(int x, int y) override {
    path_.emplace_back(x, y);
    inner_->LineTo(x, y);
  }
  [[nodiscard]] Box MeasureText(std::string_view body) override {
    return inner_->MeasureText(body);
  }
  void MoveTo(int x, int y) override {
    path_.assign(1, {x, y});
    curved_ = false;
    inner_->MoveTo(x, y);
  }
  void QuadCurveTo(int cx, int cy, int x, int y) override {
    curved_ = true;
    inner_->QuadCurveTo(cx, cy, x, y);
  }
  void ResetStyle() override { inner_->ResetStyle(); }
  void Save(std::ostream& w) override { inner_->Save(w); }
  void SetDPI(double dpi) override { inner_->SetDPI(dpi); }
  void SetFillColor(Color c) override { inner_->SetFillColor(c); }
  void SetFont(std::shared_ptr<const TrueTypeFont> f) override { inner_->SetFont(std::move(f)); }
  void SetFontColor(Color c) override { inner_->SetFontColor(c); }
  void SetFontSize(double size) override { inner_->SetFontSize(size); }
  void SetStrokeColor(Color c) override { inner_->SetStrokeColor(c); }
  void SetStrokeDashArray(const std::vector<double>& dashArray) override {
    inner_->SetStrokeDashArray(dashArray);
  }
  void SetStrokeWidth(double width) override { inner_->SetStrokeWidth(width); }
  void SetTextRotation(double radians) override {
    rotation_ = radians;
    inner_->SetTextRotation(radians);
  }
  void Stroke() override {
    out_.Points.insert(out_.Points.end(), path_.begin(), path_.end());
    path_.clear();
    inner_->Stroke();
  }
  void Text(std::string_view body, int x, int y) override {
    RecordText(body, x, y);
    inner_->Text(body, x, y);
  }
  void SetTitle(std::string_view title) override { inner_->SetTitle(title); }

 private:
  void RecordRectangle() {
    // A rectangle: a straight closed path over exactly two distinct x and two distinct y values.
    std::vector<std::int64_t> xs, ys;
    for (const auto& [x, y] : path_) {
      xs.push_back(x);
      ys.push_back(y);
    }
    const std::size_t pointsBefore = out_.Points.size();
    out_.Points.insert(out_.Points.end(), path_.begin(), path_.end());
    path_.clear();
    if (curved_ || xs.size() < 4) return;
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    if (xs.size() != 2 || ys.size() != 2) return;
    out_.Rectangles.push_back({Box{ys[0], xs[0], xs[1], ys[1], true}, pointsBefore});
  }

  void RecordText(std::string_view body, int x, int y) {
    if (body.empty()) return;
    Box size;
    if (rotation_ == 0) {
      size = inner_->MeasureText(body);
    } else {
      inner_->ClearTextRotation();
      size = inner_->MeasureText(body);
      inner_->SetTextRotation(rotation_);
    }
    const double w = static_cast<double>(size.Width());
    const double h = static_cast<double>(size.Height());
    if (w <= 0 || h <= 0) return;
    // The text's corners relative to its anchor (the baseline's left end), turned about it.
    const double c = std::cos(rotation_);
    const double s = std::sin(rotation_);
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& [px, py] : {std::pair{0.0, -h}, {w, -h}, {0.0, 0.0}, {w, 0.0}}) {
      const double rx = px * c - py * s;
      const double ry = px * s + py * c;
      minX = std::min(minX, rx);
      maxX = std::max(maxX, rx);
      minY = std::min(minY, ry);
      maxY = std::max(maxY, ry);
    }
    out_.Texts.push_back(
        {std::string(body), Box{y + std::llround(minY), x + std::llround(minX),
                                x + std::llround(maxX), y + std::llround(maxY), true}});
  }

  std::unique_ptr<Renderer> inner_;
  DrawnLayout& out_;
  std::vector<std::pair<std::int64_t, std::int64_t>> path_;
  bool curved_ = false;
  double rotation_ = 0;
};

// A provider of recording renderers over inner's; out receives the image size and the boxes.
inline RendererProvider Recording(RendererProvider inner, DrawnLayout& out) {
  return [inner = std::move(inner), &out](int width, int height) -> std::unique_ptr<Renderer> {
    out =
        DrawnLayout{.Width = width, .Height = height, .Texts = {}, .Rectangles = {}, .Points = {}};
    std::unique_ptr<Renderer> r = inner(width, height);
    if (!r) return nullptr;
    return std::make_unique<RecordingRenderer>(std::move(r), out);
  };
}

// The area two boxes share, 0 when they only touch.
inline std::int64_t SharedArea(const Box& a, const Box& b) {
  const std::int64_t w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
  const std::int64_t h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Whether inner lies entirely within outer.
inline bool Within(const Box& inner, const Box& outer) {
  return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
         inner.Bottom <= outer.Bottom;
}

// What is wrong with a drawn layout, one line per fault: two texts that overlap; a text not
// entirely inside the image; a text that crosses the edge of a filled rectangle other than the
// background (a title over a bar or the plot, an axis label reaching into the plot). A text may
// lie entirely inside a rectangle (a legend entry in the plot, a label in its frame).
inline std::vector<std::string> LayoutFaults(const DrawnLayout& d) {
  std::vector<std::string> faults;
  const Box image{0, 0, d.Width, d.Height, true};
  const auto show = [](const PlacedText& t) {
    return "\"" + t.Body + "\" (" + std::to_string(t.Area.Left) + "," + std::to_string(t.Area.Top) +
           ")-(" + std::to_string(t.Area.Right) + "," + std::to_string(t.Area.Bottom) + ")";
  };
  for (std::size_t i = 0; i < d.Texts.size(); ++i) {
    const PlacedText& t = d.Texts[i];
    if (!Within(t.Area, image)) faults.push_back("outside the image: " + show(t));
    for (std::size_t j = i + 1; j < d.Texts.size(); ++j) {
      if (SharedArea(t.Area, d.Texts[j].Area) > 0) {
        faults.push_back("texts overlap: " + show(t) + " and " + show(d.Texts[j]));
      }
    }
    for (std::size_t k = 1; k < d.Rectangles.size(); ++k) {
      const Box& rect = d.Rectangles[k].Area;
      if (Within(rect, image) && SharedArea(t.Area, rect) > 0 && !Within(t.Area, rect)) {
        faults.push_back("text crosses a filled shape's edge: " + show(t));
        break;
      }
    }
  }
  return faults;
}

// The points drawn before the rectangle at index legend (a legend's frame: the last rectangle of
// a chart whose only element is its legend) that lie strictly inside it: the data it hides.
inline std::size_t CoveredPoints(const DrawnLayout& d, std::size_t legend) {
  const DrawnRectangle& frame = d.Rectangles.at(legend);
  const Box& b = frame.Area;
  std::size_t covered = 0;
  for (std::size_t i = 0; i < frame.PointsBefore; ++i) {
    const auto [x, y] = d.Points[i];
    covered += x > b.Left && x < b.Right && y > b.Top && y < b.Bottom;
  }
  return covered;
}

}  // namespace tickmark::testing_util
