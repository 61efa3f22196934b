#pragma once
// The folder a description reads its data files from, and the one way files are read from it:
// only regular files inside it, reached without following any symbolic link, opened without
// blocking and checked on the open descriptor, within a size limit.
//
//   DataFolder folder("charts/data");
//   folder.Check("prices.csv");                                  // throws DataFileError
//   FileBytes csv = folder.Read("prices.csv", kMaxCsvFileBytes);  // the same checks, then reads
//   IncrementalReader in = folder.Stream("prices.csv", kMaxCsvFileBytes);  // reads in steps
//   in.Read(1 << 16);                                                      // its first 64 KiB
//
// Names are relative ("prices.csv", "2024/prices.csv"); absolute names, names with a ".." part and
// names holding a NUL byte are refused before anything is opened. The folder itself is the
// caller's choice and may be reached through links.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tickmark::cli {

// A data file that cannot be read: what() says why, with the name quoted.
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of a file, read without first clearing the memory they go to.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(std::unique_ptr<char[]> bytes, std::size_t size) noexcept
      : bytes_(std::move(bytes)), size_(size) {}
  [[nodiscard]] std::string_view Text() const noexcept { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_{};
  std::size_t size_ = 0;
};

// A descriptor read in steps, so that a caller can look at the start of its input and stop before
// reading the rest. The bytes go to one buffer sized once (a regular file's length, else the
// limit, whose memory is only taken as bytes arrive), so no step copies the ones before.
class IncrementalReader {
 public:
  // Reads fd (closed by the reader when owned), at most limit bytes; what names it in errors.
  // Throws DataFileError at once for a regular file larger than limit.
  IncrementalReader(int fd, bool owned, std::size_t limit, std::string what);
  // size bytes already in memory: the input has ended.
  IncrementalReader(std::unique_ptr<char[]> whole, std::size_t size) noexcept
      : buffer_(std::move(whole)), size_(size), capacity_(size), ended_(true) {}
  ~IncrementalReader();
  IncrementalReader(const IncrementalReader&) = delete;
  IncrementalReader& operator=(const IncrementalReader&) = delete;

  // The bytes read so far.
  [[nodiscard]] std::string_view Text() const noexcept { return {buffer_.get(), size_}; }
  // Whether the input has ended (the last step read nothing).
  [[nodiscard]] bool Ended() const noexcept { return ended_; }
  // Reads up to n more bytes (fewer when a stream has fewer ready, none at the end); throws
  // DataFileError past the limit ("<what> is larger than the limit of N bytes") or when a read
  // fails.
  void Read(std::size_t n);
  // Reads to the end, with Read's errors.
  void ReadAll();
  // The bytes read so far; the reader is then empty.
  [[nodiscard]] FileBytes Take() &&;

 private:
  [[noreturn]] void TooLarge() const;

  std::unique_ptr<char[]> buffer_{};
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  int fd_ = -1;
  bool owned_ = false;
  bool ended_ = false;
  std::size_t limit_ = 0;
  std::string what_{};
};

// How a name is resolved below the folder.
enum class Resolution {
  Kernel,        // openat2 with RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS, else PerComponent
  PerComponent,  // every part opened with O_NOFOLLOW from the one before it
};

// Files a caller holds in memory rather than on disk (the CSV parts of an HTTP request), by
// their normal relative name ("a/b.csv").
using MemoryFiles = std::map<std::string, std::string, std::less<>>;

// A data folder. Cheap to copy; it holds no descriptor between reads.
class DataFolder {
 public:
  // The files below path; an empty path is no folder on disk at all, where only memory files
  // exist. memory, when given, holds files found by name before the folder's own.
  explicit DataFolder(std::filesystem::path path, Resolution resolution = Resolution::Kernel,
                      std::shared_ptr<const MemoryFiles> memory = {})
      : path_(std::move(path)), resolution_(resolution), memory_(std::move(memory)) {}

  // The folder, as given.
  [[nodiscard]] const std::filesystem::path& Path() const noexcept { return path_; }

  // The normal form of a relative name ("./a//b.csv" is "a/b.csv"). Throws DataFileError for an
  // empty name, an absolute one, one with a ".." part or a NUL byte.
  [[nodiscard]] std::filesystem::path Relative(std::string_view name) const;
  // Opens name and checks that it is a regular file of at most limit bytes; reads nothing.
  // Throws DataFileError: no such file, a symbolic link on the way, not a regular file (a folder,
  // a FIFO, a device), too large, or an error of the system.
  void Check(std::string_view name, std::size_t limit) const;
  // The bytes of name, with Check's checks made on the descriptor that reads them.
  [[nodiscard]] FileBytes Read(std::string_view name, std::size_t limit) const;
  // name opened with Check's checks, for reading in steps (a memory file is read whole).
  [[nodiscard]] IncrementalReader Stream(std::string_view name, std::size_t limit) const;

 private:
  [[nodiscard]] int Open(std::string_view name, std::size_t limit) const;
  // The memory file of name, checked against limit; null when memory holds no such file.
  [[nodiscard]] const std::string* FromMemory(std::string_view name, std::size_t limit) const;

  std::filesystem::path path_;
  Resolution resolution_;
  std::shared_ptr<const MemoryFiles> memory_;
};

}  // namespace tickmark::cli
