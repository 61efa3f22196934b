#pragma once
// A renderer drawing through another at a scale factor: every pixel quantity it is given
// (coordinates, radii, stroke widths, dash lengths, font sizes) is multiplied by the factor, and
// text is measured back in its own units. A chart laid out in 1x pixels is drawn through it onto
// an image the factor times larger. Internal to the library.

#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "tickmark/backend/internal/marker_stamper.hpp"
#include "tickmark/backend/renderer.hpp"

namespace tickmark::internal {

class ScaledRenderer final : public Renderer, public MarkerStamper {
 public:
  // Draws onto target at scale (finite and positive).
  ScaledRenderer(std::unique_ptr<Renderer> target, double scale);

  void ArcTo(int cx, int cy, double rx, double ry, double startAngle, double delta) override;
  void Circle(double radius, int x, int y) override;
  void ClearTextRotation() override { t_->ClearTextRotation(); }
  void Close() override { t_->Close(); }
  void Fill() override { t_->Fill(); }
  void FillStroke() override { t_->FillStroke(); }
  [[nodiscard]] double GetDPI() const override { return t_->GetDPI(); }
  void LineTo(int x, int y) override;
  // The target's measure at the scaled font size, divided by the scale (rounded to whole pixels).
  [[nodiscard]] Box MeasureText(std::string_view body) override;
  void MoveTo(int x, int y) override;
  void QuadCurveTo(int cx, int cy, int x, int y) override;
  void ResetStyle() override { t_->ResetStyle(); }
  void Save(std::ostream& w) override { t_->Save(w); }
  void SetDPI(double dpi) override { t_->SetDPI(dpi); }
  void SetFillColor(Color c) override { t_->SetFillColor(c); }
  void SetFont(std::shared_ptr<const TrueTypeFont> f) override { t_->SetFont(std::move(f)); }
  void SetFontColor(Color c) override { t_->SetFontColor(c); }
  void SetFontSize(double size) override { t_->SetFontSize(size * scale_); }
  void SetStrokeColor(Color c) override { t_->SetStrokeColor(c); }
  void SetStrokeDashArray(const std::vector<double>& dashArray) override;
  void SetStrokeWidth(double width) override { t_->SetStrokeWidth(width * scale_); }
  void SetTextRotation(double radians) override { t_->SetTextRotation(radians); }
  void SetTitle(std::string_view title) override { t_->SetTitle(title); }
  void Stroke() override { t_->Stroke(); }
  void Text(std::string_view body, int x, int y) override;
  // The target's stamp of the outline and edge scaled; -1 when the target cannot stamp.
  int AddMarkerStamp(const MarkerOutline& outline, double edgeWidth) override;
  // The target's stamp at the scaled centre.
  void StampMarker(int id, int x, int y, Color fill, Color edge) override;

 private:
  // v times the scale, rounded to the nearest pixel (saturating).
  [[nodiscard]] int Scaled(int v) const noexcept;

  std::unique_ptr<Renderer> t_;
  double scale_;
  std::vector<double> dashes_;  // reused for the scaled dash pattern
};

}  // namespace tickmark::internal
