/*
 * Turns one render request into one answer. Render checks the body size, waits for a slot at the
 * gate, and only then reads the description, counts its points and draws into memory through a
 * bounded renderer. The deadline, counted from arrival, covers both the wait and the drawing. A
 * refusal by a limit goes through Refuse, which also counts it in the metrics, while other
 * failures become plain-text answers that are not counted there. ChooseFormat is for callers to
 * use beforehand, since a request already carries its format.
 */
#include "render_service.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>

#include "bounded_renderer.hpp"
#include "description.hpp"
#include "tickmark/series/series.hpp"

namespace tickmark::serve {
namespace {

constexpr std::string_view kTextType = "text/plain; charset=utf-8";

// The points of a line chart's series: each series that has values counts its length.
std::int64_t PointsOf(const Chart& chart) {
  std::int64_t points = 0;
  for (const auto& series : chart.Series) {
    // The pointer form of dynamic_cast gives null for a series without values, so such a series
    // adds nothing instead of throwing.
    if (const auto* values = dynamic_cast<const ValuesProvider*>(series.get())) {
      points += values->Len();
    }
  }
  return points;
}

// Picks the count at compile time from the record the variant holds. The last branch takes every
// remaining type, so a new kind of chart needs a Panels member or a branch of its own to compile.
std::int64_t PointsOf(const cli::Description& description) {
  return std::visit(
      [](const auto& chart) -> std::int64_t {
        using Record = std::decay_t<decltype(*chart)>;
        if constexpr (std::is_same_v<Record, Chart>) {
          return PointsOf(*chart);
        } else if constexpr (std::is_same_v<Record, BarChart>) {
          return static_cast<std::int64_t>(chart->Bars.size());
        } else if constexpr (std::is_same_v<Record, PieChart>) {
          return static_cast<std::int64_t>(chart->Values.size());
        } else {
          // Panels are summed, so the point limit holds for the whole figure: two panels of 600
          // points count as 1200.
          std::int64_t points = 0;
          for (const auto& panel : chart->Panels)
            points += PointsOf(panel.Chart);
          return points;
        }
      },
      description.chart());
}

RendererProvider ProviderOf(Format format) {
  switch (format) {
    case Format::PNG:
      return PNG;
    case Format::SVG:
      return SVG;
    case Format::SelfContainedSVG:
      return SelfContainedSVG;
  }
  // Reached only by a value outside the enumerators.
  return PNG;
}

std::string_view ContentTypeOf(Format format) {
  return format == Format::PNG ? "image/png" : "image/svg+xml";
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// Keeps empty parts, so "a,,b" gives three. There is at least one part even for empty input, which
// lets ChooseFormat read parts[0] unchecked.
std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = s.find(by, at);
    parts.push_back(s.substr(at, next == std::string_view::npos ? next : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

// An Accept q value ("0.5", "1", "0.001"); anything else counts as 0, not acceptable.
double QValue(std::string_view text) {
  double q = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), q);
  // The whole text must be consumed: "0.5x" parses as 0.5 but stops at the x, so it gives 0. A NaN
  // fails the range comparisons and gives 0 too.
  return ec == std::errc() && end == text.data() + text.size() && q >= 0 && q <= 1 ? q : 0;
}

Answer Text(int status, std::string message) {
  return {
      .status = status, .contentType = std::string(kTextType), .body = PlainText(message) + "\n"};
}

}  // namespace

// ChooseFormat compares the format parameter with these strings, so changing one also changes what
// clients may send.
std::string_view FormatName(Format format) noexcept {
  switch (format) {
    case Format::PNG:
      return "png";
    case Format::SVG:
      return "svg";
    case Format::SelfContainedSVG:
      return "self-contained-svg";
  }
  return "png";
}

std::optional<Format> ChooseFormat(std::string_view formatParameter, std::string_view accept) {
  // A parameter that is present decides alone: an unknown name ends in no format, without falling
  // back to Accept.
  if (!formatParameter.empty()) {
    for (const Format f : {Format::PNG, Format::SVG, Format::SelfContainedSVG}) {
      if (formatParameter == FormatName(f)) return f;
    }
    return std::nullopt;
  }
  if (Trimmed(accept).empty()) return Format::PNG;
  std::optional<Format> best;
  double bestQ = 0;
  for (const std::string_view entry : Split(accept, ',')) {
    const std::vector<std::string_view> parts = Split(entry, ';');
    std::string type(Trimmed(parts[0]));
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // An entry without a q parameter has full preference.
    double q = 1;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const std::string_view param = Trimmed(parts[i]);
      if (param.starts_with("q=")) q = QValue(param.substr(2));
    }
    std::optional<Format> format;
    if (type == "image/png" || type == "image/*" || type == "*/*") format = Format::PNG;
    if (type == "image/svg+xml") format = Format::SVG;
    // The comparison is strict, so the earlier of two equal entries wins, and an entry with q=0 is
    // never chosen because bestQ starts at 0.
    if (format && q > bestQ) {
      best = format;
      bestQ = q;
    }
  }
  return best;
}

std::string PlainText(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  for (const char c : message) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative, compare below 0x20 and be
    // escaped by mistake.
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7F) {
      // Four characters, such as \x1B, and the terminating null.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// gate_ is built from limits_, so limits_ must stay declared before it in the class.
RenderService::RenderService(Limits limits, std::filesystem::path dataDir)
    : limits_(limits),
      dataDir_(std::move(dataDir)),
      gate_(limits_.Renders(), limits_.queueLength) {}

Answer RenderService::Refuse(const std::string& limit, int status, std::string message) {
  metrics_.Reject(limit);
  Answer answer = Text(status, std::move(message));
  // Only a 503 invites a retry; the same request would exceed a size limit again.
  if (status == 503) answer.retryAfterSeconds = 1;
  return answer;
}

Answer RenderService::Render(const RenderRequest& request,
                             std::chrono::steady_clock::time_point arrived) {
  // Checked before the gate, so an oversized description never takes a slot or a place in the
  // queue. A size equal to the limit passes.
  if (request.description.size() > limits_.maxBodyBytes) {
    return Refuse("body", 413,
                  "the description is larger than the limit of " +
                      std::to_string(limits_.maxBodyBytes) + " bytes");
  }
  const auto deadline = arrived + limits_.renderDeadline;
  // The ticket holds the render slot until it is destroyed, so it must stay a named local for the
  // rest of the function; a temporary would free the slot before any work was done.
  const RenderGate::Ticket ticket = gate_.Enter(deadline);
  if (ticket.state == RenderGate::QueueFull) {
    return Refuse("queue", 503, "every render slot is busy and the queue is full; retry later");
  }
  if (ticket.state == RenderGate::TimedOut) {
    return Refuse("deadline", 503, "no render slot came free before the deadline; retry later");
  }
  try {
    cli::ReaderOptions options{.dataDir = dataDir_, .source = "the description"};
    if (!request.files.empty()) {
      auto files = std::make_shared<cli::MemoryFiles>();
      // Names with the same normal form share one entry and the last in map order wins: of
      // "./a.csv" and "a.csv", the bytes of "a.csv" stay.
      for (const auto& [name, bytes] : request.files) {
        // Found by the normal form of the name the description gives ("./a.csv" is "a.csv").
        (*files)[std::filesystem::path(name).lexically_normal().generic_string()] = bytes;
      }
      options.files = std::move(files);
    }
    for (const auto& assignment : request.overrides)
      options.overrides.Add(assignment);
    const cli::Description description =
        cli::ReadDescription(request.description, std::move(options));
    // Points are known only once the description is read, but are checked before any drawing
    // starts.
    if (const std::int64_t points = PointsOf(description); points > limits_.maxPoints) {
      return Refuse("points", 413,
                    "the chart has " + std::to_string(points) + " points, more than the limit of " +
                        std::to_string(limits_.maxPoints));
    }
    // Drawing goes to memory first, so a failure halfway yields a clean error answer and never
    // part of an image.
    std::ostringstream image;
    description.Render(BoundedProvider(ProviderOf(request.format),
                                       {.maxPixels = limits_.maxPixels, .deadline = deadline}),
                       image);
    return {.status = 200,
            .contentType = std::string(ContentTypeOf(request.format)),
            .body = std::move(image).str()};
  } catch (const DeadlinePassed& e) {
    return Refuse("deadline", 503, e.what());
  } catch (const PixelLimitPassed& e) {
    return Refuse("pixels", 413, e.what());
  } catch (const Error& e) {
    return Text(422, std::string("cannot render the chart: ") + e.what());
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is a std::exception, so this handler must stay above the last one, or running
    // out of memory would be answered as a 400.
    return Text(503, "out of memory");
  } catch (const std::exception& e) {
    // Everything else the reader throws: ReadError for the description, and the few plain
    // errors of its file reading.
    return Text(400, e.what());
  }
}

}  // namespace tickmark::serve
