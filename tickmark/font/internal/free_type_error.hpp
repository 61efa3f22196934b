#pragma once
// FreeType error codes as text (this FreeType build carries no error strings of its own).

namespace tickmark::internal {

// FreeType's description of an error code, e.g. "unknown file format"; "unknown error" for a code
// FreeType does not define.
[[nodiscard]] const char* FreeTypeErrorText(int code) noexcept;

}  // namespace tickmark::internal
