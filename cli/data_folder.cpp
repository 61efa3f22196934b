#include "data_folder.hpp"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "tickmark/internal/quoted.hpp"

namespace tickmark::cli {
namespace {

using internal::Quoted;

// A descriptor closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) noexcept : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const noexcept { return fd_; }
  [[nodiscard]] int release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

constexpr int kFileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// openat2 below dir, refusing every link; -1 with errno ENOSYS where the kernel (or a seccomp
// filter, which answers EPERM) does not offer it.
int OpenBeneathKernel(int dir, const std::filesystem::path& relative) {
  open_how how{};
  how.flags = kFileFlags;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  const long fd = ::syscall(SYS_openat2, dir, relative.c_str(), &how, sizeof how);
  if (fd < 0 && (errno == EPERM || errno == E2BIG)) errno = ENOSYS;
  return static_cast<int>(fd);
}

// The same, one part at a time with O_NOFOLLOW: folders on the way, then the file.
int OpenBeneathPerComponent(int dir, const std::filesystem::path& relative) {
  const std::vector<std::filesystem::path> parts(relative.begin(), relative.end());
  int at = dir;
  const auto leave = [&] {
    const int error = errno;
    if (at != dir) ::close(at);
    errno = error;
  };
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const int next =
        ::openat(at, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    // A link to a folder fails as "not a folder"; say what it is.
    if (next < 0 && errno == ENOTDIR &&
        ::fstatat(at, parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      errno = ELOOP;
    }
    leave();
    if (next < 0) return -1;
    at = next;
  }
  const int fd = ::openat(at, parts.back().c_str(), kFileFlags | O_NOFOLLOW);
  leave();
  return fd;
}

// Memory for n bytes of input, not cleared. A large buffer asks for huge pages: filling it then
// takes a page fault per 2 MiB instead of one per 4 KiB, most of the time a large read takes.
std::unique_ptr<char[]> InputBuffer(std::size_t n) {
  auto bytes = std::make_unique_for_overwrite<char[]>(n);
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  constexpr std::uintptr_t kPage = 4096;
  if (n >= kHugePage) {
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.get());
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (start + n) & ~(kPage - 1);
    // Advice only: where the kernel has no huge pages, the memory is as good.
    (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
  return bytes;
}

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw DataFileError(Quoted(name) + " " + why);
}

}  // namespace

std::filesystem::path DataFolder::Relative(std::string_view name) const {
  const std::filesystem::path relative(name);
  const std::filesystem::path normal = relative.lexically_normal();
  if (name.find('\0') != std::string_view::npos) Fail(name, "holds a NUL byte");
  // Files come from the data folder and below: a description may not read elsewhere.
  if (name.empty() || relative.is_absolute() || relative.has_root_name() || normal.empty() ||
      normal == "." || *normal.begin() == "..") {
    Fail(name, "is not a path inside the data directory " + Quoted(path_.string()) +
                   " (give --data-dir to read from elsewhere)");
  }
  return normal;
}

const std::string* DataFolder::FromMemory(std::string_view name, std::size_t limit) const {
  const std::string relative = Relative(name).generic_string();
  if (memory_) {
    if (const auto it = memory_->find(relative); it != memory_->end()) {
      if (it->second.size() > limit) {
        Fail(name, "is larger than the limit of " + std::to_string(limit) + " bytes");
      }
      return &it->second;
    }
  }
  if (path_.empty())
    throw DataFileError("no file " + Quoted(name) + " (no data directory is given)");
  return nullptr;
}

int DataFolder::Open(std::string_view name, std::size_t limit) const {
  const std::filesystem::path relative = Relative(name);
  const Fd dir(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) {
    Fail(name, std::string("cannot be read: the data directory ") + Quoted(path_.string()) +
                   " cannot be opened: " + std::strerror(errno));
  }
  int fd = -1;
  if (resolution_ == Resolution::Kernel) fd = OpenBeneathKernel(dir.get(), relative);
  if (resolution_ == Resolution::PerComponent || (fd < 0 && errno == ENOSYS)) {
    fd = OpenBeneathPerComponent(dir.get(), relative);
  }
  if (fd < 0) {
    switch (errno) {
      case ENOENT:
      case ENOTDIR:
        throw DataFileError("no file " + Quoted(name) + " in the data directory " +
                            Quoted(path_.string()));
      case ELOOP:
      case EXDEV:
        Fail(name, "is reached through a symbolic link; links are not followed");
      default:
        Fail(name, std::string("cannot be opened: ") + std::strerror(errno));
    }
  }
  Fd file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fail(name, std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Fail(name, "is a directory, not a file");
  if (!S_ISREG(st.st_mode)) Fail(name, "is not a regular file (a FIFO, a device or a socket)");
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    Fail(name, "is larger than the limit of " + std::to_string(limit) + " bytes");
  }
  return file.release();
}

void DataFolder::Check(std::string_view name, std::size_t limit) const {
  if (FromMemory(name, limit) != nullptr) return;
  const Fd fd(Open(name, limit));
}

FileBytes DataFolder::Read(std::string_view name, std::size_t limit) const {
  IncrementalReader reader = Stream(name, limit);
  reader.ReadAll();
  return std::move(reader).Take();
}

IncrementalReader DataFolder::Stream(std::string_view name, std::size_t limit) const {
  if (const std::string* bytes = FromMemory(name, limit)) {
    auto copy = std::make_unique_for_overwrite<char[]>(bytes->size());
    std::memcpy(copy.get(), bytes->data(), bytes->size());
    return {std::move(copy), bytes->size()};
  }
  return {Open(name, limit), true, limit, Quoted(name)};
}

IncrementalReader::IncrementalReader(int fd, bool owned, std::size_t limit, std::string what)
    : fd_(fd), owned_(owned), limit_(limit), what_(std::move(what)) {
  // A regular file's length, and a byte more to see its end in the same step; a stream (or a file
  // that grows while it is read) may bring up to the limit and a byte to show it is past it.
  struct stat st {};
  capacity_ = limit + 1;
  try {
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      if (static_cast<std::uintmax_t>(st.st_size) > limit) TooLarge();
      capacity_ = static_cast<std::size_t>(st.st_size) + 1;
    }
    buffer_ = InputBuffer(capacity_);
  } catch (...) {
    if (owned_) ::close(fd_);
    throw;
  }
}

IncrementalReader::~IncrementalReader() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

void IncrementalReader::Read(std::size_t n) {
  if (ended_ || n == 0) return;
  if (size_ == capacity_) {
    if (capacity_ > limit_) TooLarge();
    // A regular file that grew after its length was taken.
    const std::size_t grown = std::min(capacity_ * 2, limit_ + 1);
    auto more = InputBuffer(grown);
    std::memcpy(more.get(), buffer_.get(), size_);
    buffer_ = std::move(more);
    capacity_ = grown;
  }
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get() + size_, std::min(n, capacity_ - size_));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw DataFileError(what_ + " cannot be read: " + std::strerror(errno));
    ended_ = got == 0;
    size_ += static_cast<std::size_t>(got);
    return;
  }
}

void IncrementalReader::ReadAll() {
  while (!ended_)
    Read(capacity_ - size_ + 1);
}

void IncrementalReader::TooLarge() const {
  throw DataFileError(what_ + " is larger than the limit of " + std::to_string(limit_) + " bytes");
}

FileBytes IncrementalReader::Take() && {
  return {std::move(buffer_), std::exchange(size_, 0)};
}

}  // namespace tickmark::cli
