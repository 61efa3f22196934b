#include "tickmark/drawing/internal/span_recording.hpp"

#include <algorithm>
#include <cstring>

namespace tickmark::drawing {
namespace {

// The bytes of a band of rows read from a recording.
constexpr std::size_t kBandBytes = std::size_t{64} << 10;

}  // namespace

// Reads a recording's rows a band at a time: the band is cleared and the runs of its rows blended
// into it, shape by shape in the order painted. Only the shapes that reach the band are visited:
// a shape joins the active list at the band of its first row and leaves it after its last run, so
// a chart of thousands of small shapes (candles, bars) costs no more per band than the few that
// cross it.
class SpanRecording::BandReader final : public RGBARowReader {
 public:
  BandReader(const SpanRecording& rec, int firstRow)
      : rec_(&rec),
        stride_(static_cast<std::size_t>(rec.width_) * 4),
        bandRows_(static_cast<int>(std::clamp<std::size_t>(kBandBytes / stride_, 1,
                                                           static_cast<std::size_t>(rec.height_)))),
        band_(std::make_unique_for_overwrite<std::uint8_t[]>(stride_ * bandRows_)) {
    for (std::size_t i = 0; i < rec.shapes_.size(); ++i) {
      const std::size_t c = rec.firstRunAt(rec.shapes_[i], firstRow);
      if (c < rec.shapes_[i].End) pending_.push_back({rec.run(c).Y, {i, c}});
    }
    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
      return a.Row != b.Row ? a.Row < b.Row : a.Shape.Index < b.Shape.Index;
    });
  }

  const std::uint8_t* Row(int y) override {
    if (y >= bandEnd_) compose(y, std::min(rec_->height_, y + bandRows_));
    return band_.get() + stride_ * static_cast<std::size_t>(y - bandStart_);
  }

 private:
  // A shape being read and its next run.
  struct Active {
    std::size_t Index;
    std::size_t Cursor;
  };
  // A shape not yet reached, and the row of its first run.
  struct Pending {
    int Row;
    Active Shape;
  };

  void compose(int y0, int y1) {
    bandStart_ = y0;
    bandEnd_ = y1;
    // The shapes whose first row is in the band join the active ones, in the order painted.
    const std::size_t before = active_.size();
    for (; nextPending_ < pending_.size() && pending_[nextPending_].Row < y1; ++nextPending_)
      active_.push_back(pending_[nextPending_].Shape);
    const auto byIndex = [](const Active& a, const Active& b) { return a.Index < b.Index; };
    std::sort(active_.begin() + static_cast<std::ptrdiff_t>(before), active_.end(), byIndex);
    std::inplace_merge(active_.begin(), active_.begin() + static_cast<std::ptrdiff_t>(before),
                       active_.end(), byIndex);
    std::memset(band_.get(), 0, stride_ * static_cast<std::size_t>(y1 - y0));
    std::size_t kept = 0;
    for (const Active& a : active_) {
      const Shape& shape = rec_->shapes_[a.Index];
      const std::size_t c = rec_->blendShape(band_.get(), y0, y1, shape, a.Cursor);
      if (c < shape.End) active_[kept++] = {a.Index, c};
    }
    active_.resize(kept);
  }

  const SpanRecording* rec_;
  std::size_t stride_;
  int bandRows_;
  std::unique_ptr<std::uint8_t[]> band_;
  std::vector<Pending> pending_;  // by first row, then in the order painted
  std::size_t nextPending_ = 0;
  std::vector<Active> active_;       // in the order painted
  int bandStart_ = 0, bandEnd_ = 0;  // the rows the band holds
};

SpanRecording::SpanRecording(int width, int height) noexcept : width_(width), height_(height) {}

std::unique_ptr<RGBARowReader> SpanRecording::Read(int firstRow) const {
  return std::make_unique<BandReader>(*this, firstRow);
}

void SpanRecording::SetColor(Color c) noexcept {
  color_ = Premultiply(c);
  shapeOpen_ = false;
}

