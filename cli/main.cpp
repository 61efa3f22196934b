// tickmark-render: renders a chart description (JSON, with data inline or in CSV files) to PNG,
// SVG or PDF. Usage: tickmark-render chart.json -o chart.png [--set Title=...] [--format
// png|svg|pdf]

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data_folder.hpp"
#include "description.hpp"
#include "input_limits.hpp"
#include "output_file.hpp"
#include "read_error.hpp"
#include "tickmark/backend/pdf.hpp"
#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"
#include "tickmark/internal/quoted.hpp"

namespace {

namespace cli = tickmark::cli;

// The raw string begins with a line break, which the help text prints as is. The exit statuses
// listed at its end are those main returns, so the two must change together.
constexpr const char* kFooter = R"(
The description is a JSON object whose keys are the fields of the C++ records:
  {"Kind": "Chart", "Title": "Prices", "TitleStyle": {"Show": true},
   "XAxis": {"Style": {"Show": true}}, "YAxis": {"Style": {"Show": true}},
   "Series": [{"Kind": "TimeSeries",
               "XValues": {"File": "prices.csv", "Column": "date", "TimeLayout": "%Y-%m-%d"},
               "YValues": {"File": "prices.csv", "Column": "close"}}]}
Kinds: Chart (the default), BarChart, PieChart, StackedChart; "Preset": "Publication"
turns on the publication defaults. CSV files are read relative to the description's
directory (the working directory for stdin), or to --data-dir.
--schema prints the JSON Schema of the format.
--set takes a path of field names and [indexes]: --set 'Series[0].Style.StrokeWidth=2';
a value that is not JSON is a string: --set 'Title=Prices, 2024'.
Exit status: 0 written, 1 the description or the chart failed, 2 bad arguments.)";

// The description's text, from a file or standard input (which may be a pipe: a FIFO given as
// the input is waited on, as the user asked), at most kMaxDescriptionBytes.
cli::FileBytes ReadInput(const std::string& input) {
  const bool standardInput = input == "-";
  const std::string what = standardInput ? "the standard input" : tickmark::internal::Quoted(input);
  // Descriptor 0 is borrowed, while an opened one belongs to this function. O_NOCTTY keeps a
  // terminal given as input from becoming the controlling terminal.
  const int fd = standardInput ? 0 : ::open(input.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + tickmark::internal::Escaped(input));
  struct stat st {};
  // Opening a directory for reading succeeds, so it has to be recognized afterwards. Asking the
  // descriptor rather than the path tests the very file that will be read. If fstat fails, the
  // read goes ahead.
  const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  try {
    // Thrown inside the try, so the handler below closes the descriptor on this path too.
    if (folder) throw std::runtime_error(what + " is a directory, not a description");
    cli::FileBytes bytes = cli::ReadDescriptionText(fd, cli::kMaxDescriptionBytes, what);
    if (!standardInput) ::close(fd);
    return bytes;
  } catch (...) {
    if (!standardInput) ::close(fd);
    throw;
  }
}

