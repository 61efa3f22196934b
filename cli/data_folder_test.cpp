/*
 * Checks reading of data files against a real directory tree, files held in memory and raw
 * descriptors. The fixture builds a new tree for each of its tests, with a readable folder and a
 * neighbour that must stay out of reach, and removes it afterwards. Most tests ask for a name and
 * compare either the bytes returned or the beginning of the DataFileError message. The stream
 * tests work on the reader directly or through Stream, and change the file between steps to show
 * when the limit is applied.
 */
#include "data_folder.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tickmark::cli {
namespace {

namespace fs = std::filesystem;

// A data folder beside a folder it must not reach, holding files, links, a FIFO and a folder.
class DataFolderTest : public ::testing::Test {
 protected:
  // The directory name joins the test's name and the process id, so tests running in parallel
  // processes keep apart. Clearing it first matters because process ids are reused and a killed
  // run leaves its tree behind, on which create_symlink and mkfifo would fail.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("tickmark-folder-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data/sub");
    fs::create_directories(root_ / "outside");
    Write("outside/secret.csv", "root:x:0:0\n");
    Write("data/d.csv", "x\n1\n");
    Write("data/sub/e.csv", "e\n2\n");
    // 255 bytes is the longest single file name Linux allows, so this name must still open as an
    // ordinary file.
    Write("data/" + std::string(255, 'n'), "long\n");
    // Two links lead out of the data folder and two stay within it. Both sorts must be refused,
    // which shows that the rule concerns links as such and not only where they end.
    fs::create_symlink(root_ / "outside/secret.csv", root_ / "data/out.csv");
    fs::create_symlink("d.csv", root_ / "data/in.csv");
    fs::create_symlink(root_ / "outside", root_ / "data/linked");
    fs::create_symlink("sub", root_ / "data/sublink");
    ASSERT_EQ(::mkfifo((root_ / "data/fifo.csv").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete on return. The parent folder must exist already; a failed open is not reported here.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

  fs::path root_;
};

TEST_F(DataFolderTest, ReadsOnlyRegularFilesInsideWithoutFollowingLinks) {
  struct Case {
    std::string name;
    std::string content;  // when read
    std::string error;    // the message starts with it, when refused
  };
  // The last name is given with its length, 20, because a string built from the literal alone
  // would end at the NUL after "d.csv" and name a good file. The absolute name is matched only by
  // its opening quote and slash, as the temporary folder varies.
  const Case cases[] = {
      {"d.csv", "x\n1\n", ""},
      {"./sub//e.csv", "e\n2\n", ""},
      {std::string(255, 'n'), "long\n", ""},
      {"out.csv", "", "\"out.csv\" is reached through a symbolic link"},
      {"in.csv", "", "\"in.csv\" is reached through a symbolic link"},
      {"linked/secret.csv", "", "\"linked/secret.csv\" is reached through a symbolic link"},
      {"sublink/e.csv", "", "\"sublink/e.csv\" is reached through a symbolic link"},
      {"fifo.csv", "", "\"fifo.csv\" is not a regular file"},
      {"sub", "", "\"sub\" is a directory"},
      {"none.csv", "", "no file \"none.csv\" in the data directory"},
      {"d.csv/x", "", "no file \"d.csv/x\""},
      {"../outside/secret.csv", "", "\"../outside/secret.csv\" is not a path inside"},
      {"sub/../../outside/secret.csv", "", "\"sub/../../outside/secret.csv\" is not a path"},
      {(root_ / "outside/secret.csv").string(), "", "\"/"},
      {"", "", "\"\" is not a path inside"},
      {".", "", "\".\" is not a path inside"},
      {std::string("d.csv\0/../../outside", 20), "", "\"d.csv\\x00/../../outside\" holds a NUL"},
  };
  for (const Resolution resolution : {Resolution::Kernel, Resolution::PerComponent}) {
    const DataFolder folder(root_ / "data", resolution);
    for (const Case& c : cases) {
      // Names are cut to 40 bytes in the label so that the 255-byte one does not flood the output.
      const std::string label =
          c.name.substr(0, 40) + (resolution == Resolution::Kernel ? " (kernel)" : "");
      try {
        const FileBytes bytes = folder.Read(c.name, 1 << 20);
        EXPECT_TRUE(c.error.empty()) << label;
        EXPECT_EQ(bytes.Text(), c.content) << label;
        // Check has to agree with Read on each case, both when a name is accepted and when it is
        // refused below.
        EXPECT_NO_THROW(folder.Check(c.name, 1 << 20)) << label;
      } catch (const DataFileError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.substr(0, c.error.size()), c.error) << label << ": " << message;
        // The prefix comparison holds trivially when the expected error is empty, so this line is
        // what catches a refusal of a file that should have been read.
        EXPECT_FALSE(c.error.empty()) << label << ": " << message;
        EXPECT_EQ(message.find("root:x"), std::string::npos) << label;
        EXPECT_THROW(folder.Check(c.name, 1 << 20), DataFileError) << label;
      }
    }
  }
}

TEST_F(DataFolderTest, RefusesDevicesAndFilesPastTheLimit) {
  // The device folder is itself a permitted root; only the file type can refuse these names.
  // Reading "zero" would otherwise run up to the limit.
  const DataFolder dev("/dev");
  for (const char* device : {"null", "zero"}) {
    try {
      (void)dev.Read(device, 1 << 20);
      ADD_FAILURE() << device;
    } catch (const DataFileError& e) {
      EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos) << e.what();
    }
  }
  const DataFolder folder(root_ / "data");
  EXPECT_EQ(folder.Read("d.csv", 4).Text(), "x\n1\n");  // exactly at the limit
  try {
    (void)folder.Read("d.csv", 3);
    ADD_FAILURE() << "read past the limit";
  } catch (const DataFileError& e) {
    EXPECT_STREQ(e.what(), "\"d.csv\" is larger than the limit of 3 bytes");
  }
}

TEST_F(DataFolderTest, MemoryFilesComeFirstAndAnEmptyPathHasNoOthers) {
  const auto memory = std::make_shared<const MemoryFiles>(
      MemoryFiles{{"d.csv", "in memory\n"}, {"sub/m.csv", "m\n"}});
  const DataFolder both(root_ / "data", Resolution::Kernel, memory);
  // The file on disk holds "x\n1\n", so the bytes tell which source answered. The "./" shows that
  // the name is normalised before the lookup in memory.
  EXPECT_EQ(both.Read("./d.csv", 100).Text(), "in memory\n");
  EXPECT_EQ(both.Read("sub//m.csv", 100).Text(), "m\n");
  EXPECT_EQ(both.Read("sub/e.csv", 100).Text(), "e\n2\n");  // not in memory: from the folder
  const DataFolder only(fs::path(), Resolution::Kernel, memory);
  EXPECT_NO_THROW(only.Check("d.csv", 100));
  struct Case {
    // A reference, so the folders built above must outlive the case table.
    const DataFolder& folder;
    std::string name;
    std::size_t limit;
    std::string error;
  };
  const DataFolder none{fs::path()};
  const Case cases[] = {
      {only, "sub/e.csv", 100, "no file \"sub/e.csv\" (no data directory is given)"},
      {none, "d.csv", 100, "no file \"d.csv\" (no data directory is given)"},
      {only, "d.csv", 3, "\"d.csv\" is larger than the limit of 3 bytes"},
      {only, "../d.csv", 100, "\"../d.csv\" is not a path inside the data directory"},
  };
  for (const auto& c : cases) {
    try {
      (void)c.folder.Read(c.name, c.limit);
      ADD_FAILURE() << c.name;
    } catch (const DataFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

TEST(IncrementalReader, StopsAtTheLimitOfAStream) {
  for (const std::string bytes : {"abcde", "abcdef"}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Five or six bytes fit in the pipe's buffer, so the write finishes with nobody reading yet.
    // Closing the write end next is what lets ReadAll see an end.
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    IncrementalReader pipe(fds[0], true, 5, "the pipe");
    try {
      pipe.ReadAll();
      EXPECT_EQ(pipe.Text(), bytes);  // at the limit
    } catch (const DataFileError& e) {
      EXPECT_EQ(bytes, "abcdef");
      EXPECT_STREQ(e.what(), "the pipe is larger than the limit of 5 bytes");
    }
  }
  const int zero = ::open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  IncrementalReader reader(zero, false, 1 << 20, "zero");
  EXPECT_THROW(reader.ReadAll(), DataFileError);
  // The reader holds one byte more than the limit, 1048577 in all: it takes that extra byte to
  // tell an input that is too large from one that just fits.
  EXPECT_EQ(reader.Text().size(), (1u << 20) + 1);
  ::close(zero);
}

TEST_F(DataFolderTest, StreamsReadInStepsAndFollowAFileThatGrows) {
  const DataFolder folder(root_ / "data");
  IncrementalReader d = folder.Stream("d.csv", 100);
  d.Read(2);
  EXPECT_EQ(d.Text(), "x\n");
  EXPECT_FALSE(d.Ended());
  // Bytes added after the open are read too, up to the limit.
  std::ofstream(root_ / "data/d.csv", std::ios::app) << "2\n3\n";
  d.ReadAll();
  EXPECT_EQ(d.Text(), "x\n1\n2\n3\n");
  EXPECT_TRUE(d.Ended());
  EXPECT_EQ(std::move(d).Take().Text(), "x\n1\n2\n3\n");
  // The file has 8 bytes now and passes the size check at opening. The two bytes appended next
  // make it 10, so the limit of 9 has to be enforced again while reading.
  IncrementalReader grown = folder.Stream("d.csv", 9);
  std::ofstream(root_ / "data/d.csv", std::ios::app) << "4\n";
  try {
    grown.ReadAll();
    ADD_FAILURE() << "read past the limit";
  } catch (const DataFileError& e) {
    EXPECT_STREQ(e.what(), "\"d.csv\" is larger than the limit of 9 bytes");
  }
}

}  // namespace
}  // namespace tickmark::cli
