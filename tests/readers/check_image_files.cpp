// Checks the image files of each directory named on the command line with readers we did not
// write: pngcheck, libpng read to the end and stb_image for every .png, xmllint for every .svg.
// Prints each fault and exits with 1 when there is one.
// Usage: check_image_files <dir>...

#include <cstdio>
#include <string>

#include "tickmark/testing/image_files_check_test_util.hpp"

int main(int argc, char** argv) {
  int status = argc > 1 ? 0 : 2;
  for (int i = 1; i < argc; ++i) {
    const std::string faults = tickmark::testing_util::ImageFilesFaults(argv[i]);
    if (!faults.empty()) {
      std::fprintf(stderr, "%s: %s", argv[i], faults.c_str());
      status = 1;
    }
  }
  return status;
}
