#include "csv_loader.hpp"

#include <csv.h>
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "input_limits.hpp"
#include "read_error.hpp"
#include "tickmark/internal/quoted.hpp"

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

using internal::Escaped;
using internal::Quoted;

// The room libcsv's field buffer has past the field limit: it grows 128 bytes at a time, and a
// field at the limit fits.
constexpr std::size_t kFieldSlack = 1024;

// libcsv's allocator: it gathers a field whole in a buffer it grows a block at a time, and this
// refuses to grow it past the field limit (libcsv then stops with CSV_ENOMEM).
void* BoundedRealloc(void* p, std::size_t n) {
  return n > kMaxCsvFieldBytes + kFieldSlack ? nullptr : std::realloc(p, n);
}

// The first value of a column that is not finite, where the file has it.
struct NonFinite {
  std::size_t index = 0;  // among the column's values
  std::size_t line = 0;
  std::size_t field = 0;  // counted from 1
};

// Which specs each field position feeds: field position -> spec indexes.
using FieldMap = std::vector<std::vector<std::size_t>>;

// One pass of libcsv over a piece of a file that starts at a line boundary, given whole or fed in
// parts as they are read: collects the fields of the wanted columns, converted, and the first
// error (libcsv cannot stop, so the rest of the block is skipped). In header mode it collects the
// names of the first line instead.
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
    nonFinite_.resize(specs_.size());
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
      error_.emplace(source_.name, "cannot start the CSV parser");
      return;
    }
    csv_set_delim(&parser_, static_cast<unsigned char>(source_.delimiter));
    csv_set_realloc_func(&parser_, BoundedRealloc);
  }
  ~ChunkParse() { csv_free(&parser_); }
  ChunkParse(const ChunkParse&) = delete;
  ChunkParse& operator=(const ChunkParse&) = delete;

  // Parses the whole of text.
  void Run(std::string_view text) {
    Reserve(text);
    Feed(text);
    Finish();
  }
  // Parses text, the bytes that follow those fed before (it may end inside a line); stops at the
  // first error, or in header mode once the first line is read (the rest is not looked at).
  void Feed(std::string_view text) {
    constexpr std::size_t kBlock = 1 << 16;
    for (std::size_t at = 0; at < text.size() && !error_ && !done_; at += kBlock) {
      const std::size_t n = std::min(kBlock, text.size() - at);
      if (csv_parse(&parser_, text.data() + at, n, OnField, OnRecord, this) != n && !error_ &&
          !done_) {
        Malformed();
      }
    }
  }
  // Ends the input: a last line without a line end is read.
  void Finish() {
    if (!error_ && !done_ && csv_fini(&parser_, OnField, OnRecord, this) != 0 && !error_) {
      Malformed();
    }
  }

  // In header mode, whether the first line is read.
  [[nodiscard]] bool Done() const noexcept { return done_; }
  [[nodiscard]] const std::optional<ReadError>& Error() const noexcept { return error_; }
  [[nodiscard]] std::vector<Column>& Columns() noexcept { return columns_; }
  // The fields of the first line, in header mode.
  [[nodiscard]] const std::vector<std::string>& Names() const noexcept { return names_; }
  // The first value that is not finite of each number column, if any.
  [[nodiscard]] const std::vector<std::optional<NonFinite>>& NonFinites() const noexcept {
    return nonFinite_;
  }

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
    if (text.size() > kMaxCsvFieldBytes) {
      FieldTooLong();
      return;
    }
    newlinesInRecord_ += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (fields_ == nullptr) {
      if (names_.size() == kMaxCsvColumns) {
        error_.emplace(Escaped(source_.name) + ":" + std::to_string(line_),
                       "the line has more than " + std::to_string(kMaxCsvColumns) +
                           " fields, the limit of columns");
        return;
      }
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
        Fail(field_, "cannot read " + Quoted(text) + " as a number");
        return;
      }
      auto& numbers = std::get<Numbers>(column);
      if (!std::isfinite(v) && !nonFinite_[i]) nonFinite_[i] = {numbers.size(), line_, field_ + 1};
      numbers.push_back(v);
    } else if (spec.kind == ColumnKind::Time) {
      Time t;
      std::string why;
      if (!ParseTime(text, spec.timeLayout, spec.zone, t, why)) {
        Fail(field_, "cannot read " + Quoted(text) + " as a time" +
                         (spec.timeLayout.empty() ? " (RFC 3339)"
                                                  : " of layout " + Quoted(spec.timeLayout)) +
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
    error_.emplace(
        Escaped(source_.name) + ":" + std::to_string(line_) + ":" + std::to_string(field + 1),
        message + " (" + specs_[(*fields_)[field].front()]->jsonPath + ")");
  }

  // libcsv stopped: the field outgrew the buffer it may have, or the text is not CSV.
  void Malformed() {
    if (csv_error(&parser_) == CSV_ENOMEM) {
      FieldTooLong();
    } else {
      error_.emplace(Escaped(source_.name) + ":" + std::to_string(line_),
                     std::string("malformed CSV: ") + csv_strerror(csv_error(&parser_)));
    }
  }

  void FieldTooLong() {
    if (error_) return;
    error_.emplace(
        Escaped(source_.name) + ":" + std::to_string(line_) + ":" + std::to_string(field_ + 1),
        "a field longer than the limit of " + std::to_string(kMaxCsvFieldBytes) + " bytes");
  }

  const CsvSource& source_;
  const std::vector<const ColumnSpec*>& specs_;
  const FieldMap* fields_;  // null: read the header names
  csv_parser parser_{};
  std::vector<Column> columns_{};
  std::vector<std::optional<NonFinite>> nonFinite_{};
  std::vector<std::string> names_{};
  bool done_ = false;
  std::size_t field_ = 0;
  std::size_t line_;
  std::size_t newlinesInRecord_ = 0;
  std::optional<ReadError> error_{};
};

// The names of a header line as a message lists them: the first few, each cut short.
std::string ListOfNames(const std::vector<std::string>& names) {
  constexpr std::size_t kListed = 20;
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kListed; ++i)
    list += (list.empty() ? "" : ", ") + Escaped(names[i], 40);
  if (names.size() > kListed) list += ", \xE2\x80\xA6";
  return list;
}

