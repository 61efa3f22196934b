#pragma once
// Writes the image to its output so that no reader sees a partial file and nothing is clobbered.
//
//   WriteOutput("chart.png", bytes);   // throws std::runtime_error naming the path

#include <filesystem>
#include <string_view>

namespace tickmark::cli {

// Where a regular file's bytes wait until they are complete.
enum class TemporaryFile {
  // An anonymous file (O_TMPFILE) that is named only when complete; a kill leaves nothing. Where
  // the file system lacks it, a Named one is used.
  Anonymous,
  // A ".tm-XXXXXX" file beside the target, removed on failure and when SIGINT, SIGTERM or SIGHUP
  // stops the process.
  Named,
};

// Writes bytes to path:
// - a path that is, or links to, something other than a regular file or directory (a FIFO, a
//   character device, standard output as /dev/stdout) is opened without being created or
//   truncated and written as a stream, in place;
// - otherwise the bytes go to a temporary file in the target's directory, which then replaces
//   the target at once (a link to a regular file is followed: the file it names is replaced, the
//   link stays). An existing file keeps its permission bits; a new one gets 0666 less the umask.
// The temporary name is short, so any target name the system allows works. Throws
// std::runtime_error naming the path; a failure leaves the target as it was.
void WriteOutput(const std::filesystem::path& path, std::string_view bytes,
                 TemporaryFile temporary = TemporaryFile::Anonymous);

}  // namespace tickmark::cli
