#pragma once
// One render request from description to answer, independent of the HTTP library: the format
// chosen, the description read (with its overrides and CSV parts), the limits checked and the
// image made. The HTTP routes only translate requests and answers.
//
//   RenderService service(limits, dataDir);
//   Answer a = service.Render({.description = json, .format = "png"}, arrived);
//   // a.status 200 with a.body the PNG, or an error status with a plain-text message

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "limits.hpp"
#include "metrics.hpp"
#include "render_gate.hpp"

namespace tickmark::serve {

// The image formats a request may ask for.
enum class Format { PNG, SVG, SelfContainedSVG };

// The format's name in format=, metrics and logs: "png", "svg", "self-contained-svg".
[[nodiscard]] std::string_view FormatName(Format format) noexcept;
// The format named by format= ("png", "svg", "self-contained-svg"), else by the Accept header
// (image/png, image/svg+xml, image/*, */*, by their q values; PNG when there is no header).
// Empty when neither names a format this server writes.
[[nodiscard]] std::optional<Format> ChooseFormat(std::string_view formatParameter,
                                                 std::string_view accept);

// What a request asks for.
struct RenderRequest {
  std::string description{};             // the JSON description
  std::vector<std::string> overrides{};  // "PATH=VALUE", as tickmark-render's --set
  Format format = Format::PNG;
  // The CSV (and font) parts of a multipart body, by the file name descriptions give them; found
  // before the data folder's files.
  std::map<std::string, std::string> files{};
};

// What the server answers.
struct Answer {
  int status = 200;
  std::string contentType{};
  std::string body{};
  std::optional<int> retryAfterSeconds{};  // for 503
};

// Renders requests within the limits. Safe to call from every worker thread.
class RenderService {
 public:
  // dataDir: the read-only folder descriptions may name files in; empty: none (only the files
  // a request brings).
  RenderService(Limits limits, std::filesystem::path dataDir);

  // The answer to request, which arrived at arrived (its deadline counts from then):
  // 200 with the image; 400 for a description that cannot be read; 413 past the body, pixel or
  // point limit; 422 for a chart the library refuses; 503 (with Retry-After) when the queue is
  // full or the deadline passed.
  [[nodiscard]] Answer Render(const RenderRequest& request,
                              std::chrono::steady_clock::time_point arrived);
  // An answer for a refusal by limit, counted in the metrics.
  [[nodiscard]] Answer Refuse(const std::string& limit, int status, std::string message);

  [[nodiscard]] const Limits& limits() const noexcept { return limits_; }
  [[nodiscard]] Metrics& metrics() noexcept { return metrics_; }
  [[nodiscard]] const RenderGate& gate() const noexcept { return gate_; }

 private:
  const Limits limits_;
  const std::filesystem::path dataDir_;
  RenderGate gate_;
  Metrics metrics_;
};

// message as a plain-text body: control characters other than newline and tab written as
// \xNN, so an answer never carries raw bytes from a request to a terminal or a log.
[[nodiscard]] std::string PlainText(std::string_view message);

}  // namespace tickmark::serve
