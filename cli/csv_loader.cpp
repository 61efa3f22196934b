#include "csv_loader.hpp"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "read_error.hpp"

namespace tickmark::cli {

bool ParseNumber(std::string_view text, double& out) noexcept {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseTime(std::string_view text, const std::string& layout, absl::TimeZone zone, Time& out,
               std::string& error) {
  absl::Time t;
  // Abseil's string_view is a type of its own in this build.
  const absl::string_view format = layout.empty() ? absl::string_view(absl::RFC3339_full)
                                                  : absl::string_view(layout.data(), layout.size());
  if (!absl::ParseTime(format, absl::string_view(text.data(), text.size()), zone, &t, &error)) {
    return false;
  }
  out = Time(t, zone);
  return true;
}

namespace {

// The whole file, or a ReadError.
std::string ReadFile(const CsvSource& source, const std::string& jsonPath) {
  std::ifstream in(source.file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in || !text) throw ReadError(jsonPath, "cannot read " + source.name);
  return std::move(text).str();
}

// The state of one pass of libcsv over a file: which fields go to which columns, the current
// position, and the first error (libcsv cannot stop, so the rest of the block is skipped).
class FileParse {
 public:
  FileParse(const CsvSource& source, std::vector<const ColumnSpec*> specs)
      : source_(source), specs_(std::move(specs)) {
    for (const ColumnSpec* s : specs_) {
      if (s->kind == ColumnKind::Number) columns_.emplace_back(Numbers{});
      if (s->kind == ColumnKind::Time) columns_.emplace_back(Times{});
      if (s->kind == ColumnKind::Text) columns_.emplace_back(Texts{});
    }
    if (!source_.header) Resolve({});
  }

  // Runs libcsv over text; throws the first error.
  std::vector<Column> Run(const std::string& text) {
    csv_parser p{};
    if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
      throw ReadError(source_.name, "cannot start the CSV parser");
    }
    csv_set_delim(&p, static_cast<unsigned char>(source_.delimiter));
    constexpr std::size_t kBlock = 1 << 16;
    bool malformed = false;
    for (std::size_t at = 0; at < text.size() && !error_ && !malformed; at += kBlock) {
      const std::size_t n = std::min(kBlock, text.size() - at);
      malformed = csv_parse(&p, text.data() + at, n, OnField, OnRecord, this) != n;
    }
    if (!error_ && !malformed) malformed = csv_fini(&p, OnField, OnRecord, this) != 0;
    const int code = csv_error(&p);
    csv_free(&p);
    if (error_) throw *error_;
    if (malformed) {
      throw ReadError(source_.name + ":" + std::to_string(line_),
                      std::string("malformed CSV: ") + csv_strerror(code));
    }
    if (!resolved_) throw ReadError(source_.name, "the file is empty; expected a header line");
    return std::move(columns_);
  }

 private:
  static void OnField(void* text, std::size_t len, void* self) {
    static_cast<FileParse*>(self)->Field({static_cast<const char*>(text), len});
  }
  static void OnRecord(int terminator, void* self) {
    static_cast<FileParse*>(self)->Record(terminator);
  }

  void Field(std::string_view text) {
    if (error_) return;
    const auto n = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    newlinesInRecord_ += n;
    if (!resolved_) {
      headerNames_.emplace_back(text);
    } else if (field_ < byField_.size()) {
      for (const std::size_t i : byField_[field_])
        Convert(i, text);
    }
    ++field_;
  }

  void Record(int terminator) {
    if (!error_ && field_ > 0) {
      if (!resolved_) {
        Resolve(headerNames_);
      } else if (field_ < byField_.size()) {
        for (std::size_t f = field_; f < byField_.size(); ++f) {
          if (!byField_[f].empty()) {
            Fail(f, "the line has " + std::to_string(field_) + " fields; column " +
                        std::to_string(f + 1) + " is missing");
            break;
          }
        }
      }
    }
    field_ = 0;
    line_ += newlinesInRecord_ + (terminator == '\n' ? 1 : 0);
    newlinesInRecord_ = 0;
  }

  // Maps every spec onto its field position, by header name or by index.
  void Resolve(const std::vector<std::string>& names) {
    resolved_ = true;
    for (std::size_t i = 0; i < specs_.size() && !error_; ++i) {
      const ColumnKey& key = specs_[i]->key;
      std::size_t position = 0;
      if (!key.name.empty()) {
        const auto it = std::find(names.begin(), names.end(), key.name);
        if (it == names.end()) {
          std::string list;
          for (const auto& n : names)
            list += (list.empty() ? "" : ", ") + n;
          error_.emplace(specs_[i]->jsonPath, source_.name + " has no column \"" + key.name +
                                                  "\" (its columns: " + list + ")");
          return;
        }
        position = static_cast<std::size_t>(it - names.begin());
      } else if (key.index < 1) {
        error_.emplace(specs_[i]->jsonPath, "columns are counted from 1");
        return;
      } else {
        position = static_cast<std::size_t>(key.index - 1);
      }
      if (byField_.size() <= position) byField_.resize(position + 1);
      byField_[position].push_back(i);
    }
  }

  void Convert(std::size_t i, std::string_view text) {
    const ColumnSpec& spec = *specs_[i];
    Column& column = columns_[i];
    if (spec.kind == ColumnKind::Number) {
      double v = 0;
      if (!ParseNumber(text, v)) {
        Fail(field_, "cannot read \"" + std::string(text) + "\" as a number");
        return;
      }
      std::get<Numbers>(column).push_back(v);
    } else if (spec.kind == ColumnKind::Time) {
      Time t;
      std::string why;
      if (!ParseTime(text, spec.timeLayout, spec.zone, t, why)) {
        Fail(field_, "cannot read \"" + std::string(text) + "\" as a time" +
                         (spec.timeLayout.empty() ? " (RFC 3339)"
                                                  : " of layout \"" + spec.timeLayout + "\"") +
                         ": " + why);
        return;
      }
      std::get<Times>(column).push_back(t);
    } else {
      std::get<Texts>(column).emplace_back(text);
    }
  }

  // Keeps the first error, at this line and the 1-based column of field.
  void Fail(std::size_t field, const std::string& message) {
    if (error_) return;
    std::string wanted;
    for (const std::size_t i : byField_[field])
      wanted = specs_[i]->jsonPath;
    error_.emplace(source_.name + ":" + std::to_string(line_) + ":" + std::to_string(field + 1),
                   message + " (" + wanted + ")");
  }

  const CsvSource& source_;
  std::vector<const ColumnSpec*> specs_;
  std::vector<Column> columns_{};
  std::vector<std::vector<std::size_t>> byField_{};  // field position -> spec indexes
  std::vector<std::string> headerNames_{};
  bool resolved_ = false;
  std::size_t field_ = 0;
  std::size_t line_ = 1;
  std::size_t newlinesInRecord_ = 0;
  std::optional<ReadError> error_{};
};

bool SameSplit(const CsvSource& a, const CsvSource& b) {
  return a.file == b.file && a.delimiter == b.delimiter && a.header == b.header;
}

}  // namespace

void CsvLoader::Request(const CsvSource& source, std::vector<ColumnSpec> columns, Deliver deliver) {
  requests_.push_back({source, std::move(columns), std::move(deliver)});
}

void CsvLoader::Load() {
  // Parse each distinct file once, with the columns of every request on it.
  std::vector<std::vector<Column>> delivered(requests_.size());
  std::vector<bool> done(requests_.size(), false);
  for (std::size_t r = 0; r < requests_.size(); ++r) {
    if (done[r]) continue;
    std::vector<std::size_t> group;
    std::vector<const ColumnSpec*> specs;
    for (std::size_t o = r; o < requests_.size(); ++o) {
      if (done[o] || !SameSplit(requests_[r].source, requests_[o].source)) continue;
      group.push_back(o);
      for (const auto& c : requests_[o].columns)
        specs.push_back(&c);
    }
    const std::string text = ReadFile(requests_[r].source, requests_[r].columns.front().jsonPath);
    std::vector<Column> columns = FileParse(requests_[r].source, specs).Run(text);
    std::size_t next = 0;
    for (const std::size_t o : group) {
      done[o] = true;
      for (std::size_t c = 0; c < requests_[o].columns.size(); ++c) {
        delivered[o].push_back(std::move(columns[next++]));
      }
    }
  }
  for (std::size_t r = 0; r < requests_.size(); ++r)
    requests_[r].deliver(delivered[r]);
  requests_.clear();
}

}  // namespace tickmark::cli
