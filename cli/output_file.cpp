#include "output_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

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

void WriteAll(const std::filesystem::path& path, int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail(path, "write failed", n < 0 ? errno : EIO);
    written += static_cast<std::size_t>(n);
  }
}

// The signals that stop a command from outside; a temporary name is removed when one arrives.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary name the signal handler removes. A handler can reach only static storage; the
// command writes one output at a time, and these are set only while signals are blocked.
char gTemporaryName[PATH_MAX];
volatile sig_atomic_t gTemporaryNamed = 0;

extern "C" void RemoveTemporaryAndStop(int signal) {
  if (gTemporaryNamed) ::unlink(gTemporaryName);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// While it lives, the stop signals remove the temporary name it holds (once Arm names it). Arm and
// Disarm run with those signals blocked, so a signal never sees a name half set up.
class TemporaryNameGuard {
 public:
  TemporaryNameGuard() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
      ::sigaction(kStopSignals[i], &action, &previous_[i]);
  }
  ~TemporaryNameGuard() {
    Block();
    gTemporaryNamed = 0;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
      ::sigaction(kStopSignals[i], &previous_[i], nullptr);
    Unblock();
  }
  TemporaryNameGuard(const TemporaryNameGuard&) = delete;
  TemporaryNameGuard& operator=(const TemporaryNameGuard&) = delete;

  // Runs make (which creates the file named gTemporaryName and says whether it did) with the stop
  // signals blocked, and arms the handler when it did.
  template <class Make>
  bool Arm(Make make) {
    Block();
    const bool made = make();
    const int error = errno;
    gTemporaryNamed = made ? 1 : 0;
    Unblock();
    errno = error;
    return made;
  }
  // Runs done (which renames or removes the temporary file) and disarms, signals blocked.
  template <class Done>
  int Disarm(Done done) {
    Block();
    const int result = done();
    const int error = errno;
    gTemporaryNamed = 0;
    Unblock();
    errno = error;
    return result;
  }

 private:
  void Block() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kStopSignals)
      sigaddset(&set, s);
    ::sigprocmask(SIG_BLOCK, &set, &blocked_);
  }
  void Unblock() { ::sigprocmask(SIG_SETMASK, &blocked_, nullptr); }

  struct sigaction previous_[std::size(kStopSignals)]{};
  sigset_t blocked_{};
};

// Sets gTemporaryName to a ".tm-XXXXXX" name in dir (the X's random unless for mkstemp).
bool SetTemporaryName(const std::filesystem::path& dir, bool random) {
  std::string name = (dir / ".tm-XXXXXX").string();
  if (name.size() >= sizeof gTemporaryName) return false;
  if (random) {
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::minstd_rand pick(seed());
    for (std::size_t i = name.size() - 6; i < name.size(); ++i)
      name[i] = kLetters[pick() % (sizeof kLetters - 1)];
  }
  std::memcpy(gTemporaryName, name.c_str(), name.size() + 1);
  return true;
}

// Renames the file named gTemporaryName over target, or removes it on failure.
void RenameIntoPlace(TemporaryNameGuard& guard, const std::filesystem::path& target) {
  if (guard.Disarm([&] {
        const int r = ::rename(gTemporaryName, target.c_str());
        if (r != 0) {
          const int error = errno;
          ::unlink(gTemporaryName);
          errno = error;
        }
        return r;
      }) != 0) {
    Fail(target, "cannot rename the temporary file into place", errno);
  }
}

// The bytes through a named temporary file.
void WriteThroughNamedFile(const std::filesystem::path& target, const std::filesystem::path& dir,
                           std::string_view bytes, mode_t mode) {
  TemporaryNameGuard guard;
  int fd = -1;
  if (!guard.Arm([&] {
        if (!SetTemporaryName(dir, false)) {
          errno = ENAMETOOLONG;
          return false;
        }
        fd = ::mkostemp(gTemporaryName, O_CLOEXEC);
        return fd >= 0;
      })) {
    Fail(target, "cannot create a temporary file in " + dir.string(), errno);
  }
  try {
    WriteAll(target, fd, bytes);
    if (::fchmod(fd, mode) != 0) Fail(target, "cannot set its permissions", errno);
    if (::close(std::exchange(fd, -1)) != 0) Fail(target, "close failed", errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    guard.Disarm([] { return ::unlink(gTemporaryName); });
    throw;
  }
  RenameIntoPlace(guard, target);
}

// The bytes through an anonymous file named once complete; false (nothing written) where the file
// system or /proc does not allow it.
bool WriteThroughAnonymousFile(const std::filesystem::path& target,
                               const std::filesystem::path& dir, std::string_view bytes,
                               mode_t mode) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return false;
    Fail(target, "cannot create a temporary file in " + dir.string(), errno);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  WriteAll(target, fd, bytes);
  if (::fchmod(fd, mode) != 0) Fail(target, "cannot set its permissions", errno);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // A new target gets its name directly; an existing one is replaced through a temporary name.
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno != EEXIST) {
    if (errno == ENOENT) return false;  // no /proc
    Fail(target, "cannot name the written file", errno);
  }
  TemporaryNameGuard guard;
  for (int attempt = 0;; ++attempt) {
    const bool named = guard.Arm([&] {
      return SetTemporaryName(dir, true) &&
             ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, gTemporaryName, AT_SYMLINK_FOLLOW) == 0;
    });
    if (named) break;
    if (errno != EEXIST || attempt == 100) Fail(target, "cannot name the written file", errno);
  }
  RenameIntoPlace(guard, target);
  return true;
}

// Opens a non-regular target and writes the bytes as a stream; false when the path turned out to
// be a regular file when opened.
bool WriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(path, "cannot open it", errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fail(path, "cannot read what it is", errno);
  if (S_ISREG(st.st_mode)) return false;
  WriteAll(path, fd, bytes);
  return true;
}

}  // namespace

void WriteOutput(const std::filesystem::path& path, std::string_view bytes,
                 TemporaryFile temporary) {
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail(path, "it is a directory", EISDIR);
  if (exists && !S_ISREG(st.st_mode) && WriteInPlace(path, bytes)) return;
  // A link to a regular file: the file is replaced where it is, and the link kept.
  std::error_code ec;
  std::filesystem::path target = path;
  if (exists && std::filesystem::is_symlink(path, ec)) {
    target = std::filesystem::canonical(path, ec);
    if (ec) target = path;
  }
  const mode_t mode = exists ? (st.st_mode & 0777) : (0666 & ~CurrentUmask());
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  if (temporary == TemporaryFile::Anonymous &&
      WriteThroughAnonymousFile(target, dir, bytes, mode)) {
    return;
  }
  WriteThroughNamedFile(target, dir, bytes, mode);
}

}  // namespace tickmark::cli
