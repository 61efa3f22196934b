#pragma once
// Test helpers: Debian's Noto fonts (fonts-noto-core) and Droid Sans Fallback
// (fonts-droid-fallback, TrueType CJK), which scripts/install-deps installs, parsed once per test
// program.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tickmark/font/font.hpp"

namespace tickmark::testing_util {

inline constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline constexpr const char* kNotoArabic =
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
inline constexpr const char* kNotoHebrew =
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf";
inline constexpr const char* kNotoDevanagari =
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
inline constexpr const char* kNotoThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
inline constexpr const char* kDroidCjk =
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// The bytes of a file; empty when it cannot be read.
inline std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The font at path, parsed on first use; null when the file is missing.
inline std::shared_ptr<const TrueTypeFont> SystemFont(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const TrueTypeFont>> fonts;
  const std::lock_guard lock(mutex);
  auto& font = fonts[path];
  if (!font && std::filesystem::exists(path)) font = ParseFont(ReadFileBytes(path));
  return font;
}

}  // namespace tickmark::testing_util
