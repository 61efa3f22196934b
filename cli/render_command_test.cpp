// The tickmark-render program as a whole: arguments, pipes, exit status and what it leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one Render call observed. The tests compare these three values with what they expect.
struct Result {
  // Stays -1 unless the shell exits normally, so a run that was cut short cannot pass for a 0, 1
  // or 2 from the program.
  int status = -1;
  std::string out;  // standard output; standard error goes to err.txt in the work folder
  std::string err;
};

// Runs the built program through a shell in a work folder of its own. SetUp puts a small chart and
// its CSV file there, Render runs a command line, and Slurp and Outputs look at what it left in
// out. TearDown removes the folder again.
class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process id make the folder unique, so tests running at the same time
    // do not see each other's files.
    dir_ = fs::temp_directory_path() /
           ("tickmark-render-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an interrupted run may have the same name; its
    // files would upset the counts taken by Outputs.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
    // The CSV file is named without a folder, so the chart renders only if d.csv is found relative
    // to the place the program looks in.
    Write("chart.json",
          R"({"Series": [{"Kind": "ContinuousSeries", "XValues": {"File": "d.csv", "Column": "x"},
              "YValues": {"File": "d.csv", "Column": "y"}}]})");
    Write("d.csv", "x,y\n0,1\n1,3\n2,2\n");
  }
  // remove_all deletes symbolic links themselves and does not follow them, so tests may link to
  // places outside the folder.
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode keeps the bytes as given, control characters included. The temporary stream closes
  // at the end of the statement, so the file is complete before the next Render.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Gives the whole file as bytes. A file that cannot be opened gives an empty string, so a
  // missing output shows up as a failed comparison.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the program with args (shell words) in the work folder.
  Result Render(const std::string& args) {
    // Args are not quoted, so a test can add redirections, pipes or further commands. The error
    // redirection comes after args and therefore belongs to the last command in them; with "| cat"
    // at the end, err holds what cat reported.
    const std::string command =
        "cd '" + dir_.string() + "' && '" TICKMARK_RENDER "' " + args + " 2>err.txt";
    Result r;
    FILE* p = ::popen(command.c_str(), "r");
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    // Reads until end of file before pclose, so the program can write more than a pipe holds.
    // Appending by length keeps NUL bytes, which image data contains.
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
      r.out.append(buf.data(), n);
    const int status = ::pclose(p);
    // pclose gives a wait status, not an exit code. What is unpacked here is the exit code of the
    // shell, which is that of the last command it ran.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = Slurp(dir_ / "err.txt");
    return r;
  }
  // The files of the output folder.
  std::vector<std::string> Outputs() const {
    // Directory order is unspecified, so the tests use just the number of names. Links and FIFOs
    // in the folder count too.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "out"))
      names.push_back(e.path().filename());
    return names;
  }

  fs::path dir_;
};

TEST_F(RenderCommand, WritesTheFormatOfTheExtension) {
  ASSERT_EQ(Render("chart.json -o out/c.png").status, 0);
  // The eight bytes are the PNG signature, which shows that the content, and not just the name,
  // has the format.
  EXPECT_EQ(Slurp(dir_ / "out/c.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Upper-case letters in the extension must select the format as well.
  ASSERT_EQ(Render("chart.json -o out/c.SVG").status, 0);
  EXPECT_EQ(Slurp(dir_ / "out/c.SVG").substr(0, 4), "<svg");
  // The extension .img names no format, so --format has to decide; the same holds for .doc below.
  ASSERT_EQ(Render("chart.json -o out/c.img --format svg").status, 0);
  EXPECT_EQ(Slurp(dir_ / "out/c.img").substr(0, 4), "<svg");
  // With a labelled axis: text elements in the SVG, glyph outlines in the self-contained one.
  ASSERT_EQ(Render("chart.json -o out/t.svg --set YAxis.Style.Show=true").status, 0);
  ASSERT_EQ(
      Render("chart.json -o out/t.self.svg --self-contained --set YAxis.Style.Show=true").status,
      0);
  EXPECT_NE(Slurp(dir_ / "out/t.svg").find("<text"), std::string::npos);
  EXPECT_EQ(Slurp(dir_ / "out/t.self.svg").find("<text"), std::string::npos);
  // Asking for a self-contained PNG is refused as a wrong use of the arguments, status 2, and no
  // file may appear; the count at the end relies on that.
  EXPECT_EQ(Render("chart.json -o out/c2.png --self-contained").status, 2);
  ASSERT_EQ(Render("chart.json -o out/c.PDF").status, 0);
  EXPECT_EQ(Slurp(dir_ / "out/c.PDF").substr(0, 8), "%PDF-1.7");
  ASSERT_EQ(Render("chart.json -o out/c.doc --format pdf").status, 0);
  // Two runs under different names must give identical bytes, so a PDF may not contain the time of
  // the run or the name of its file.
  EXPECT_EQ(Slurp(dir_ / "out/c.doc"), Slurp(dir_ / "out/c.PDF"));
  EXPECT_EQ(Render("chart.json -o out/c3.pdf --self-contained").status, 2);
  // The seven are c.png, c.SVG, c.img, t.svg, t.self.svg, c.PDF and c.doc; the refused c2.png and
  // c3.pdf are not among them.
  EXPECT_EQ(Outputs().size(), 7u);  // no temporary files left
}

TEST_F(RenderCommand, ReadsStdinAndWritesStdout) {
  // CSV files named on stdin are found in the working directory.
  const Result r = Render("- -o - --format svg < chart.json");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 4), "<svg");
  EXPECT_EQ(Render("chart.json -o -").status, 2);  // stdout needs --format
}

