// Writes one picture of two PNG images side by side, old | new | difference, for
// scripts/golden-diff. In the difference panel unchanged pixels are the old image washed out
// towards white and changed pixels (or pixels only one image has) are solid red. A missing input
// counts as an empty image. Usage: golden_diff <old.png> <new.png> <out.png>; prints the number of
// changed pixels.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<png_byte> rgba;

  // The pixel at (x, y), or nullptr outside the image.
  [[nodiscard]] const png_byte* At(std::uint32_t x, std::uint32_t y) const {
    if (x >= width || y >= height) return nullptr;
    return &rgba[(std::size_t{y} * width + x) * 4];
  }
};

Image Read(const char* path) {
  Image out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return out;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    out.rgba.clear();
    return out;
  }
  out.width = image.width;
  out.height = image.height;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: golden_diff <old.png> <new.png> <out.png>\n");
    return 2;
  }
  const Image before = Read(argv[1]);
  const Image after = Read(argv[2]);
  constexpr std::uint32_t kGap = 8;
  const std::uint32_t w = std::max({before.width, after.width, std::uint32_t{1}});
  const std::uint32_t h = std::max({before.height, after.height, std::uint32_t{1}});
  Image out{.width = 3 * w + 2 * kGap, .height = h, .rgba = {}};
  out.rgba.assign(std::size_t{out.width} * out.height * 4, 160);  // grey behind and between panels
  auto put = [&](std::uint32_t x, std::uint32_t y, const png_byte* px) {
    std::memcpy(&out.rgba[(std::size_t{y} * out.width + x) * 4], px, 4);
  };
  std::size_t changed = 0;
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const png_byte* a = before.At(x, y);
      const png_byte* b = after.At(x, y);
      if (a != nullptr) put(x, y, a);
      if (b != nullptr) put(w + kGap + x, y, b);
      if (a == nullptr && b == nullptr) continue;
      png_byte diff[4] = {255, 0, 0, 255};
      if (a != nullptr && b != nullptr && std::memcmp(a, b, 4) == 0) {
        for (int c = 0; c < 3; ++c)
          diff[c] = static_cast<png_byte>(255 - (255 - a[c]) / 4);
      } else {
        ++changed;
      }
      put(2 * (w + kGap) + x, y, diff);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = out.width;
  image.height = out.height;
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, argv[3], 0, out.rgba.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "golden_diff: cannot write %s: %s\n", argv[3], image.message);
    return 1;
  }
  std::printf("%zu\n", changed);
  return 0;
}
