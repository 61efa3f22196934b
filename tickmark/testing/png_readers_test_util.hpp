#pragma once
// Test and fuzz helpers: PNG files read by two decoders we did not write. libpng reads the whole
// file to the end (png_read_end) with every chunk's CRC and the zlib stream's Adler-32 checked, a
// warning counted as a failure and no byte allowed after IEND; stb_image decodes it a second time,
// and both must give the same pixels.
//
//   const std::string fault = testing_util::PngReadersDisagree(bytes);  // "" when the file is sound

#include <png.h>
#include <stb_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tickmark::testing_util {

// A PNG decoded to straight RGBA, four bytes a pixel, row by row; Error says why it failed (empty
// when it did not).
struct ReadPng {
  std::string Error;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> RGBA;
};

namespace png_readers {

// What the libpng callbacks share: the file, how far it has been read, the first complaint.
struct Source {
  const std::string* Bytes = nullptr;
  std::size_t At = 0;
  std::string Complaint;
};

inline void OnError(png_structp png, png_const_charp message) {
  auto* src = static_cast<Source*>(png_get_error_ptr(png));
  if (src->Complaint.empty()) src->Complaint = message;
  png_longjmp(png, 1);
}

inline void OnWarning(png_structp png, png_const_charp message) {
  auto* src = static_cast<Source*>(png_get_error_ptr(png));
  if (src->Complaint.empty()) src->Complaint = std::string("warning: ") + message;
}

inline void OnRead(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  if (n > src->Bytes->size() - src->At) png_error(png, "file ends early");
  std::copy_n(src->Bytes->data() + src->At, n, out);
  src->At += n;
}

// The libpng calls, in a frame of their own: every object they touch lives in the caller, so a
// longjmp from libpng's error handler skips no destructor. False when libpng failed.
inline bool ReadWithLibpng(png_structp png, png_infop info, ReadPng* read,
                           std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_OFF);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  read->Width = static_cast<int>(png_get_image_width(png, info));
  read->Height = static_cast<int>(png_get_image_height(png, info));
  const std::size_t stride = png_get_rowbytes(png, info);
  if (stride != static_cast<std::size_t>(read->Width) * 4) png_error(png, "unexpected row size");
  read->RGBA.resize(stride * static_cast<std::size_t>(read->Height));
  rows->resize(static_cast<std::size_t>(read->Height));
  for (std::size_t y = 0; y < rows->size(); ++y)
    (*rows)[y] = read->RGBA.data() + y * stride;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace png_readers

// png read by libpng to its end, strictly (see the file comment).
[[nodiscard]] inline ReadPng ReadPngWithLibpng(const std::string& png) {
  ReadPng read;
  png_readers::Source src{.Bytes = &png, .At = 0, .Complaint = {}};
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, png_readers::OnError,
                                         png_readers::OnWarning);
  png_infop info = p != nullptr ? png_create_info_struct(p) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&p, nullptr, nullptr);
    read.Error = "libpng: out of memory";
    return read;
  }
  png_set_read_fn(p, &src, png_readers::OnRead);
  std::vector<png_bytep> rows;
  const bool ok = png_readers::ReadWithLibpng(p, info, &read, &rows);
  png_destroy_read_struct(&p, &info, nullptr);
  if (!ok || !src.Complaint.empty()) {
    read.Error = "libpng: " + (src.Complaint.empty() ? std::string("failed") : src.Complaint);
  } else if (src.At != png.size()) {
    read.Error = "libpng: " + std::to_string(png.size() - src.At) + " bytes after IEND";
  }
  return read;
}

// png decoded by stb_image.
[[nodiscard]] inline ReadPng ReadPngWithStb(const std::string& png) {
  ReadPng read;
  int channels = 0;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                            static_cast<int>(png.size()), &read.Width, &read.Height, &channels, 4),
      &stbi_image_free);
  if (pixels == nullptr) {
    read.Error = std::string("stb_image: ") + stbi_failure_reason();
    return read;
  }
  read.RGBA.assign(pixels.get(),
                   pixels.get() + static_cast<std::size_t>(read.Width) * read.Height * 4);
  return read;
}

// Empty when both decoders read png completely to the same size and pixels; else what failed.
[[nodiscard]] inline std::string PngReadersDisagree(const std::string& png) {
  const ReadPng strict = ReadPngWithLibpng(png);
  if (!strict.Error.empty()) return strict.Error;
  const ReadPng second = ReadPngWithStb(png);
  if (!second.Error.empty()) return second.Error;
  if (strict.Width != second.Width || strict.Height != second.Height)
    return "libpng and stb_image read different sizes";
  if (strict.RGBA != second.RGBA) return "libpng and stb_image read different pixels";
  return "";
}

}  // namespace tickmark::testing_util