void SpanRecording::openShape() {
  if (shapeOpen_) shapes_.back().End = runs_;
  shapes_.push_back({.Color = color_, .Begin = runs_, .End = runs_});
  shapeOpen_ = true;
}

void SpanRecording::Paint(std::span<const Span> spans, bool done) {
  if (color_.Alpha != 0) {
    for (const Span& s : spans) {
      const SpanColumns c = VisibleColumns(s, width_, height_);
      if (c.X0 >= c.X1) continue;
      int x0 = c.X0;
      const int x1 = c.X1;
      if (!shapeOpen_ || s.Y < lastY_) openShape();  // a shape's runs go down the picture
      lastY_ = s.Y;
      // Runs longer than a run can say are cut; each pixel gets the same blend either way.
      do {
        const auto length = std::min(static_cast<std::uint32_t>(x1 - x0), kMaxRunLength);
        if (next_ == blockEnd_) {
          blocks_.push_back(std::make_unique_for_overwrite<Run[]>(kBlockRuns));
          next_ = blocks_.back().get();
          blockEnd_ = next_ + kBlockRuns;
        }
        *next_++ = {s.Y, x0, length | std::uint32_t{s.Alpha} << 24};
        ++runs_;
        x0 += static_cast<int>(length);
      } while (x0 < x1);
    }
    if (shapeOpen_) shapes_.back().End = runs_;
  }
  if (done) shapeOpen_ = false;
}

std::size_t SpanRecording::Bytes() const noexcept {
  return blocks_.size() * kBlockRuns * sizeof(Run) + shapes_.capacity() * sizeof(Shape);
}

std::size_t SpanRecording::firstRunAt(const Shape& shape, int y) const noexcept {
  std::size_t lo = shape.Begin, hi = shape.End;
  if (run(lo).Y >= y) return lo;  // every shape from the top row, and shapes below y
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (run(mid).Y < y) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

std::size_t SpanRecording::blendShape(std::uint8_t* rows, int y0, int y1, const Shape& shape,
                                      std::size_t c) const noexcept {
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  for (; c < shape.End; ++c) {
    const Run& r = run(c);
    if (r.Y >= y1) break;
    if (r.Y < y0) continue;
    BlendRun(rows + stride * static_cast<std::size_t>(r.Y - y0) + std::size_t{4} * r.X0,
             static_cast<int>(r.LengthAlpha & kMaxRunLength), shape.Color, r.LengthAlpha >> 24);
  }
  return c;
}

void SpanRecording::CompositeInto(RGBAImage& img) const {
  for (const Shape& shape : shapes_)
    blendShape(img.Pix.data(), 0, height_, shape, shape.Begin);
}

RecordingPainter::RecordingPainter(int width, int height) {
  CheckRGBAImageSize(width, height);
  budget_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);  // a quarter
  recording_.emplace(width, height);
  if (budget_ < SpanRecording::kFirstBytes) static_cast<void>(Image());
}

void RecordingPainter::Paint(std::span<const Span> spans, bool done) {
  if (direct_) {
    direct_->Paint(spans, done);
    return;
  }
  recording_->Paint(spans, done);
  if (recording_->Bytes() > budget_) static_cast<void>(Image());
}

void RecordingPainter::SetColor(Color c) {
  color_ = c;
  if (direct_) {
    direct_->SetColor(c);
  } else {
    recording_->SetColor(c);
  }
}

RGBAImage& RecordingPainter::Image() {
  if (!direct_) {
    image_ = NewRGBAImage(recording_->Width(), recording_->Height());
    recording_->CompositeInto(image_);
    recording_.reset();
    direct_.emplace(image_);
    direct_->SetColor(color_);
  }
  return image_;
}

const SpanRecording* RecordingPainter::Recording() const noexcept {
  return recording_ ? &*recording_ : nullptr;
}

}  // namespace tickmark::drawing
