#include "csv_loader.hpp"

#include <csv.h>
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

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

// The bytes of a file, read without first clearing the memory they go to.
class FileBytes {
 public:
  FileBytes(const CsvSource& source, const std::string& jsonPath) {
    std::ifstream in(source.file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || !in.seekg(0)) throw ReadError(jsonPath, "cannot read " + source.name);
    size_ = static_cast<std::size_t>(size);
    bytes_.reset(new char[std::max<std::size_t>(size_, 1)]);
    if (!in.read(bytes_.get(), size)) throw ReadError(jsonPath, "cannot read " + source.name);
  }
  [[nodiscard]] std::string_view Text() const noexcept { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_{};
  std::size_t size_ = 0;
};

// Which specs each field position feeds: field position -> spec indexes.
using FieldMap = std::vector<std::vector<std::size_t>>;

// One pass of libcsv over a piece of a file that starts at a line boundary: collects the fields
// of the wanted columns, converted, and the first error (libcsv cannot stop, so the rest of the
// block is skipped). In header mode it collects the names of the first line instead.
class ChunkParse {
 public:
  ChunkParse(const CsvSource& source, const std::vector<const ColumnSpec*>& specs,
             const FieldMap* fields, std::size_t firstLine)
      : source_(source), specs_(specs), fields_(fields), line_(firstLine) {
    for (const ColumnSpec* s : specs_) {
      if (s->kind == ColumnKind::Number) columns_.emplace_back(Numbers{});
      if (s->kind == ColumnKind::Time) columns_.emplace_back(Times{});
      if (s->kind == ColumnKind::Text) columns_.emplace_back(Texts{});
    }
  }

  // Runs libcsv over text; keeps the first error for Error().
  void Run(std::string_view text) {
    Reserve(text);
    csv_parser p{};
    if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
      error_.emplace(source_.name, "cannot start the CSV parser");
      return;
    }
    csv_set_delim(&p, static_cast<unsigned char>(source_.delimiter));
    constexpr std::size_t kBlock = 1 << 16;
    bool malformed = false;
    for (std::size_t at = 0; at < text.size() && !error_ && !malformed; at += kBlock) {
      const std::size_t n = std::min(kBlock, text.size() - at);
      malformed = csv_parse(&p, text.data() + at, n, OnField, OnRecord, this) != n;
    }
    if (!error_ && !malformed) malformed = csv_fini(&p, OnField, OnRecord, this) != 0;
    if (malformed && !error_) {
      error_.emplace(source_.name + ":" + std::to_string(line_),
                     std::string("malformed CSV: ") + csv_strerror(csv_error(&p)));
    }
    csv_free(&p);
  }

  [[nodiscard]] const std::optional<ReadError>& Error() const noexcept { return error_; }
  [[nodiscard]] std::vector<Column>& Columns() noexcept { return columns_; }
  // The fields of the first line, in header mode.
  [[nodiscard]] const std::vector<std::string>& Names() const noexcept { return names_; }

 private:
  // Room in every column for the lines text seems to hold (judged by its first kilobyte), so the
  // columns of a large file do not grow step by step.
  void Reserve(std::string_view text) {
    const std::string_view head = text.substr(0, 1024);
    const auto lines = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
    if (lines == 0 || fields_ == nullptr) return;
    const std::size_t expected = text.size() / (head.size() / lines) + 1;
    for (auto& c : columns_)
      std::visit([&](auto& v) { v.reserve(expected); }, c);
  }

  static void OnField(void* text, std::size_t len, void* self) {
    static_cast<ChunkParse*>(self)->Field({static_cast<const char*>(text), len});
  }
  static void OnRecord(int terminator, void* self) {
    static_cast<ChunkParse*>(self)->Record(terminator);
  }

  void Field(std::string_view text) {
    if (error_ || done_) return;
    newlinesInRecord_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (fields_ == nullptr) {
      names_.emplace_back(text);
    } else if (field_ < fields_->size()) {
      for (const std::size_t i : (*fields_)[field_])
        Convert(i, text);
    }
    ++field_;
  }

  void Record(int terminator) {
    if (!error_ && !done_ && field_ > 0) {
      if (fields_ == nullptr) done_ = true;  // the header is read
      for (std::size_t f = field_; fields_ != nullptr && f < fields_->size(); ++f) {
        if (!(*fields_)[f].empty()) {
          Fail(f, "the line has " + std::to_string(field_) + " fields; column " +
                      std::to_string(f + 1) + " is missing");
          break;
        }
      }
    }
    field_ = 0;
    line_ += newlinesInRecord_ + (terminator == '\n' ? 1 : 0);
    newlinesInRecord_ = 0;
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
    error_.emplace(source_.name + ":" + std::to_string(line_) + ":" + std::to_string(field + 1),
                   message + " (" + specs_[(*fields_)[field].front()]->jsonPath + ")");
  }

  const CsvSource& source_;
  const std::vector<const ColumnSpec*>& specs_;
  const FieldMap* fields_;  // null: read the header names
  std::vector<Column> columns_{};
  std::vector<std::string> names_{};
  bool done_ = false;
  std::size_t field_ = 0;
  std::size_t line_;
  std::size_t newlinesInRecord_ = 0;
  std::optional<ReadError> error_{};
};

