/*
 * Replaces a file's contents by writing the bytes to a hidden temporary file beside the target and
 * renaming it over the target as the last step. Until that rename the target is untouched, and
 * each failure after creation unlinks the temporary before throwing.
 */
#include "atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace tickmark::cli {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int error) {
  throw std::runtime_error("cannot write " + path.string() + ": " + what + ": " +
                           std::strerror(error));
}

// The process's umask (reading it means setting it; it is put back at once).
mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  // A bare filename has an empty parent, hence "."; sharing the target's directory keeps rename
  // within one filesystem.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::string hidden(".");  // appended, not "." + name: g++ 12 -O3 warns falsely on the latter
  hidden += path.filename().string();
  hidden += ".XXXXXX";
  std::string pattern = (dir / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) Fail(path, "cannot create a temporary file in " + dir.string(), errno);
  const auto abandon = [&](const std::string& what) {
    // Saved first, since close and unlink may overwrite errno.
    const int error = errno;
    ::close(fd);
    ::unlink(name.data());
    Fail(path, what, error);
  };
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // abandon throws, so a negative n never reaches the unsigned cast below.
    if (n <= 0) abandon("write failed");
    written += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file as 0600; with umask 022 this gives 0644.
  if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0) abandon("cannot set its permissions");
  // Skips abandon, which would close fd a second time.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(name.data());
    Fail(path, "close failed", error);
  }
  if (::rename(name.data(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(name.data());
    Fail(path, "cannot rename the temporary file into place", error);
  }
}

}  // namespace tickmark::cli
