#pragma once
// The error of reading a chart description: its message starts with where the fault is, a JSON
// path ("Series[0].Style.StrokeWidth") or a CSV position ("prices.csv:12:3").

#include <stdexcept>
#include <string>

namespace tickmark::cli {

// A description that cannot be read; what() is "<location>: <what is wrong>".
class ReadError : public std::runtime_error {
 public:
  ReadError(const std::string& location, const std::string& message)
      : std::runtime_error(location + ": " + message), location_(location) {}

  // Where the fault is: the JSON path or CSV position that starts what().
  [[nodiscard]] const std::string& location() const noexcept { return location_; }

 private:
  std::string location_;
};

}  // namespace tickmark::cli
