#pragma once
// Where a JSON text that does not parse goes wrong. The DOM parser that reads descriptions stops
// at the first fault without saying where; walking the text again with simdjson's on-demand
// parser, which reports its position, finds the place:
//
//   const JsonSyntaxFault f = LocateJsonSyntaxError(text, error, 64);
//   // f.line 2, f.column 3, f.message "The JSON document has an improper structure: ..."

#include <cstddef>
#include <string>
#include <string_view>

#include "simdjson.h"

namespace tickmark::cli {

// A syntax fault of a JSON text.
struct JsonSyntaxFault {
  std::size_t line = 0;    // from 1; 0 when the fault could not be located
  std::size_t column = 0;  // from 1, counted in characters (UTF-8 sequences)
  std::string message{};   // what is wrong
};

// The fault of json, which the DOM parser refused with error (at most maxDepth levels deep).
[[nodiscard]] JsonSyntaxFault LocateJsonSyntaxError(std::string_view json,
                                                    simdjson::error_code error,
                                                    std::size_t maxDepth);

}  // namespace tickmark::cli
