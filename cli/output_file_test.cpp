#include "output_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tickmark::cli {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tickmark-output-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename());
    return names;
  }

  fs::path dir_;
};

constexpr TemporaryFile kBoth[] = {TemporaryFile::Anonymous, TemporaryFile::Named};

TEST_F(OutputFileTest, KeepsModesLinksAndLongNames) {
  for (const TemporaryFile temporary : kBoth) {
    const std::string label = temporary == TemporaryFile::Named ? "named" : "anonymous";
    // An existing file keeps its permission bits.
    const fs::path kept = dir_ / "kept.png";
    std::ofstream(kept) << "old";
    ::chmod(kept.c_str(), 0600);
    WriteOutput(kept, "new", temporary);
    EXPECT_EQ(Slurp(kept), "new") << label;
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << label;
    // A link to a file: the file is replaced, the link stays.
    fs::create_symlink("kept.png", dir_ / "link.png");
    WriteOutput(dir_ / "link.png", "through", temporary);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.png")) << label;
    EXPECT_EQ(Slurp(kept), "through") << label;
    // The longest name a file may have.
    const fs::path longest = dir_ / std::string(255, 'x');
    WriteOutput(longest, "long", temporary);
    EXPECT_EQ(Slurp(longest), "long") << label;
    WriteOutput(longest, "longer", temporary);  // replaced through a temporary name
    EXPECT_EQ(Slurp(longest), "longer") << label;
    EXPECT_EQ(Entries().size(), 3u) << label;  // nothing temporary left
    fs::remove(dir_ / "link.png");
    fs::remove(kept);
    fs::remove(longest);
  }
}

TEST_F(OutputFileTest, WritesFifosAndDevicesInPlace) {
  // A FIFO stays a FIFO; its reader gets the bytes.
  const fs::path fifo = dir_ / "pipe.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = Slurp(fifo); });
  WriteOutput(fifo, "streamed");
  reader.join();
  EXPECT_EQ(got, "streamed");
  EXPECT_TRUE(fs::is_fifo(fifo));
  // A character device, and a link to one, are written, not replaced.
  WriteOutput("/dev/null", "discarded");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  fs::create_symlink("/dev/null", dir_ / "null.png");
  WriteOutput(dir_ / "null.png", "discarded");
  EXPECT_TRUE(fs::is_symlink(dir_ / "null.png"));
  EXPECT_EQ(Entries().size(), 2u);
  EXPECT_THROW(WriteOutput(dir_, "a directory"), std::runtime_error);
}

// A child process writing a large file is stopped by SIGTERM while it writes: nothing but the
// old file, whole, or the new one, whole, is left.
TEST_F(OutputFileTest, AKillDuringTheWriteLeavesNothingBehind) {
  const std::string big(std::size_t{16} << 20, 'b');
  for (const TemporaryFile temporary : kBoth) {
    const fs::path target = dir_ / "big.png";
    std::ofstream(target) << "old";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      WriteOutput(target, big, temporary);
      ::_exit(0);
    }
    // Wait until the write has begun: a temporary name appears, or (anonymous) a moment passes.
    for (int i = 0; i < 2000; ++i) {
      if (temporary == TemporaryFile::Anonymous && i == 5) break;
      if (Entries().size() > 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::vector<std::string> left = Entries();
    ASSERT_EQ(left.size(), 1u) << left.back();
    const std::string content = Slurp(target);
    EXPECT_TRUE(content == "old" || content.size() == big.size()) << content.size();
    fs::remove(target);
  }
}

}  // namespace
}  // namespace tickmark::cli
