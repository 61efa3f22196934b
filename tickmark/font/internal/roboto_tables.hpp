#pragma once
// The embedded Roboto Medium's parsed tables, generated from Roboto-Medium.ttf at build time by
// the run-time parser itself (cmake/generate_font_tables.cpp), so the default font needs no
// parsing in the process.

#include "tickmark/font/internal/font_tables.hpp"

namespace tickmark::internal::roboto {

// The tables of Roboto-Medium.ttf, in constant storage.
extern const FontTables Tables;

}  // namespace tickmark::internal::roboto
