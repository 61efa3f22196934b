#include "tickmark/font/internal/free_type_error.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace tickmark::internal {

const char* FreeTypeErrorText(int code) noexcept {
  // fterrors.h expands into one case per error when these macros are defined before it is
  // included again.
#undef FTERRORS_H_
#define FT_ERROR_START_LIST switch (code) {
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "unknown error";
}

}  // namespace tickmark::internal
