#pragma once
// For tests: sets the process's local time zone (the TZ variable) for the life of an object.

#include <cstdlib>
#include <optional>
#include <string>

namespace tickmark::testing {

// Sets TZ to the given zone name, and restores the previous value (or its absence) when destroyed.
class LocalZone {
 public:
  explicit LocalZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
  }
  ~LocalZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace tickmark::testing
