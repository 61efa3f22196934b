// The PNG container written directly: signature, IHDR, IDAT chunks holding one zlib stream, IEND.
// ScanlineDeflate compresses the scanlines; the zlib header, the Adler-32 of the scanlines and
// every chunk's CRC-32 are written here, the checksums by libdeflate.

#include "tickmark/drawing/internal/png.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "tickmark/drawing/internal/deflate/scanline_deflate.hpp"
#include "tickmark/drawing/internal/png_scanline.hpp"
#include "tickmark/drawing/internal/spare_buffers.hpp"
#include "tickmark/error.hpp"

namespace tickmark::drawing {
namespace {

// The largest IDAT chunk written; a long stream is split over several.
constexpr std::size_t kMaxChunkData = std::size_t{1} << 20;
// The zlib header of a stream with a 32 KiB window, compressed with the fastest method.
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
// At most this many stripes are deflated at once.
constexpr int kMaxPNGThreads = 64;

void PutU32(std::uint8_t* p, std::uint32_t v) noexcept {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

[[noreturn]] void FailStream() {
  throw Error("EncodePNG: cannot write to the output stream");
}

void Write(std::ostream& out, const void* data, std::size_t n) {
  try {
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
  } catch (...) {
    FailStream();
  }
  if (out.fail()) FailStream();
}

// One chunk: length, type, data, CRC-32 of type and data.
void WriteChunk(std::ostream& out, const char (&type)[5], const std::uint8_t* data, std::size_t n) {
  std::array<std::uint8_t, 8> head{};
  PutU32(head.data(), static_cast<std::uint32_t>(n));
  std::copy(type, type + 4, head.begin() + 4);
  std::uint32_t crc = libdeflate_crc32(0, head.data() + 4, 4);
  // libdeflate_crc32 given a null buffer returns the initial value instead of continuing the CRC
  // it was handed, so an empty chunk (IEND) must not reach it.
  if (n > 0) crc = libdeflate_crc32(crc, data, n);
  std::array<std::uint8_t, 4> tail{};
  PutU32(tail.data(), crc);
  Write(out, head.data(), head.size());
  if (n > 0) Write(out, data, n);
  Write(out, tail.data(), tail.size());
}

// The Adler-32 of two byte sequences joined, from the Adler-32 of each and the second's length:
// the byte sum of the join is a + b - 1, and the sum of sums gains n times the first byte sum.
std::uint32_t CombineAdler(std::uint32_t first, std::uint32_t second, std::size_t n) noexcept {
  constexpr std::uint64_t kMod = 65521;
  const std::uint64_t a1 = first & 0xffff, b1 = first >> 16;
  const std::uint64_t a2 = second & 0xffff, b2 = second >> 16;
  const std::uint64_t a = (a1 + a2 + kMod - 1) % kMod;
  const std::uint64_t b = (b1 + b2 + (n % kMod) * ((a1 + kMod - 1) % kMod)) % kMod;
  return static_cast<std::uint32_t>(b << 16 | a);
}

// The scanlines of rows [y0, y1) of an image, deflated on their own: one piece of the image's zlib
// stream. The first piece starts with the zlib header; every piece but the last ends on a byte
// boundary with a sync flush (no final block), so the pieces joined are one valid stream; the last
// ends the deflate data and is followed by the Adler-32 of all scanlines. A piece after the first
// may refer back to the rows above it (as many as the deflate window holds), which the decoder has
// when it reaches the piece.
class Stripe {
 public:
  Stripe(int y0, int y1, bool first, bool last)
      : y0_(y0), y1_(y1), first_(first), last_(last), out_(SparePool<std::uint8_t>::Take()) {}
  ~Stripe() { SparePool<std::uint8_t>::Give(out_); }
  Stripe(const Stripe&) = delete;
  Stripe& operator=(const Stripe&) = delete;

  // Compresses the stripe's rows of the picture as RGB when opaque is asked, else as RGBA. Returns
  // false when RGB was asked and a pixel is not opaque; the stripe then holds nothing usable.
  bool Compress(const RGBARows& rows, bool opaque) {
    out_.clear();
    if (first_) out_.insert(out_.end(), kZlibHeader.begin(), kZlibHeader.end());
    const int width = rows.Width();
    const std::size_t n = ScanlineBytes(width, opaque);
    const int history =
        n <= ScanlineDeflate::kWindow
            ? static_cast<int>(std::min<std::size_t>(y0_, ScanlineDeflate::kWindow / n))
            : 0;
    const std::unique_ptr<RGBARowReader> reader = rows.Read(y0_ - history);
    const auto scanline = [&](int y, std::uint8_t* row) {
      if (!opaque) {
        AlphaScanline(reader->Row(y), width, row);
        return true;
      }
      return OpaqueScanline(reader->Row(y), width, row);
    };
    deflate_.Start(n, opaque ? 3 : 4, out_);
    for (int y = y0_ - history; y < y0_; ++y) {
      if (!scanline(y, deflate_.NextRow())) return false;
      deflate_.CommitHistory();
    }
    adler_ = 1;
    for (int y = y0_; y < y1_; ++y) {
      std::uint8_t* row = deflate_.NextRow();
      if (!scanline(y, row)) return false;
      adler_ = libdeflate_adler32(adler_, row, n);
      deflate_.CommitRow();
    }
    deflate_.Finish(last_);
    bytesIn_ = n * static_cast<std::size_t>(y1_ - y0_);
    return true;
  }
  // Appends the Adler-32 of the whole image's scanlines (the last stripe only).
  void AppendAdler(std::uint32_t adler) {
    out_.resize(out_.size() + 4);
    PutU32(out_.data() + out_.size() - 4, adler);
  }
  // The Adler-32 of this stripe's scanlines and their size, after Compress.
  [[nodiscard]] std::uint32_t Adler() const noexcept { return adler_; }
  [[nodiscard]] std::size_t BytesIn() const noexcept { return bytesIn_; }
  // The stripe's piece of the zlib stream.
  [[nodiscard]] const std::uint8_t* Data() const noexcept { return out_.data(); }
  [[nodiscard]] std::size_t Size() const noexcept { return out_.size(); }

 private:
  int y0_, y1_;
  bool first_, last_;
  ScanlineDeflate deflate_;
  std::vector<std::uint8_t> out_;  // capacity from and back to this thread's SparePool
  std::uint32_t adler_ = 1;
  std::size_t bytesIn_ = 0;
};

// Compresses every stripe, stripes after the first on threads of their own (or on the calling
// thread when no thread can be started); false when RGB was asked and a pixel is not opaque.
// Rethrows the first stripe's failure.
bool CompressStripes(const RGBARows& rows, bool opaque,
                     std::vector<std::unique_ptr<Stripe>>& stripes) {
  std::vector<char> ok(stripes.size(), 0);
  std::vector<std::exception_ptr> failed(stripes.size());
  const auto work = [&](std::size_t i) {
    try {
      ok[i] = stripes[i]->Compress(rows, opaque);
    } catch (...) {
      failed[i] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(stripes.size() - 1);
    for (std::size_t i = 1; i < stripes.size(); ++i) {
      try {
        threads.emplace_back(work, i);
      } catch (const std::system_error&) {
        work(i);
      }
    }
    work(0);
  }
  for (const auto& e : failed) {
    if (e) std::rethrow_exception(e);
  }
  return std::all_of(ok.begin(), ok.end(), [](char v) { return v != 0; });
}

// An image in memory read as rows.
class ImageRows final : public RGBARows {
 public:
  explicit ImageRows(const RGBAImage& img) noexcept : img_(&img) {}
  [[nodiscard]] int Width() const noexcept override { return img_->Width; }
  [[nodiscard]] int Height() const noexcept override { return img_->Height; }
  [[nodiscard]] std::unique_ptr<RGBARowReader> Read(int /*firstRow*/) const override {
    return std::make_unique<Reader>(*img_);
  }

 private:
  class Reader final : public RGBARowReader {
   public:
    explicit Reader(const RGBAImage& img) noexcept : img_(&img) {}
    const std::uint8_t* Row(int y) override { return img_->At(0, y); }

   private:
    const RGBAImage* img_;
  };
  const RGBAImage* img_;
};

}  // namespace

void EncodePNG(const RGBAImage& img, std::ostream& out) {
  EncodePNG(img, out, PNGEncodeOptions{});
}

void EncodePNG(const RGBAImage& img, std::ostream& out, const PNGEncodeOptions& options) {
  if (img.Width <= 0 || img.Height <= 0 ||
      img.Pix.size() != img.Stride() * static_cast<std::size_t>(img.Height)) {
    throw Error("EncodePNG: the image's pixel buffer does not match its size");
  }
  EncodePNG(ImageRows(img), out, options);
}

void EncodePNG(const RGBARows& rows, std::ostream& out, const PNGEncodeOptions& options) {
  const int width = rows.Width(), height = rows.Height();
  if (width <= 0 || height <= 0) throw Error("EncodePNG: the picture's size is not positive");
  if (out.fail()) FailStream();
  // Opaque images are written as RGB. Opacity is learnt while the rows are converted: the first
  // row with a pixel whose alpha is below 255 restarts the stream as RGBA.
  const int threads = width * std::int64_t{height} >= kParallelPNGMinPixels
                          ? std::clamp(options.Threads, 1, std::min(height, kMaxPNGThreads))
                          : 1;
  std::vector<std::unique_ptr<Stripe>> stripes;
  for (int i = 0; i < threads; ++i) {
    const int y0 = static_cast<int>(std::int64_t{height} * i / threads);
    const int y1 = static_cast<int>(std::int64_t{height} * (i + 1) / threads);
    stripes.push_back(std::make_unique<Stripe>(y0, y1, i == 0, i == threads - 1));
  }
  const bool opaque = CompressStripes(rows, true, stripes);
  if (!opaque) CompressStripes(rows, false, stripes);
  std::uint32_t adler = stripes[0]->Adler();
  for (std::size_t i = 1; i < stripes.size(); ++i) {
    adler = CombineAdler(adler, stripes[i]->Adler(), stripes[i]->BytesIn());
  }
  stripes.back()->AppendAdler(adler);

  constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Write(out, kSignature.data(), kSignature.size());
  // Width, height, 8 bits a channel, colour type RGB (2) or RGBA (6); compression, filter
  // method and interlacing 0.
  std::array<std::uint8_t, 13> ihdr{};
  PutU32(ihdr.data(), static_cast<std::uint32_t>(width));
  PutU32(ihdr.data() + 4, static_cast<std::uint32_t>(height));
  ihdr[8] = 8;
  ihdr[9] = opaque ? 2 : 6;
  WriteChunk(out, "IHDR", ihdr.data(), ihdr.size());
  for (const auto& stripe : stripes) {
    for (std::size_t at = 0; at < stripe->Size(); at += kMaxChunkData) {
      WriteChunk(out, "IDAT", stripe->Data() + at, std::min(kMaxChunkData, stripe->Size() - at));
    }
  }
  WriteChunk(out, "IEND", nullptr, 0);
  bool flushed = false;
  try {
    flushed = !out.flush().fail();
  } catch (...) {
  }
  if (!flushed) FailStream();
}

}  // namespace tickmark::drawing
