#pragma once
// The pipeline stage that maps user coordinates to pixels.
//
//   Transformer toPixels(tr, rasterSink);
//   Flatten(path, toPixels, tr.GetScale());

#include "tickmark/drawing/internal/flattener.hpp"
#include "tickmark/drawing/internal/matrix.hpp"

namespace tickmark::drawing {

// Transforms the points of MoveTo and LineTo by Tr and forwards them; LineJoin, Close and End are
// forwarded unchanged. The next stage is not owned and must outlive the transformer.
class Transformer final : public Flattener {
 public:
  // Transforms every point by tr and forwards it to next.
  Transformer(const Matrix& tr, Flattener& next) noexcept : Tr(tr), next_(&next) {}

  // The transform applied to every point.
  Matrix Tr{};

  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void LineJoin() override { next_->LineJoin(); }
  void Close() override { next_->Close(); }
  void End() override { next_->End(); }

 private:
  Flattener* next_{};
};

}  // namespace tickmark::drawing
