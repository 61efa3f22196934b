#pragma once
// Test and fuzz helpers: checks of rendered output. An SVG document must parse as XML (libxml2)
// with an svg root, a PNG must decode (libpng) to the size it was asked for.

#include <png.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace tickmark::testing_util {

// True when svg is a well-formed XML document whose root element is <svg>.
[[nodiscard]] inline bool IsWellFormedSvg(const std::string& svg) {
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "fuzz.svg", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE),
      &xmlFreeDoc);
  if (doc == nullptr) return false;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  return root != nullptr && std::strcmp(reinterpret_cast<const char*>(root->name), "svg") == 0;
}

// True when png decodes completely to a width x height image.
[[nodiscard]] inline bool DecodesAsPng(const std::string& png, int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  const bool sized =
      static_cast<int>(image.width) == width && static_cast<int>(image.height) == height;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return sized && read;
}

}  // namespace tickmark::testing_util
