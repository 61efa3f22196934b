// PNG encoding through libpng. libpng reports errors by longjmp, so the only frame that calls
// setjmp (writeImage) holds no C++ object with a destructor, and every callback libpng calls
// catches what it could throw: no exception ever crosses libpng's C frames. The failure is turned
// into an Error once control is back in ordinary C++ code.

#include "tickmark/drawing/internal/png.hpp"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "tickmark/error.hpp"

namespace tickmark::drawing {
namespace {

constexpr int kCompressionLevel = 1;

// What the libpng callbacks share with EncodePNG; plain data, no allocation in the callbacks.
struct WriteState {
  std::ostream* Out = nullptr;
  bool StreamFailed = false;
  char Message[128] = {};

  bool Write(const png_byte* data, std::size_t n) noexcept {
    try {
      Out->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
      return !Out->fail();
    } catch (...) {
      return false;
    }
  }
};

extern "C" {

static void onError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  std::strncpy(state->Message, message ? message : "unknown error", sizeof state->Message - 1);
  png_longjmp(png, 1);
}

static void onWarning(png_structp, png_const_charp) {}

static void onWrite(png_structp png, png_bytep data, std::size_t n) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  if (!state->Write(data, n)) {
    state->StreamFailed = true;
    png_error(png, "write failed");
  }
}

static void onFlush(png_structp) {}

}  // extern "C"

// Owns libpng's write and info structures.
struct PngWriteStruct {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  PngWriteStruct() = default;
  PngWriteStruct(const PngWriteStruct&) = delete;
  PngWriteStruct& operator=(const PngWriteStruct&) = delete;
  ~PngWriteStruct() { png_destroy_write_struct(&Png, Info ? &Info : nullptr); }
};

// Row y of img, un-premultiplied, as RGB or RGBA bytes.
void convertRow(const RGBAImage& img, int y, bool opaque, png_bytep row) noexcept {
  const std::uint8_t* p = img.At(0, y);
  if (opaque) {
    for (int x = 0; x < img.Width; ++x, p += 4, row += 3)
      std::memcpy(row, p, 3);
    return;
  }
  for (int x = 0; x < img.Width; ++x, p += 4, row += 4) {
    const unsigned a = p[3];
    if (a == 255) {
      std::memcpy(row, p, 4);
    } else if (a == 0) {
      std::memset(row, 0, 4);
    } else {
      for (int c = 0; c < 3; ++c) {
        row[c] = static_cast<png_byte>(std::min(255u, (p[c] * 255u + a / 2) / a));
      }
      row[3] = static_cast<png_byte>(a);
    }
  }
}

void writeRows(png_structp png, const RGBAImage& img, bool opaque, png_bytep row) {
  for (int y = 0; y < img.Height; ++y) {
    convertRow(img, y, opaque, row);
    png_write_row(png, row);
  }
}

// The setjmp frame: false when libpng failed (the message is in the WriteState).
bool writeImage(png_structp png, png_infop info, const RGBAImage& img, bool opaque, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.Width), static_cast<png_uint_32>(img.Height),
               8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  writeRows(png, img, opaque, row);
  png_write_end(png, info);
  return true;
}

}  // namespace

void EncodePNG(const RGBAImage& img, std::ostream& out) {
  if (img.Width <= 0 || img.Height <= 0 ||
      img.Pix.size() != img.Stride() * static_cast<std::size_t>(img.Height)) {
    throw Error("EncodePNG: the image's pixel buffer does not match its size");
  }
  bool opaque = true;
  for (std::size_t i = 3; i < img.Pix.size() && opaque; i += 4)
    opaque = img.Pix[i] == 255;

  WriteState state;
  state.Out = &out;
  PngWriteStruct w;
  w.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
  if (w.Png != nullptr) w.Info = png_create_info_struct(w.Png);
  if (w.Png == nullptr || w.Info == nullptr) throw Error("EncodePNG: out of memory");
  png_set_write_fn(w.Png, &state, onWrite, onFlush);

  std::vector<png_byte> row(static_cast<std::size_t>(img.Width) * (opaque ? 3 : 4));
  if (!writeImage(w.Png, w.Info, img, opaque, row.data())) {
    if (state.StreamFailed) throw Error("EncodePNG: cannot write to the output stream");
    throw Error(std::string("EncodePNG: ") + state.Message);
  }
  bool flushed = false;
  try {
    flushed = !out.flush().fail();
  } catch (...) {
  }
  if (!flushed) throw Error("EncodePNG: cannot write to the output stream");
}

}  // namespace tickmark::drawing