// "png", "svg" or "pdf" from --format, else from the output's extension.
std::string FormatOf(const std::string& format, const std::string& output) {
  // An explicit format wins over the extension, so --format svg -o chart.png writes SVG. The
  // option's own check has already limited it to the three names.
  if (!format.empty()) return format;
  std::string ext = std::filesystem::path(output).extension().string();
  // The extension is compared without regard to case: "chart.PNG" gives ".PNG", then ".png", and
  // "png" is returned. The lambda takes unsigned char because tolower is undefined for negative
  // values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png" || ext == ".svg" || ext == ".pdf") return ext.substr(1);
  // Standard output, "-", has no extension and so always needs --format. This error is a
  // CLI::ParseError, so main reports it as a bad argument with status 2.
  throw CLI::ValidationError(
      "--format", "give --format png|svg|pdf (the output " +
                      (output == "-" ? std::string("is stdout")
                                     : "\"" + output + "\" has no .png, .svg or .pdf extension") +
                      ")");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Renders a chart description (JSON, with data inline or from CSV files) to PNG, SVG or PDF.",
      "tickmark-render"};
  app.footer(kFooter);
  std::string input, output, format, dataDir;
  std::vector<std::string> sets;
  bool schema = false;
  bool selfContained = false;
  // Neither input nor --output is marked as required, because --schema works without them; they
  // are checked by hand after parsing.
  app.add_option("input", input, "the description, or - for standard input");
  app.add_option("-o,--output", output, "the image to write, or - for standard output");
  app.add_option("--format", format, "png, svg or pdf (default: from the output's extension)")
      ->check(CLI::IsMember({"png", "svg", "pdf"}));
  // Without allow_extra_args(false) an option that fills a vector would also take the arguments
  // after it: in --set Title=A chart.json the input would be read as a second override.
  app.add_option("--set", sets, "override a field: PATH=VALUE (repeatable)")
      ->allow_extra_args(false);
  app.add_option("--data-dir", dataDir,
                 "where CSV and font files are read (default: the description's directory)");
  app.add_flag("--self-contained", selfContained,
               "SVG with text drawn as glyph outlines, the same in every viewer");
  app.add_flag("--schema", schema, "print the JSON Schema of descriptions and exit");
  app.set_version_flag("--version", "tickmark-render " TICKMARK_VERSION);
  try {
    app.parse(argc, argv);
    if (schema) {
      std::cout << cli::DescriptionSchema();
      // The flush brings out a failed write, such as to a full disk, while the exit status can
      // still report it.
      return std::cout.flush() ? 0 : 1;
    }
    if (input.empty()) throw CLI::RequiredError("input");
    if (output.empty()) throw CLI::RequiredError("--output");
    format = FormatOf(format, output);
    // Tested after FormatOf so that a format taken from the extension counts: --self-contained -o
    // chart.svg passes without --format.
    if (selfContained && format != "svg") {
      throw CLI::ValidationError("--self-contained", "only SVG output is self-contained");
    }
  } catch (const CLI::ParseError& e) {
    // Help and version requests also arrive here as exceptions. app.exit prints what is due and
    // returns 0 for them; its various other codes are folded into 2.
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }

  // A second try block keeps the statuses apart: failures from here on return 1, not 2.
  try {
    cli::ReaderOptions options;
    for (const auto& s : sets)
      options.overrides.Add(s);
    // --data-dir comes first, then the working directory for standard input, then the input's
    // folder: "charts/a.json" gives "charts".
    options.dataDir = !dataDir.empty() ? std::filesystem::path(dataDir)
                      : input == "-"   ? std::filesystem::path(".")
                                       : std::filesystem::path(input).parent_path();
    // A bare file name such as "a.json" has an empty parent path, which stands for the working
    // directory.
    if (options.dataDir.empty()) options.dataDir = ".";
    options.source = input == "-" ? "<stdin>" : input;
    const cli::FileBytes json = ReadInput(input);
    const cli::Description description = cli::ReadDescription(json.Text(), std::move(options));
    // The image is made in memory first, so a failed render writes nothing anywhere.
    std::ostringstream image;
    // This inner handler exists because Explain needs the description, which the outer handler
    // cannot reach. Exceptions other than tickmark::Error pass on to the outer one.
    try {
      const tickmark::RendererProvider provider =
          format == "png"   ? tickmark::RendererProvider(tickmark::PNG)
          : format == "pdf" ? tickmark::RendererProvider(tickmark::PDF)
          : selfContained   ? tickmark::RendererProvider(tickmark::SelfContainedSVG)
                            : tickmark::RendererProvider(tickmark::SVG);
      description.Render(provider, image);
    } catch (const tickmark::Error& e) {
      std::cerr << "tickmark-render: cannot render the chart: "
                << tickmark::internal::ControlsEscaped(description.Explain(e)) << "\n";
      return 1;
    }
    const std::string bytes = std::move(image).str();
    if (output == "-") {
      std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Buffered output may fail only when flushed; throwing here leads to the message and status
      // 1 below.
      if (!std::cout.flush()) throw std::runtime_error("cannot write the standard output");
    } else {
      cli::WriteOutput(output, bytes);
    }
  } catch (const std::exception& e) {
    // Messages quote the description and its data; no byte of them reaches the terminal as a
    // command.
    std::cerr << "tickmark-render: " << tickmark::internal::ControlsEscaped(e.what()) << "\n";
    return 1;
  }
  return 0;
}
