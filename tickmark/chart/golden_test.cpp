// Golden references: every gallery example and every edge-case chart (golden_charts_test_util.hpp),
// in both back-ends, against the hashes pinned in tests/golden/references.txt. An SVG is pinned by
// the hash of its bytes, a PNG by the hash of its size and decoded RGBA pixels, so a change of PNG
// encoder that keeps the pixels keeps the pins. Renders run with TZ=UTC (time labels are formatted
// in the local zone) and, for the example programs, LC_ALL=C. Every image a render completes must
// also pass readers we did not write: pngcheck, libpng read to the end and stb_image for PNG,
// xmllint for SVG.
//
// Environment:
//   TICKMARK_GOLDEN_UPDATE=1     rewrite the pins of the tests that run instead of checking them
//                                (scripts/golden-update does this on purpose);
//   TICKMARK_GOLDEN_DUMP=<dir>   also write every image and its hash into <dir>
//   (scripts/golden-diff
//                                compares two such directories).

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "absl/strings/str_format.h"
#include "absl/strings/str_split.h"
#include "tickmark/error.hpp"
#include "tickmark/testing/golden_charts_test_util.hpp"
#include "tickmark/testing/image_files_check_test_util.hpp"
#include "tickmark/testing/sample_renders_test_util.hpp"
#include "tickmark/testing/scoped_tz_test.hpp"

namespace tickmark {
namespace {

namespace fs = std::filesystem;
using Pins = std::map<std::string, std::string>;  // image name -> hash

constexpr const char* kUpdate = "TICKMARK_GOLDEN_UPDATE";
constexpr const char* kDump = "TICKMARK_GOLDEN_DUMP";
constexpr const char* kGalleryPrefix = "gallery-";

bool IsPng(const std::string& name) {
  return name.ends_with(".png");
}

// The pin of an image: FNV-1a of the SVG bytes, or of "<width>x<height>" and the RGBA pixels of a
// PNG ("undecodable" when libpng cannot read it).
std::string PinOf(const std::string& name, const std::string& bytes) {
  if (!IsPng(name)) return absl::StrFormat("%016x", testing_util::HashBytes(bytes));
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return "undecodable";
  image.format = PNG_FORMAT_RGBA;
  std::string pixels = absl::StrFormat("%dx%d:", image.width, image.height);
  const std::size_t header = pixels.size();
  pixels.resize(header + PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, pixels.data() + header, 0, nullptr) != 0;
  png_image_free(&image);
  if (!read) return "undecodable";
  return absl::StrFormat("%016x", testing_util::HashBytes(pixels));
}

Pins ReadPins(const std::string& path) {
  Pins pins;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string> fields = absl::StrSplit(line, ' ');
    if (fields.size() == 2) pins[fields[0]] = fields[1];
  }
  return pins;
}

void WritePins(const std::string& path, const Pins& pins) {
  std::ofstream out(path, std::ios::trunc);
  out << "# Golden references: image name, then the FNV-1a hash of the SVG bytes or of the PNG's\n"
         "# size and decoded RGBA pixels. Checked by tickmark/chart/golden_test.cpp; rewrite on "
         "purpose\n"
         "# with scripts/golden-update, see what changed with scripts/golden-diff.\n";
  for (const auto& [name, pin] : pins)
    out << name << ' ' << pin << '\n';
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// Checks (or, in update mode, rewrites) the pins of one group of images: those whose names
// satisfy owns. Every image must have its pin, and every pin of the group its image.
void CheckPins(const std::map<std::string, std::string>& images,
               const std::function<bool(const std::string&)>& owns) {
  Pins actual;
  for (const auto& [name, bytes] : images)
    actual[name] = PinOf(name, bytes);

  if (const char* dir = std::getenv(kDump)) {
    fs::create_directories(dir);
    std::ofstream hashes(fs::path(dir) / "hashes.txt", std::ios::app);
    for (const auto& [name, bytes] : images) {
      std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
      hashes << name << ' ' << actual[name] << '\n';
    }
  }

  const std::string path = TICKMARK_GOLDEN_REFERENCES;
  Pins pinned = ReadPins(path);
  if (std::getenv(kUpdate) != nullptr) {
    std::erase_if(pinned, [&](const auto& p) { return owns(p.first); });
    pinned.insert(actual.begin(), actual.end());
    WritePins(path, pinned);
    return;
  }
  for (const auto& [name, pin] : actual) {
    const auto it = pinned.find(name);
    if (it == pinned.end()) {
      ADD_FAILURE() << "golden image " << name
                    << " has no pin (new image? run scripts/golden-update)";
    } else if (it->second != pin) {
      ADD_FAILURE() << "golden image " << name << " changed: pinned " << it->second << ", now "
                    << pin << " (scripts/golden-diff shows old | new | difference)";
    }
  }
  for (const auto& [name, pin] : pinned) {
    if (owns(name) && !actual.contains(name)) {
      ADD_FAILURE() << "golden image " << name << " is pinned but no longer rendered";
    }
  }
}

// Writes the images into a directory of their own and checks them with the independent readers.
void ExpectReadersAccept(const std::map<std::string, std::string>& images) {
  char dir[] = "/tmp/tickmark-readers-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  for (const auto& [name, bytes] : images)
    std::ofstream(fs::path(dir) / name, std::ios::binary) << bytes;
  EXPECT_EQ(testing_util::ImageFilesFaults(dir), "");
  fs::remove_all(dir);
}

TEST(Golden, EdgeCaseCharts) {
  const testing::ScopedTZ tz("UTC");
  std::map<std::string, std::string> images;
  std::map<std::string, std::string> complete;  // the images whose render did not fail
  for (const auto& chart : testing_util::GoldenCharts()) {
    for (const auto& [extension, provider] :
         {std::pair<std::string, RendererProvider>{".svg", SVG}, {".png", PNG}}) {
      std::ostringstream out;
      try {
        chart.render(provider, out);
        complete[chart.name + extension] = out.str();
      } catch (const Error& e) {
        // A render that fails still pins what it wrote before the error, and the error.
        out << "\nerror: " << e.what();
      }
      images[chart.name + extension] = out.str();
    }
  }
  CheckPins(images, [](const std::string& name) { return !name.starts_with(kGalleryPrefix); });
  ExpectReadersAccept(complete);
}

#ifdef TICKMARK_GOLDEN_EXAMPLES
// Runs every example program into a directory of its own; each file it writes is pinned as
// gallery-<file name>.
TEST(Golden, GalleryExamples) {
  std::map<std::string, std::string> images;
  const std::vector<std::string> programs = absl::StrSplit(TICKMARK_GOLDEN_EXAMPLES, '|');
  for (const std::string& program : programs) {
    char dir[] = "/tmp/tickmark-golden-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string command = "env TZ=UTC LC_ALL=C '" + program + "' '" + dir + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      images[kGalleryPrefix + entry.path().filename().string()] = bytes.str();
    }
    fs::remove_all(dir);
  }
  CheckPins(images, [](const std::string& name) { return name.starts_with(kGalleryPrefix); });
  ExpectReadersAccept(images);
}
#endif

}  // namespace
}  // namespace tickmark
