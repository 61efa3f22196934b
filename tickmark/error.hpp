#pragma once
// The one exception type of the library.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace tickmark {

// Where the fault behind an Error lies in the chart being rendered.
struct ErrorLocation {
  std::string SeriesName{};  // the name of the series at fault
  int SeriesIndex = -1;      // its position in the chart's Series
  // For range errors, the index of the series' first value that is NaN or infinite on the failing
  // axis; -1 when none is (an empty series, or all values equal).
  int ValueIndex = -1;
  // The series' own Validate message when it fails too (an empty series explains itself); empty
  // when it passes.
  std::string SeriesError{};
};

// Thrown by every operation that fails; what() is the message, word for word.
class Error : public std::runtime_error {
 public:
  // An error with the given message.
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  // An error with the given message and where its fault lies.
  Error(const std::string& message, ErrorLocation where)
      : std::runtime_error(message),
        where_(std::make_shared<const ErrorLocation>(std::move(where))) {}

  // Where the fault lies, when the thrower knows: a line chart's range errors name the series
  // (and its first bad value) that made the range unusable. Null otherwise.
  [[nodiscard]] const ErrorLocation* Where() const noexcept { return where_.get(); }

 private:
  // Shared, so that copying an Error never throws.
  std::shared_ptr<const ErrorLocation> where_;
};

}  // namespace tickmark
