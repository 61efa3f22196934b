// The tickmark-render program as a whole: arguments, pipes, exit status and what it leaves behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A program that did not exit normally leaves status at -1, so it can match neither 0 nor the
// failure codes 1 and 2 that the tests expect.
struct Result {
  int status = -1;
  std::string out;  // standard output; standard error goes to err.txt in the work folder
  std::string err;
};

// Gives each test its own work folder, named after the test, with a small chart.json whose series
// reads d.csv by relative name. Render runs the program inside that folder, and images go to out/,
// which the tests inspect through Outputs and Slurp.
class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tickmark-render-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A folder left by an interrupted run is removed first, since its images would be counted by
    // Outputs.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
    Write("chart.json",
          R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"File": "d.csv", "Column": "x"},
              "YValues": {"File": "d.csv", "Column": "y"}}]})");
    Write("d.csv", "x,y\n0,1\n1,3\n2,2\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Reads in binary so image signatures compare byte for byte; a file that cannot be opened gives
  // an empty string.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the program with args (shell words) in the work folder.
  Result Render(const std::string& args) {
    // The cd comes first so that the relative names in args, chart.json and err.txt all resolve in
    // the work folder. args is not quoted, which lets a test add a redirection such as "<
    // chart.json".
    const std::string command =
        "cd '" + dir_.string() + "' && '" TICKMARK_RENDER "' " + args + " 2>err.txt";
    Result r;
    FILE* p = ::popen(command.c_str(), "r");
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    // Standard output is drained to its end before pclose waits, so a large image cannot leave the
    // program blocked on a full pipe.
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
      r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    // pclose returns a wait status, from which the exit code has to be extracted.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(dir_ / "err.txt");
    return r;
  }
  // The files of the output folder.
  std::vector<std::string> Outputs() const {
    // Directory order is unspecified, so the tests use only the number of names.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "out"))
      names.push_back(e.path().filename());
    return names;
  }

  fs::path dir_;
};

TEST_F(RenderCommand, WritesTheFormatOfTheExtension) {
  ASSERT_EQ(Render("chart.json -o out/c.png").status, 0);
  EXPECT_EQ(Slurp(dir_ / "out/c.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  ASSERT_EQ(Render("chart.json -o out/c.SVG").status, 0);
  EXPECT_EQ(Slurp(dir_ / "out/c.SVG").substr(0, 4), "<svg");
  ASSERT_EQ(Render("chart.json -o out/c.img --format svg").status, 0);
  EXPECT_EQ(Slurp(dir_ / "out/c.img").substr(0, 4), "<svg");
  // With a labelled axis: text elements in the SVG, glyph outlines in the self-contained one.
  ASSERT_EQ(Render("chart.json -o out/t.svg --set YAxis.Style.Show=true").status, 0);
  ASSERT_EQ(
      Render("chart.json -o out/t.self.svg --self-contained --set YAxis.Style.Show=true").status,
      0);
  EXPECT_NE(Slurp(dir_ / "out/t.svg").find("<text"), std::string::npos);
  EXPECT_EQ(Slurp(dir_ / "out/t.self.svg").find("<text"), std::string::npos);
  EXPECT_EQ(Render("chart.json -o out/c2.png --self-contained").status, 2);
  // The five are c.png, c.SVG, c.img, t.svg and t.self.svg; the refused c2.png must add nothing.
  EXPECT_EQ(Outputs().size(), 5u);  // no temporary files left
}

TEST_F(RenderCommand, ReadsStdinAndWritesStdout) {
  // CSV files named on stdin are found in the working directory.
  const Result r = Render("- -o - --format svg < chart.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 4), "<svg");
  EXPECT_EQ(Render("chart.json -o -").status, 2);  // stdout needs --format
}

TEST_F(RenderCommand, FailuresLeaveNoOutputAndSayWhere) {
  // error is compared as a prefix of standard error, so an empty one checks the status alone.
  struct Case {
    std::string args;
    int status;
    std::string error;
  };
  Write("bad.json", R"({"Series": [{"Kind": "ContinuousSeries", "XValues": [1, true]}]})");
  Write("empty.json", R"({"Series": []})");
  Write("syntax.json", "{\"Title\": \"Prices\"\n \"Width\": 800}");
  const Case cases[] = {
      {"bad.json -o out/c.png", 1,
       "tickmark-render: Series[0].XValues[1]: expected a number, got a boolean\n"},
      {"empty.json -o out/c.png", 1,
       "tickmark-render: cannot render the chart: please provide at least one series\n"},
      {"chart.json -o out/c.png --set Series[0].YValues.Column=z", 1,
       "tickmark-render: Series[0].YValues: d.csv has no column \"z\" (its columns: x, y)\n"},
      {"missing.json -o out/c.png", 1, "tickmark-render: cannot open missing.json\n"},
      {"syntax.json -o out/c.png", 1,
       "tickmark-render: syntax.json:2:2: not valid JSON: The JSON document has an improper "
       "structure"},
      {"- -o out/c.png < syntax.json", 1, "tickmark-render: <stdin>:2:2: not valid JSON"},
      {"chart.json -o out/c.gif", 2, ""},
      {"chart.json -o nowhere/c.png", 1, "tickmark-render: cannot write nowhere/c.png"},
      {"-o out/c.png", 2, ""},
  };
  for (const auto& c : cases) {
    const Result r = Render(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.err.substr(0, c.error.size()), c.error) << c.args;
    // The folder is not emptied between cases, so a file left by one case fails the later ones
    // too.
    EXPECT_TRUE(Outputs().empty()) << c.args;
  }
  // A failed render does not replace an earlier image.
  ASSERT_EQ(Render("chart.json -o out/c.png").status, 0);
  const std::string before = Slurp(dir_ / "out/c.png");
  EXPECT_EQ(Render("empty.json -o out/c.png").status, 1);
  EXPECT_EQ(Slurp(dir_ / "out/c.png"), before);
  EXPECT_EQ(Outputs().size(), 1u);
}

TEST_F(RenderCommand, HelpVersionAndSchema) {
  // The version macro must be a string literal, because it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(Render("--version").out, "tickmark-render " TICKMARK_VERSION_TEXT "\n");
  const Result help = Render("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--set"), std::string::npos);
  const Result schema = Render("--schema");
  EXPECT_EQ(schema.status, 0);
  EXPECT_NE(schema.out.find("\"$defs\""), std::string::npos);
}

}  // namespace