TEST_F(RenderCommand, FailuresLeaveNoOutputAndSayWhere) {
  // One failing command line. Standard error must start with the error text; an empty text accepts
  // any message and leaves the status as the check.
  struct Case {
    std::string args;
    int status;
    std::string error;
  };
  Write("bad.json", R"({"Series": [{"Kind": "ContinuousSeries", "XValues": [1, true]}]})");
  Write("empty.json", R"({"Series": []})");
  // The comma after "Prices" is missing. The second line starts with a space, so the parser
  // stumbles at its second character, which the messages give as 2:2.
  Write("syntax.json", "{\"Title\": \"Prices\"\n \"Width\": 800}");
  // Status 2 stands for arguments that cannot be used, such as an unknown extension or no
  // description; status 1 is for a run that started and failed on its input or output.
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
    // An empty folder after each case also means that the next one starts clean, so a leftover is
    // reported for the case that made it.
    EXPECT_TRUE(Outputs().empty()) << c.args;
  }
  // A failed render does not replace an earlier image.
  ASSERT_EQ(Render("chart.json -o out/c.png").status, 0);
  // The comparison is on the full bytes, so a file cut short or partly rewritten by the failed run
  // would be noticed.
  const std::string before = Slurp(dir_ / "out/c.png");
  EXPECT_EQ(Render("empty.json -o out/c.png").status, 1);
  EXPECT_EQ(Slurp(dir_ / "out/c.png"), before);
  EXPECT_EQ(Outputs().size(), 1u);
}