// Maps every spec onto its field position, by header name or by index; first holds the fields of
// the file's first line (at line), which an index must lie within.
FieldMap Resolve(const CsvSource& source, const std::vector<const ColumnSpec*>& specs,
                 const std::vector<std::string>& first, std::size_t line) {
  FieldMap fields;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const ColumnKey& key = specs[i]->key;
    std::size_t position = 0;
    if (!key.name.empty()) {
      const auto it = source.header ? std::find(first.begin(), first.end(), key.name) : first.end();
      if (it == first.end()) {
        throw ReadError(specs[i]->jsonPath,
                        Escaped(source.name) + " has no column " + Quoted(key.name) +
                            " (its columns: " + (source.header ? ListOfNames(first) : "") + ")");
      }
      position = static_cast<std::size_t>(it - first.begin());
    } else if (key.index < 1) {
      throw ReadError(specs[i]->jsonPath, "columns are counted from 1");
    } else {
      position = static_cast<std::size_t>(key.index - 1);
      // Checked here, before the map is sized for it: a column past the first line's fields
      // would be missing from that line anyway.
      if (position >= first.size() && (source.header || !first.empty())) {
        throw ReadError(
            Escaped(source.name) + ":" + std::to_string(line) + ":" + std::to_string(position + 1),
            "the line has " + std::to_string(first.size()) + " fields; column " +
                std::to_string(position + 1) + " is missing (" + specs[i]->jsonPath + ")");
      }
    }
    if (fields.size() <= position) fields.resize(position + 1);
    fields[position].push_back(i);
  }
  return fields;
}

// The end of a line found as its bytes arrive: just past its first '\n' outside quotes. Every
// quote toggles quoting (a quoted field's doubled quote toggles it twice).
class LineEndSearch {
 public:
  // The line starts at from, inside a quoted field when quoted.
  explicit LineEndSearch(std::size_t from, bool quoted = false) noexcept
      : scanned_(from), quoted_(quoted) {}
  // The end within text (which holds the text given before, and maybe more), or npos when text
  // does not reach it yet.
  [[nodiscard]] std::size_t In(std::string_view text) noexcept {
    while (scanned_ < text.size()) {
      const std::size_t newline = std::min(text.find('\n', scanned_), text.size());
      const auto quotes = std::count(text.begin() + static_cast<std::ptrdiff_t>(scanned_),
                                     text.begin() + static_cast<std::ptrdiff_t>(newline), '"');
      if (quotes % 2 == 1) quoted_ = !quoted_;
      scanned_ = newline;
      if (newline == text.size()) break;
      ++scanned_;
      if (!quoted_) return scanned_;
    }
    return std::string_view::npos;
  }

 private:
  std::size_t scanned_;  // the bytes before it are looked at
  bool quoted_;          // at scanned_
};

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
    const std::size_t at = LineEndSearch(target, quotes % 2 == 1).In(text);
    if (at == std::string_view::npos) break;
    quotes +=
        static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(scanned),
                                            text.begin() + static_cast<std::ptrdiff_t>(at), '"'));
    scanned = at;
    starts.push_back(at);
  }
  starts.push_back(text.size());
  return starts;
}

// The bytes read at a time until the first line is in: a first field past its limit is refused
// before the rest of the file is read.
constexpr std::size_t kFirstLineStep = 1 << 16;

