#pragma once
// The one exception type of the library.

#include <stdexcept>
#include <string>

namespace tickmark {

// Thrown by every operation that fails; what() is the message, word for word.
class Error : public std::runtime_error {
 public:
  // An error with the given message.
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tickmark
