#pragma once
// For tests that depend on the process's local zone: sets TZ for the lifetime of the object and
// restores the previous value (or its absence) afterwards.
//
//   const tickmark::testing::ScopedTZ tz("Asia/Kolkata");

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tickmark::testing {

class ScopedTZ {
 public:
  explicit ScopedTZ(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTZ() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTZ(const ScopedTZ&) = delete;
  ScopedTZ& operator=(const ScopedTZ&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace tickmark::testing
