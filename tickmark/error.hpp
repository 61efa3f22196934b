#pragma once
// The one exception type of the library.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace tickmark {

// Where the fault behind an Error lies in the chart being rendered.
// For a bar or pie chart the "series" is the chart's one list of values: SeriesName is the label of
// the value at fault, SeriesIndex -1 and ValueIndex its position in Bars or Values.
struct ErrorLocation {
  std::string SeriesName{};  // the name of the series at fault
  int SeriesIndex = -1;      // its position in the chart's Series
  // For range and log-axis errors, the index of the series' first value that is NaN or infinite on
  // the failing axis (not positive as well, on a log axis); -1 when none is (an empty series, or
  // all values equal).
  int ValueIndex = -1;
  // The series' own Validate message when it fails too (an empty series explains itself); empty
  // when it passes.
  std::string SeriesError{};
  // For a stacked chart, the panel (from 0) whose chart is at fault; -1 otherwise. A panel error
  // that no series causes (a weight, an empty panel) has only this field set.
  int PanelIndex = -1;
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

  // Where the fault lies, when the thrower knows: a line chart's range and log-axis errors name the
  // series (and its first bad value) that made the range unusable, a bar or pie chart's value
  // errors the value, a stacked chart's errors the panel as well. Null otherwise.
  [[nodiscard]] const ErrorLocation* Where() const noexcept { return where_.get(); }

 private:
  // Shared, so that copying an Error never throws.
  std::shared_ptr<const ErrorLocation> where_;
};

}  // namespace tickmark