// The rest of a file is read in these steps, each checked for a stretch of kBareBlocks blocks
// without a delimiter, line end, space or tab. Such a stretch lies within one field and gives it
// at least half its bytes (a quoted field's doubled quote gives one), more than the parser's
// buffer may hold: the file fails at that field or before it, so the rest is not read.
constexpr std::size_t kBodyStep = 1 << 22;
constexpr std::size_t kBareBlock = 1 << 16;
constexpr std::size_t kBareBlocks = 5;
static_assert(kBareBlocks * kBareBlock >= 2 * (kMaxCsvFieldBytes + kFieldSlack + 2) + 2);

// Reads the rest of file, whose lines start at from; returns true when it stopped at a stretch
// too long for a field.
bool ReadLines(IncrementalReader& file, char delimiter, std::size_t from) {
  const auto breaks = [delimiter](char c) {
    return c == delimiter || c == '\n' || c == '\r' || c == ' ' || c == '\t';
  };
  std::size_t bare = 0;  // blocks in a row without a break
  for (std::size_t checked = from;; file.Read(kBodyStep)) {
    const std::string_view text = file.Text();
    for (; checked + kBareBlock <= text.size(); checked += kBareBlock) {
      const std::string_view block = text.substr(checked, kBareBlock);
      bare = std::any_of(block.begin(), block.end(), breaks) ? 0 : bare + 1;
      if (bare == kBareBlocks) return true;
    }
    if (file.Ended()) return false;
  }
}

// The columns of specs from file: the first line as it is read (the header, or the count of
// fields), then the rest, in pieces, in parallel for a large file, joined in order. Throws the
// first error in file order.
std::vector<Column> ParseFile(const CsvSource& source, const std::vector<const ColumnSpec*>& specs,
                              IncrementalReader& file, std::vector<NonFiniteAt>& nonFinite) {
  constexpr std::size_t npos = std::string_view::npos;
  do {
    file.Read(kFirstLineStep);
  } while (file.Text().size() < 3 && !file.Ended());
  // A byte order mark (spreadsheets write one) is not part of the first field.
  std::size_t begin = file.Text().substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  std::size_t firstLine = 1;
  // Blank lines before the first line are skipped, as everywhere.
  for (;; file.Read(kFirstLineStep)) {
    const std::string_view text = file.Text();
    while (begin < text.size() && (text[begin] == '\n' || text[begin] == '\r')) {
      firstLine += text[begin++] == '\n' ? 1 : 0;
    }
    if (begin < text.size() || file.Ended()) break;
  }
  // The first line: the header's names, or the count of fields that column indexes are checked
  // against.
  ChunkParse head(source, specs, nullptr, firstLine);
  LineEndSearch search(begin);
  std::size_t end = npos;
  for (std::size_t fed = begin;; file.Read(kFirstLineStep)) {
    const std::string_view text = file.Text();
    head.Feed(text.substr(fed));
    fed = text.size();
    if (end == npos) end = search.In(text);
    if (head.Error() || (head.Done() && end != npos) || file.Ended()) break;
  }
  head.Finish();
  if (head.Error()) throw *head.Error();
  if (end == npos) end = file.Text().size();
  if (source.header && head.Names().empty()) {
    throw ReadError(Escaped(source.name), "the file is empty; expected a header line");
  }
  const FieldMap fields = Resolve(source, specs, head.Names(), firstLine);
  if (source.header) {
    const std::string_view line = file.Text().substr(begin, end - begin);
    firstLine += static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n'));
    begin = end;
  }
  const bool cut = ReadLines(file, source.delimiter, begin);
  const std::string_view text = file.Text();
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
  // (A file cut short fails at its long field, if not before; this keeps a cut file from passing
  // for a whole one.)
  if (cut) {
    throw ReadError(Escaped(source.name), "a field longer than the limit of " +
                                              std::to_string(kMaxCsvFieldBytes) + " bytes");
  }
  // The first value of each column that is not finite, counted across the pieces.
  for (std::size_t c = 0; c < specs.size(); ++c) {
    std::size_t offset = 0;
    for (auto& p : pieces) {
      if (const std::optional<NonFinite>& at = p->NonFinites()[c]) {
        nonFinite.push_back({.jsonPath = specs[c]->jsonPath,
                             .index = offset + at->index,
                             .location = Escaped(source.name) + ":" + std::to_string(at->line) +
                                         ":" + std::to_string(at->field)});
        break;
      }
      offset += std::visit([](const auto& v) { return v.size(); }, p->Columns()[c]);
    }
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
    std::vector<NonFiniteAt> nonFinite;
    std::vector<Column> columns;
    try {
      IncrementalReader file = folder_.Stream(requests_[r].source.file.native(), kMaxCsvFileBytes);
      columns = ParseFile(requests_[r].source, specs, file, nonFinite);
    } catch (const DataFileError& e) {
      throw ReadError(requests_[r].columns.front().jsonPath, e.what());
    }
    for (NonFiniteAt& at : nonFinite)
      nonFinite_.push_back(std::move(at));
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
