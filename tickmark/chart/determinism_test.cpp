// The same records render to the same bytes every time: within one process, and in a fresh
// process with another locale and local time zone (the test binary runs itself as the child).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tickmark/testing/sample_renders_test_util.hpp"

namespace tickmark {
namespace {

using testing_util::HashBytes;
using testing_util::SampleRenders;

// Set in the child: the file it writes "name<TAB>hash" lines to.
constexpr const char* kChildOutput = "TICKMARK_DETERMINISM_OUTPUT";

std::map<std::string, std::uint64_t> HashAll() {
  std::map<std::string, std::uint64_t> hashes;
  for (const auto& r : SampleRenders())
    hashes[r.name] = HashBytes(r.render());
  return hashes;
}

// Runs in the child only: writes the hashes of every sample render.
TEST(Determinism, ChildWritesHashes) {
  const char* path = std::getenv(kChildOutput);
  if (path == nullptr) GTEST_SKIP() << "runs as the child of RendersMatchAcrossRunsAndProcesses";
  std::ofstream out(path);
  for (const auto& [name, hash] : HashAll())
    out << name << '\t' << hash << '\n';
  ASSERT_TRUE(out.good());
}

TEST(Determinism, RendersMatchAcrossRunsAndProcesses) {
  const auto first = HashAll();
  EXPECT_EQ(HashAll(), first) << "a second run in the same process differs";

  char dir[] = "/tmp/tickmark-determinism-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/hashes";
  // A comma-decimal locale (built into the build tree, found through LOCPATH when set) and a far
  // away local zone must change nothing.
  const std::string command = "env " + std::string(kChildOutput) + "='" + file +
                              "' LC_ALL=de_DE.UTF-8 TZ=Asia/Kolkata /proc/" +
                              std::to_string(getpid()) +
                              "/exe --gtest_filter=Determinism.ChildWritesHashes >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(file);
  std::map<std::string, std::uint64_t> child;
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    child[line.substr(0, tab)] = std::stoull(line.substr(tab + 1));
  }
  std::remove(file.c_str());
  rmdir(dir);
  ASSERT_EQ(child.size(), first.size());
  for (const auto& [name, hash] : first)
    EXPECT_EQ(child[name], hash) << name;
}

}  // namespace
}  // namespace tickmark