// Maps every spec onto its field position, by header name or by index.
FieldMap Resolve(const CsvSource& source, const std::vector<const ColumnSpec*>& specs,
                 const std::vector<std::string>& names) {
  FieldMap fields;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const ColumnKey& key = specs[i]->key;
    std::size_t position = 0;
    if (!key.name.empty()) {
      const auto it = std::find(names.begin(), names.end(), key.name);
      if (it == names.end()) {
        std::string list;
        for (const auto& n : names)
          list += (list.empty() ? "" : ", ") + n;
        throw ReadError(specs[i]->jsonPath, source.name + " has no column \"" + key.name +
                                                "\" (its columns: " + list + ")");
      }
      position = static_cast<std::size_t>(it - names.begin());
    } else if (key.index < 1) {
      throw ReadError(specs[i]->jsonPath, "columns are counted from 1");
    } else {
      position = static_cast<std::size_t>(key.index - 1);
    }
    if (fields.size() <= position) fields.resize(position + 1);
    fields[position].push_back(i);
  }
  return fields;
}

// The end of the line that starts at from (just past its '\n' outside quotes), or text's end.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == '\n' && !quoted) return i + 1;
  }
  return text.size();
}

// Files this large are split into pieces parsed in parallel; smaller ones are not worth a thread.
constexpr std::size_t kParallelBytes = 1 << 20;

// The processors this process may run on (its affinity mask: fewer than the machine's under
// taskset or a container's CPU set), at least 1.
std::size_t UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(CPU_COUNT(&set)));
  }
  return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}
constexpr std::size_t kMaxPieces = 8;

// Splits text (from begin) at line ends outside quotes into about count pieces: the offsets of
// the piece starts, with text's size last. Quotes are counted from begin, which starts a line.
std::vector<std::size_t> Pieces(std::string_view text, std::size_t begin, std::size_t count) {
  std::vector<std::size_t> starts{begin};
  const std::size_t step = (text.size() - begin) / count;
  std::size_t quotes = 0;  // quote characters in [begin, scanned)
  std::size_t scanned = begin;
  for (std::size_t k = 1; k < count; ++k) {
    const std::size_t target = std::max(begin + k * step, scanned);
    quotes += static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(scanned),
                   text.begin() + static_cast<std::ptrdiff_t>(target), '"'));
    scanned = target;
    // An odd count means target lies inside a quoted field: its line ends after the closing quote.
    std::size_t at = target;
    bool quoted = quotes % 2 == 1;
    for (; at < text.size(); ++at) {
      if (text[at] == '"') quoted = !quoted;
      if (text[at] == '\n' && !quoted) break;
    }
    if (at >= text.size()) break;
    quotes += static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(scanned),
                   text.begin() + static_cast<std::ptrdiff_t>(at + 1), '"'));
    scanned = at + 1;
    starts.push_back(at + 1);
  }
  starts.push_back(text.size());
  return starts;
}

// The columns of specs from text: the header first (when there is one), then the lines in
// pieces, in parallel for a large file, joined in order. Throws the first error in file order.
std::vector<Column> ParseFile(const CsvSource& source, const std::vector<const ColumnSpec*>& specs,
                              std::string_view text) {
  // A byte order mark (spreadsheets write one) is not part of the first field.
  std::size_t begin = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  std::size_t firstLine = 1;
  FieldMap fields;
  if (source.header) {
    // Blank lines before the header are skipped, as everywhere.
    while (begin < text.size() && (text[begin] == '\n' || text[begin] == '\r')) {
      firstLine += text[begin++] == '\n' ? 1 : 0;
    }
    const std::size_t end = LineEnd(text, begin);
    ChunkParse header(source, specs, nullptr, firstLine);
    header.Run(text.substr(begin, end - begin));
    if (header.Error()) throw *header.Error();
    if (header.Names().empty()) {
      throw ReadError(source.name, "the file is empty; expected a header line");
    }
    fields = Resolve(source, specs, header.Names());
    firstLine +=
        static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                            text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    begin = end;
  } else {
    fields = Resolve(source, specs, {});
  }
  const std::size_t threads = UsableCpus();
  const std::size_t count = std::min(
      {kMaxPieces, threads, std::max<std::size_t>(1, (text.size() - begin) / kParallelBytes)});
  const std::vector<std::size_t> starts = Pieces(text, begin, count);
  std::vector<std::optional<ChunkParse>> pieces(starts.size() - 1);
  std::size_t line = firstLine;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    pieces[k].emplace(source, specs, &fields, line);
    line += static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                   text.begin() + static_cast<std::ptrdiff_t>(starts[k + 1]), '\n'));
  }
  const auto run = [&](std::size_t k) {
    pieces[k]->Run(text.substr(starts[k], starts[k + 1] - starts[k]));
  };
  {
    std::vector<std::jthread> workers;
    for (std::size_t k = 1; k < pieces.size(); ++k)
      workers.emplace_back(run, k);
    run(0);
  }
  for (const auto& p : pieces) {
    if (p->Error()) throw *p->Error();
  }
  // Joined into columns sized once, so that no column grows (and copies) piece by piece.
  std::vector<Column> columns = std::move(pieces.front()->Columns());
  for (std::size_t c = 0; c < columns.size(); ++c) {
    std::visit(
        [&](auto& into) {
          using Values = std::decay_t<decltype(into)>;
          std::size_t total = into.size();
          for (std::size_t k = 1; k < pieces.size(); ++k) {
            total += std::get<Values>(pieces[k]->Columns()[c]).size();
          }
          if (pieces.size() > 1) into.reserve(total);
          for (std::size_t k = 1; k < pieces.size(); ++k) {
            auto& from = std::get<Values>(pieces[k]->Columns()[c]);
            into.insert(into.end(), std::make_move_iterator(from.begin()),
                        std::make_move_iterator(from.end()));
          }
        },
        columns[c]);
  }
  return columns;
}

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
    const FileBytes file(requests_[r].source, requests_[r].columns.front().jsonPath);
    std::vector<Column> columns = ParseFile(requests_[r].source, specs, file.Text());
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
