#include "server.hpp"

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "absl/strings/str_format.h"
#include "absl/time/clock.h"
#include "absl/time/time.h"

namespace tickmark::serve {

// One request as the access log writes it.
struct AccessLine {
  const httplib::Request& request;
  int status;
  std::string_view format;
  std::size_t bytes;
  std::chrono::nanoseconds took;
};

namespace {

using Clock = std::chrono::steady_clock;

// Threads beyond the render slots: the requests waiting for a slot each hold one, and health
// checks and metrics must be answered while every slot is busy.
constexpr int kSpareThreads = 8;

// text as the body of a JSON string.
std::string JsonEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      absl::StrAppendFormat(&out, "\\u%04x", u);
    } else {
      out += c;
    }
  }
  return out;
}

void SetText(httplib::Response& res, int status, const std::string& message) {
  res.status = status;
  res.set_content(PlainText(message) + "\n", "text/plain; charset=utf-8");
}

// The render request of an HTTP request: its description from the body (a multipart body's
// "description" part, its other parts the files) or from c=, and its format and overrides.
std::optional<RenderRequest> ReadRequest(const httplib::Request& req, httplib::Response& res) {
  const std::optional<Format> format =
      ChooseFormat(req.get_param_value("format"), req.get_header_value("Accept"));
  if (!format) {
    SetText(res, 406,
            "no format this server writes was asked for: give format=png, svg or "
            "self-contained-svg, or accept image/png or image/svg+xml");
    return std::nullopt;
  }
  RenderRequest request{.format = *format};
  for (std::size_t i = 0, n = req.get_param_value_count("set"); i < n; ++i) {
    request.overrides.push_back(req.get_param_value("set", i));
  }
  if (req.method == "GET") {
    if (!req.has_param("c")) {
      SetText(res, 400, "give the description as c=<JSON>");
      return std::nullopt;
    }
    request.description = req.get_param_value("c");
  } else if (req.is_multipart_form_data()) {
    for (const auto& [name, part] : req.files) {
      if (name == "description") {
        request.description = part.content;
      } else {
        request.files[part.filename.empty() ? name : part.filename] = part.content;
      }
    }
    if (!req.has_file("description")) {
      SetText(res, 400, "a multipart body needs a part named \"description\"");
      return std::nullopt;
    }
  } else {
    request.description = req.body;
  }
  return request;
}

}  // namespace

Server::Server(ServerOptions options, std::ostream& log)
    : options_(std::move(options)),
      log_(log),
      service_(options_.limits, options_.dataDir),
      http_(std::make_unique<httplib::Server>()) {
  const int threads = options_.limits.Renders() + options_.limits.queueLength + kSpareThreads;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(options_.limits.maxBodyBytes);
  http_->set_read_timeout(std::chrono::seconds(10));
  http_->set_write_timeout(std::chrono::seconds(10));
  http_->set_keep_alive_timeout(5);
  http_->set_keep_alive_max_count(1000);
  // Headers and body go out in separate writes; without this, Nagle's algorithm holds the body
  // back until the client's delayed acknowledgement, 40 ms or more on every answer.
  http_->set_tcp_nodelay(true);
  Route();
  port_ = options_.port == 0
              ? http_->bind_to_any_port(options_.host)
              : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    throw std::runtime_error("cannot listen on " + options_.host + ":" +
                             std::to_string(options_.port));
  }
}

Server::~Server() = default;

bool Server::Run() {
  return http_->listen_after_bind();
}

void Server::Shutdown() {
  draining_ = true;
  http_->stop();
}

void Server::Log(const AccessLine& line) {
  const std::string text = absl::StrFormat(
      "{\"time\": \"%s\", \"remote\": \"%s\", \"method\": \"%s\", \"path\": \"%s\", "
      "\"status\": %d, \"format\": \"%s\", \"bytes\": %d, \"ms\": %.3f}\n",
      absl::FormatTime(absl::RFC3339_full, absl::Now(), absl::UTCTimeZone()),
      JsonEscaped(line.request.remote_addr), JsonEscaped(line.request.method),
      JsonEscaped(line.request.path), line.status, line.format, line.bytes,
      std::chrono::duration<double, std::milli>(line.took).count());
  const std::lock_guard lock(logMutex_);
  log_ << text << std::flush;
}

void Server::Route() {
  // Every route is timed, counted and logged the same way; format is "" for the others.
  auto timed =
      [this](std::function<std::string_view(const httplib::Request&, httplib::Response&)> handle) {
        return [this, handle = std::move(handle)](const httplib::Request& req,
                                                  httplib::Response& res) {
          const auto arrived = Clock::now();
          const std::string_view format = handle(req, res);
          if (res.status == -1) res.status = 200;  // the library's mark for "not set yet"
          const auto took = Clock::now() - arrived;
          service_.metrics().Record(res.status, std::string(format), took);
          Log({req, res.status, format, res.body.size(), took});
        };
      };

  auto render = [this](const httplib::Request& req, httplib::Response& res) -> std::string_view {
    const auto arrived = Clock::now();
    if (draining_) {
      SetText(res, 503, "the server is shutting down");
      res.set_header("Retry-After", "1");
      return "";
    }
    const std::optional<RenderRequest> request = ReadRequest(req, res);
    if (!request) return "";
    const Answer answer = service_.Render(*request, arrived);
    res.status = answer.status;
    res.set_content(answer.body, answer.contentType);
    if (answer.retryAfterSeconds) {
      res.set_header("Retry-After", std::to_string(*answer.retryAfterSeconds));
    }
    return FormatName(request->format);
  };
  http_->Get("/render", timed(render));
  http_->Post("/render", timed(render));

  http_->Get("/healthz", timed([](const httplib::Request&, httplib::Response& res) {
               res.set_content("ok\n", "text/plain; charset=utf-8");
               return std::string_view();
             }));
  http_->Get("/readyz", timed([this](const httplib::Request&, httplib::Response& res) {
               if (draining_) {
                 SetText(res, 503, "draining");
               } else {
                 res.set_content("ready\n", "text/plain; charset=utf-8");
               }
               return std::string_view();
             }));
  http_->Get("/metrics", timed([this](const httplib::Request&, httplib::Response& res) {
               res.set_content(
                   service_.metrics().Text(service_.gate().Running(), service_.gate().Waiting()),
                   "text/plain; version=0.0.4; charset=utf-8");
               return std::string_view();
             }));
  http_->Get("/infoz", timed([this](const httplib::Request&, httplib::Response& res) {
               res.set_content("{\"version\": \"" + JsonEscaped(options_.version) +
                                   "\", \"limits\": " + service_.limits().Json() + "}\n",
                               "application/json");
               return std::string_view();
             }));

  // Answers the library makes itself (an unknown path, a body past the limit, a malformed
  // request) get a plain-text body, and are counted and logged like the routes' answers; the
  // routes' own error answers already have a body and pass through.
  http_->set_error_handler(httplib::Server::HandlerWithResponse(
      [this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        if (res.status == 413) {
          service_.metrics().Reject("body");
          SetText(res, 413,
                  "the request body is larger than the limit of " +
                      std::to_string(options_.limits.maxBodyBytes) + " bytes");
        } else {
          SetText(res, res.status, res.status == 404 ? "no such path" : "bad request");
        }
        service_.metrics().Record(res.status, "", {});
        Log({req, res.status, "", res.body.size(), {}});
        return httplib::Server::HandlerResponse::Handled;
      }));
  http_->set_default_headers({{"X-Content-Type-Options", "nosniff"}});
}

}  // namespace tickmark::serve