// Hostile descriptions, data files and outputs: each ends at once with a clear error, reads
// nothing outside the folder, and leaves every output as it was.
TEST_F(RenderCommand, HostileFilesAndNames) {
  fs::create_directories(dir_ / "outside");
  Write("outside/secret.csv", "x,y\nroot:x:0:0,1\n");
  fs::create_directories(dir_ / "sub");
  fs::create_symlink(dir_ / "outside/secret.csv", dir_ / "out.csv");
  // This link leads to a file inside the folder and is refused all the same: the rule is about
  // links, not about where they lead.
  fs::create_symlink("d.csv", dir_ / "in.csv");
  fs::create_symlink(dir_ / "outside", dir_ / "linked");
  // Opening a FIFO for reading normally waits for a writer, and there is none here. The program
  // must refuse it without waiting, or the test hangs.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.csv").c_str(), 0600), 0);
  Write("nan.csv", "x,y\n0,1\n1,nan\n2,2\n");
  Write("esc.csv", "x,y\n0,\x1b[31mred\n");
  Write("wide.csv", "x,y\n0," + std::string(200'000, '7') + "\n");
  // With ".csv" the name has 254 bytes, just under the usual limit of 255 for a file name, and
  // must work.
  const std::string longName(250, 'l');
  Write(longName + ".csv", "x,y\n0,1\n1,2\n");
  // Replaces the chart's y values by the given JSON. The single quotes keep the shell from
  // touching it, so column itself may not contain one.
  const auto y = [](const std::string& column) {
    return "--set 'Series[0].YValues=" + column + "'";
  };
  struct Case {
    std::string args;
    std::string error;  // standard error starts with it; "" for success
  };
  const Case cases[] = {
      {y(R"({"File": "out.csv", "Column": "y"})"),
       "tickmark-render: Series[0].YValues.File: \"out.csv\" is reached through a symbolic link"},
      {y(R"({"File": "in.csv", "Column": "y"})"),
       "tickmark-render: Series[0].YValues.File: \"in.csv\" is reached through a symbolic link"},
      {y(R"({"File": "linked/secret.csv", "Column": "y"})"),
       "tickmark-render: Series[0].YValues.File: \"linked/secret.csv\" is reached through"},
      {y(R"({"File": "fifo.csv", "Column": "y"})"),
       "tickmark-render: Series[0].YValues.File: \"fifo.csv\" is not a regular file"},
      {y(R"({"File": "sub", "Column": "y"})"),
       "tickmark-render: Series[0].YValues.File: \"sub\" is a directory"},
      {"--set 'Series[0].XValues=[0]' " + y(R"({"File": "null", "Column": "y"})") +
           " --data-dir /dev",
       "tickmark-render: Series[0].YValues.File: \"null\" is not a regular file"},
      {y(R"({"File": "d.csv\u0000/../outside/secret.csv", "Column": "y"})"),
       "tickmark-render: Series[0].YValues.File: \"d.csv\\x00/../outside/secret.csv\" holds a NUL"},
      {y(R"({"File": ")" + longName + R"(.csv", "Column": "y"})"), ""},
      {y(R"({"File": "d.csv", "Column": 200000000})"),
       "tickmark-render: d.csv:1:200000000: the line has 2 fields; column 200000000 is missing"},
      {y(R"({"File": "d.csv", "Column": 2147483647, "Header": false})"),
       "tickmark-render: d.csv:1:2147483647: the line has 2 fields; column 2147483647 is missing"},
      {y(R"({"File": "nan.csv", "Column": "y"})"),
       "tickmark-render: cannot render the chart: nan.csv:3:2: nan y-range delta "
       "(Series[0].YValues)\n"},
      {y(R"({"File": "esc.csv", "Column": "y"})"),
       "tickmark-render: esc.csv:2:2: cannot read \"\\x1b[31mred\" as a number"},
      {y(R"({"File": "wide.csv", "Column": "y"})"),
       "tickmark-render: wide.csv:2:2: a field longer than the limit of 131072 bytes"},
      {y(R"({"File": "d.csv", "Column": "x", "TimeZone": "/etc/localtime"})"),
       "tickmark-render: Series[0].YValues: unknown time zone \"/etc/localtime\""},
      {y(R"({"File": "d.csv", "Column": "x", "TimeZone": "file:/etc/localtime"})"),
       "tickmark-render: Series[0].YValues: unknown time zone \"file:/etc/localtime\""},
      {"--set XAxis.TickOptions.LabelZone=../../../etc/localtime --set XAxis.Style.Show=true "
       "--set 'XAxis.ValueFormatter={\"Kind\": \"TimeValueFormatter\"}'",
       "tickmark-render: cannot render the chart: cannot load time zone "
       "\"../../../etc/localtime\"\n"},
      {"--set 'YAxis.ValueFormatter={\"Kind\": \"FloatValueFormatter\", \"Format\": "
       "\"%999999999.999999999f\"}'",
       "tickmark-render: YAxis.ValueFormatter.Format: float format \"%999999999.999999999f\" "
       "makes labels longer than 4096 bytes"},
      {"--set 'Series[0].Style={\"Show\": true, \"StrokeWidth\": 1, \"KeepAllPoints\": true}'", ""},
  };
  for (const Case& c : cases) {
    const Result r = Render("chart.json -o out/c.png " + c.args);
    EXPECT_EQ(r.status, c.error.empty() ? 0 : 1) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.substr(0, c.error.size()), c.error) << c.args;
    // "root:x" begins the data in outside/secret.csv; finding it in a message would mean that the
    // file had been read and quoted.
    EXPECT_EQ(r.err.find("root:x"), std::string::npos) << c.args;
    // Text from a data file must be quoted with its control characters escaped, since a raw escape
    // character would act on the terminal that shows the message.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << c.args;
    // A message may not repeat an overlong field in full; wide.csv holds one of 200000 digits.
    EXPECT_LT(r.err.size(), 1000u) << c.args;
    EXPECT_EQ(Outputs().size(), c.error.empty() ? 1u : 0u) << c.args;
    // Clears the output of a successful case for the next count. Removing a file that does not
    // exist is not an error.
    fs::remove(dir_ / "out/c.png");
  }
  // The description itself: a folder, and a device without end as a file and on standard input
  // (refused at its start, not read to the limit).
  const std::string zeros =
      " is not a description: a JSON object starts with \"{\", this with "
      "\"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\"\n";
  const Case inputs[] = {
      {"sub -o out/c.png", "tickmark-render: \"sub\" is a directory, not a description\n"},
      {"/dev/zero -o out/c.png", "tickmark-render: \"/dev/zero\"" + zeros},
      {"- -o out/c.png < /dev/zero", "tickmark-render: the standard input" + zeros},
  };
  for (const Case& c : inputs) {
    const Result r = Render(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    // Here the whole message is compared, not just its start, so nothing may follow it.
    EXPECT_EQ(r.err, c.error) << c.args;
    EXPECT_TRUE(Outputs().empty()) << c.args;
  }
}

TEST_F(RenderCommand, OutputsAreWrittenInPlaceOrReplacedWhole) {
  // A FIFO is written as a stream and stays a FIFO.
  ASSERT_EQ(::mkfifo((dir_ / "out/pipe.png").c_str(), 0600), 0);
  // (The command runs in the background with its cd; cat runs where the test does.)
  const Result piped = Render("chart.json -o out/pipe.png & cat '" +
                              (dir_ / "out/pipe.png").string() + "'; wait $!");
  // The reader is cat, whose output is what Render captures. The final wait lets the background
  // run finish before the shell exits.
  EXPECT_EQ(piped.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_TRUE(fs::is_fifo(dir_ / "out/pipe.png"));
  // Standard output through a link, and a device.
  fs::create_symlink("/dev/stdout", dir_ / "out/stdout.png");
  const Result linked = Render("chart.json -o out/stdout.png | cat");
  EXPECT_EQ(linked.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Writing has to go through the link. Renaming a finished temporary file over it would leave a
  // regular file here.
  EXPECT_TRUE(fs::is_symlink(dir_ / "out/stdout.png"));
  EXPECT_EQ(Render("chart.json -o /dev/null --format png").status, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // An existing file keeps its mode; a 255-byte name works.
  Write("out/kept.png", "old");
  // Mode 0600 differs from what a new file gets under a common umask, so a replacement that lost
  // the old mode would show.
  ASSERT_EQ(::chmod((dir_ / "out/kept.png").c_str(), 0600), 0);
  EXPECT_EQ(Render("chart.json -o out/kept.png").status, 0);
  EXPECT_EQ(fs::status(dir_ / "out/kept.png").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Slurp(dir_ / "out/kept.png").substr(0, 4), "\x89PNG");
  // 251 letters and ".png" make 255 bytes. A temporary name formed by adding to this one would be
  // too long for common file systems.
  const std::string longest = "out/" + std::string(251, 'l') + ".png";
  EXPECT_EQ(Render("chart.json -o " + longest).status, 0);
  // The second run meets an existing file, so both creating and replacing are tried with the
  // longest name.
  EXPECT_EQ(Render("chart.json -o " + longest).status, 0);
  // The four are pipe.png, stdout.png, kept.png and the long name.
  EXPECT_EQ(Outputs().size(), 4u);  // nothing temporary left
  EXPECT_EQ(Render("chart.json -o out --format png").status, 1);
}

TEST_F(RenderCommand, HelpVersionAndSchema) {
  // The macro is a string literal joined to its neighbours, so the whole line is compared, newline
  // included.
  EXPECT_EQ(Render("--version").out, "tickmark-render " TICKMARK_VERSION_TEXT "\n");
  const Result help = Render("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--set"), std::string::npos);
  const Result schema = Render("--schema");
  EXPECT_EQ(schema.status, 0);
  // SchemaWriter::Document writes this key after the root schema, so finding it shows that the
  // definitions were reached.
  EXPECT_NE(schema.out.find("\"$defs\""), std::string::npos);
}

}  // namespace
