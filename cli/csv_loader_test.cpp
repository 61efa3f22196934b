#include "csv_loader.hpp"

#include <gtest/gtest.h>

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

TEST(CsvLoader, ParsesNumbersStrictly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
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
