#pragma once
// The embedded default font: Roboto Medium (Apache-2.0, see LICENSE-Apache-2.0 beside this file).

#include <span>

namespace tickmark::internal::roboto {

// The bytes of Roboto-Medium.ttf, compiled into the library.
extern const std::span<const unsigned char> Roboto;

}  // namespace tickmark::internal::roboto
