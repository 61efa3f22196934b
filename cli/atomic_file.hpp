#pragma once
// Writes a file so that it appears whole or not at all: the bytes go to a temporary file in the
// target's directory, which is then renamed over the target.

#include <filesystem>
#include <string_view>

namespace tickmark::cli {

// Writes bytes to path through a temporary sibling and a rename; the file gets the permissions a
// newly created file would (0666 less the umask). Throws std::runtime_error naming the path; on
// failure neither the temporary file nor a partial target is left.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tickmark::cli
