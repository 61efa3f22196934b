#pragma once
// Test and fuzz helpers: checks of rendered output. An SVG document must parse as XML (libxml2)
// with an svg root, a PNG must decode (libpng and stb_image) to the size it was asked for.

#include <cstring>
#include <memory>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "tickmark/testing/png_readers_test_util.hpp"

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

// True when png is read to its end, every checksum sound, by libpng and stb_image alike
// (png_readers_test_util.hpp) as a width x height image.
[[nodiscard]] inline bool DecodesAsPng(const std::string& png, int width, int height) {
  if (!PngReadersDisagree(png).empty()) return false;
  const ReadPng read = ReadPngWithStb(png);
  return read.Width == width && read.Height == height;
}

}  // namespace tickmark::testing_util
