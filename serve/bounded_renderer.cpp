/*
 * Puts a cost limit around a renderer provider in two stages. The wrapped provider first compares
 * the requested image size with the pixel limit, then hands back a forwarding renderer that owns
 * the real one and knows the deadline. Painting, text and saving read the clock before they are
 * forwarded, path calls only now and then, so a late render ends with DeadlinePassed thrown out of
 * a drawing call. State setters and measurements pass straight through.
 */
#include "bounded_renderer.hpp"

#include <string>
#include <utility>

namespace tickmark::serve {
namespace {

// Forwards every call to the renderer it wraps, checking the clock on the calls that do work.
// Path building is checked every kPathCallsPerCheck calls (a million-point line makes a million
// LineTo calls), painting and text on every call.
class DeadlineRenderer final : public Renderer {
 public:
  DeadlineRenderer(std::unique_ptr<Renderer> inner, std::chrono::steady_clock::time_point deadline)
      : inner_(std::move(inner)), deadline_(deadline) {}

  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override {
    PathCall();
    inner_->ArcTo(cx, cy, rx, ry, startAngle, delta);
  }
  void Circle(double radius, int x, int y) override {
    PathCall();
    inner_->Circle(radius, x, y);
  }
  void ClearTextRotation() override { inner_->ClearTextRotation(); }
  void Close() override { inner_->Close(); }
  void Fill() override {
    Check();
    inner_->Fill();
  }
  void FillStroke() override {
    Check();
    inner_->FillStroke();
  }
  [[nodiscard]] double GetDPI() const override { return inner_->GetDPI(); }
  void LineTo(int x, int y) override {
    PathCall();
    inner_->LineTo(x, y);
  }
  [[nodiscard]] Box MeasureText(std::string_view body) override {
    return inner_->MeasureText(body);
  }
  void MoveTo(int x, int y) override {
    PathCall();
    inner_->MoveTo(x, y);
  }
  void QuadCurveTo(int cx, int cy, int x, int y) override {
    PathCall();
    inner_->QuadCurveTo(cx, cy, x, y);
  }
  void ResetStyle() override { inner_->ResetStyle(); }
  // The check comes before the inner renderer is asked to write, so a render already late throws
  // here with nothing sent to w by this call.
  void Save(std::ostream& w) override {
    Check();
    inner_->Save(w);
  }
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
  void SetTextRotation(double radians) override { inner_->SetTextRotation(radians); }
  void Stroke() override {
    Check();
    inner_->Stroke();
  }
  void Text(std::string_view body, int x, int y) override {
    Check();
    inner_->Text(body, x, y);
  }
  void SetTitle(std::string_view title) override { inner_->SetTitle(title); }

 private:
  static constexpr unsigned kPathCallsPerCheck = 4096;

  // The counter runs on across paths and is not reset by Fill or Stroke. A line of 1,000,000
  // points reads the clock about 244 times. When the unsigned counter wraps, the spacing stays
  // even, because 4096 divides its range.
  void PathCall() {
    if (++pathCalls_ % kPathCallsPerCheck == 0) Check();
  }
  void Check() const {
    if (std::chrono::steady_clock::now() >= deadline_) throw DeadlinePassed();
  }

  std::unique_ptr<Renderer> inner_;
  std::chrono::steady_clock::time_point deadline_;
  unsigned pathCalls_ = 0;
};

}  // namespace

RendererProvider BoundedProvider(RendererProvider inner, RenderBounds bounds) {
  return [inner = std::move(inner), bounds](int width, int height) -> std::unique_ptr<Renderer> {
    // Widening before the multiplication keeps the product exact: 100000 by 100000 is
    // 10,000,000,000, which an int cannot hold. An image of exactly maxPixels passes.
    const std::int64_t pixels = std::int64_t{width} * height;
    if (pixels > bounds.maxPixels) {
      throw PixelLimitPassed("image of " + std::to_string(width) + "\xC3\x97" +
                             std::to_string(height) + " pixels exceeds the server's limit of " +
                             std::to_string(bounds.maxPixels) + " pixels");
    }
    // The inner provider runs only after the size test, so a refused image never gets a renderer.
    return std::make_unique<DeadlineRenderer>(inner(width, height), bounds.deadline);
  };
}

}  // namespace tickmark::serve
