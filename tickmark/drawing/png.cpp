// The PNG container written directly: signature, IHDR, IDAT chunks holding one zlib stream, IEND.
// zlib deflates the scanlines as a raw stream at level 1 (the same deflate data libpng produced
// with these settings, so files are as small as before); the zlib header, the Adler-32 of the
// scanlines and every chunk's CRC-32 are written here, the checksums by libdeflate, which computes
// them an order of magnitude faster than zlib.

#include "tickmark/drawing/png.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "tickmark/drawing/png_scanline.hpp"
#include "tickmark/error.hpp"

namespace tickmark::drawing {
namespace {

constexpr int kCompressionLevel = 1;
// The largest IDAT chunk written; a long stream is split over several.
constexpr std::size_t kMaxChunkData = std::size_t{1} << 20;
// The zlib header of a stream with a 32 KiB window at level 1 (the fastest level flag).
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};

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
  crc = libdeflate_crc32(crc, data, n);
  std::array<std::uint8_t, 4> tail{};
  PutU32(tail.data(), crc);
  Write(out, head.data(), head.size());
  if (n > 0) Write(out, data, n);
  Write(out, tail.data(), tail.size());
}

// A zlib stream in memory: the header, raw deflate by zlib, and the Adler-32 of the input.
class ZlibStream {
 public:
  ZlibStream() {
    if (deflateInit2(&z_, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw Error("EncodePNG: out of memory");
    }
    Reset();
  }
  ZlibStream(const ZlibStream&) = delete;
  ZlibStream& operator=(const ZlibStream&) = delete;
  ~ZlibStream() { deflateEnd(&z_); }

  // Starts a new stream; what was added so far is dropped.
  void Reset() {
    deflateReset(&z_);
    grow(kZlibHeader.size());
    std::copy(kZlibHeader.begin(), kZlibHeader.end(), out_.begin());
    used_ = kZlibHeader.size();
    adler_ = 1;
  }
  // Compresses n bytes (n < 4 GiB) onto the stream.
  void Add(const std::uint8_t* data, std::size_t n) {
    adler_ = libdeflate_adler32(adler_, data, n);
    run(data, n, Z_NO_FLUSH);
  }
  // Ends the stream with the checksum.
  void Finish() {
    run(nullptr, 0, Z_FINISH);
    grow(used_ + 4);
    PutU32(out_.data() + used_, adler_);
    used_ += 4;
  }
  // The stream's bytes so far.
  [[nodiscard]] const std::uint8_t* Data() const noexcept { return out_.data(); }
  [[nodiscard]] std::size_t Size() const noexcept { return used_; }

 private:
  // At least n bytes in out_, growing geometrically.
  void grow(std::size_t n) {
    if (out_.size() < n) out_.resize(std::max({n, out_.size() * 2, std::size_t{1} << 16}));
  }

  void run(const std::uint8_t* data, std::size_t n, int flush) {
    z_.next_in = const_cast<Bytef*>(data);  // zlib only reads through its non-const input pointer
    z_.avail_in = static_cast<uInt>(n);
    for (;;) {
      grow(used_ + 1);
      const std::size_t room = std::min<std::size_t>(out_.size() - used_, UINT32_MAX);
      z_.next_out = out_.data() + used_;
      z_.avail_out = static_cast<uInt>(room);
      const int status = deflate(&z_, flush);
      used_ += room - z_.avail_out;
      if (status == Z_STREAM_END) return;
      if (status != Z_OK && status != Z_BUF_ERROR) throw Error("EncodePNG: deflate failed");
      if (flush == Z_NO_FLUSH && z_.avail_in == 0 && z_.avail_out > 0) return;
    }
  }

  z_stream z_{};
  std::vector<std::uint8_t> out_;
  std::size_t used_ = 0;
  std::uint32_t adler_ = 1;
};

// Compresses the scanlines of img onto z, as RGB when opaque is asked, else as RGBA; false when
// RGB was asked and a pixel is not opaque (z then holds a partial stream).
bool CompressScanlines(const RGBAImage& img, bool opaque, std::vector<std::uint8_t>& row,
                       ZlibStream& z) {
  const std::size_t n = ScanlineBytes(img.Width, opaque);
  for (int y = 0; y < img.Height; ++y) {
    if (opaque) {
      if (!OpaqueScanline(img.At(0, y), img.Width, row.data())) return false;
    } else {
      AlphaScanline(img.At(0, y), img.Width, row.data());
    }
    z.Add(row.data(), n);
  }
  return true;
}

}  // namespace

void EncodePNG(const RGBAImage& img, std::ostream& out) {
  if (img.Width <= 0 || img.Height <= 0 ||
      img.Pix.size() != img.Stride() * static_cast<std::size_t>(img.Height)) {
    throw Error("EncodePNG: the image's pixel buffer does not match its size");
  }
  if (out.fail()) FailStream();
  // Opaque images are written as RGB. Opacity is learnt while the rows are converted: the first
  // row with a pixel whose alpha is below 255 restarts the stream as RGBA.
  std::vector<std::uint8_t> row(ScanlineBytes(img.Width, false) + 1);
  ZlibStream z;
  bool opaque = CompressScanlines(img, true, row, z);
  if (!opaque) {
    z.Reset();
    CompressScanlines(img, false, row, z);
  }
  z.Finish();

  constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Write(out, kSignature.data(), kSignature.size());
  // Width, height, 8 bits a channel, colour type RGB (2) or RGBA (6); compression, filter
  // method and interlacing 0.
  std::array<std::uint8_t, 13> ihdr{};
  PutU32(ihdr.data(), static_cast<std::uint32_t>(img.Width));
  PutU32(ihdr.data() + 4, static_cast<std::uint32_t>(img.Height));
  ihdr[8] = 8;
  ihdr[9] = opaque ? 2 : 6;
  WriteChunk(out, "IHDR", ihdr.data(), ihdr.size());
  for (std::size_t at = 0; at < z.Size(); at += kMaxChunkData) {
    WriteChunk(out, "IDAT", z.Data() + at, std::min(kMaxChunkData, z.Size() - at));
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
