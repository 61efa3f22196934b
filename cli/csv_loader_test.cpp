#include "csv_loader.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "read_error.hpp"

namespace tickmark::cli {
namespace {

// A CSV file of n rows "i,"label\n<i>",i*0.5" (every label holds a newline inside quotes), large
// enough at 100,000 rows to be parsed in parallel pieces; row badRow (-1: none) has a bad number.
std::filesystem::path Write(const std::string& name, int n, int badRow) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream out(path, std::ios::binary);
  out << "i,label,half\r\n";
  for (int i = 0; i < n; ++i) {
    // The stream prints six significant digits, which the largest half written here, 49999.5, just
    // fits; with many more rows the text would be rounded and the exact comparison would fail.
    out << i << ",\"label \"\"" << i << "\"\"\n"
        << i << "\"," << (i == badRow ? "x" : "") << i * 0.5 << "\r\n";
  }
  return path;
}

TEST(CsvLoader, LargeFilesReadLikeSmallOnes) {
  for (const int n : {10, 100000}) {
    const auto file = Write("tickmark-csv-" + std::to_string(n) + ".csv", n, -1);
    const DataFolder folder(file.parent_path());
    CsvLoader csv(folder);
    Numbers halves, is;
    Texts labels;
    csv.Request({.file = file.filename(), .name = "f.csv"},
                {{.key = {.name = "half"}},
                 {.key = {.index = 2}, .kind = ColumnKind::Text},
                 {.key = {.name = "i"}}},
                [&](std::vector<Column>& c) {
                  halves = std::get<Numbers>(c[0]);
                  labels = std::get<Texts>(c[1]);
                  is = std::get<Numbers>(c[2]);
                });
    csv.Load();
    ASSERT_EQ(halves.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(is[i], i) << n;
      ASSERT_EQ(halves[i], i * 0.5) << n;
      ASSERT_EQ(labels[i], "label \"" + std::to_string(i) + "\"\n" + std::to_string(i)) << n;
    }
    std::filesystem::remove(file);
  }
}

TEST(CsvLoader, ErrorsKeepTheirLineInLargeFiles) {
  // Each row takes two lines; the header one. Row r starts on line 2 + 2r.
  for (const int bad : {3, 77777, 99999}) {
    const auto file = Write("tickmark-csv-bad.csv", 100000, bad);
    const DataFolder folder(file.parent_path());
    CsvLoader csv(folder);
    csv.Request({.file = file.filename(), .name = "f.csv"},
                {{.key = {.name = "half"}, .jsonPath = "Y"}}, [](std::vector<Column>&) {});
    try {
      csv.Load();
      ADD_FAILURE() << "no error for row " << bad;
    } catch (const ReadError& e) {
      const std::string want = "f.csv:" + std::to_string(2 + 2 * bad) + ":3: cannot read \"x";
      EXPECT_EQ(std::string(e.what()).substr(0, want.size()), want);
    }
    std::filesystem::remove(file);
  }
}

// The bytes this process has read so far, or -1 where the system does not say.
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = -1;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

TEST(CsvLoader, AFieldPastTheLimitFailsBeforeTheRestIsRead) {
  // Each file starts with text and ends in zeros up to 200 MB (a sparse file): one field from the
  // first byte past the limit, the line after the header, a field of doubled quotes, a quoted one
  // of delimiters and line ends.
  struct Case {
    std::string start;
    std::string error;
  };
  const Case cases[] = {
      {std::string(200'000, 'a'), "f.csv:1:1: a field longer than the limit of 131072 bytes"},
      {"x,y\n1,2\n" + std::string(300'000, 'b'), "f.csv:3:1: a field longer than the limit"},
      {"x,y\n1,\"" + std::string(400'000, '"'), "f.csv:2:2: a field longer than the limit"},
      {"x,y\n1,\"\n,\n,\n", "f.csv:2:2: a field longer than the limit"},
      // Up to the limit a field of one stretch is read.
      {"x,y\n" + std::string(131'072, 'c') + ",1\n2,z\n", "f.csv:3:2: cannot read \"z\""},
  };
  const auto path = std::filesystem::temp_directory_path() / "tickmark-csv-long-field.csv";
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary) << c.start;
    std::filesystem::resize_file(path, 200'000'000);
    const DataFolder folder(path.parent_path());
    CsvLoader csv(folder);
    csv.Request({.file = path.filename(), .name = "f.csv"},
                {{.key = {.index = 2}, .jsonPath = "Y"}}, [](std::vector<Column>&) {});
    const long long before = BytesRead();
    try {
      csv.Load();
      ADD_FAILURE() << c.error;
    } catch (const ReadError& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error);
    }
    if (before >= 0) {
      EXPECT_LT(BytesRead() - before, 16 << 20) << c.error;
    }
  }
  std::filesystem::remove(path);
}

TEST(CsvLoader, ParsesNumbersStrictly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // "+" is empty once its sign is dropped, and "0x10" stops after the 0 with text left over.
  const Case cases[] = {{"1.5", true, 1.5}, {"+2", true, 2},    {"-1e3", true, -1000},
                        {"1,5", false, 0},  {"", false, 0},     {"1.5x", false, 0},
                        {" 1", false, 0},   {"0x10", false, 0}, {"+", false, 0}};
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(ParseNumber(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace tickmark::cli
