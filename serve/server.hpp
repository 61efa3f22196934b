#pragma once
// The HTTP face of tickmark-serve: routes, access log and shutdown around a RenderService.
//
//   POST /render            a JSON description as the body, or a multipart body whose
//                           "description" part is the JSON and whose other parts are the CSV
//                           files it names
//   GET  /render?c=<json>   the same for image links
//        &format=png|svg|self-contained-svg (else by Accept), &set=PATH=VALUE (repeatable)
//   GET  /healthz           200 while the process serves
//   GET  /readyz            200 while it takes new work, 503 once it drains for shutdown
//   GET  /metrics           Prometheus text
//   GET  /infoz             the limits and version as JSON
//
// One access-log line a request (JSON) goes to the log stream.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "limits.hpp"
#include "render_service.hpp"

namespace httplib {
class Server;
}

namespace tickmark::serve {

// How a server is started.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0: any free port (see Server::Port)
  Limits limits{};
  std::filesystem::path dataDir{};  // the read-only folder descriptions may name; empty: none
  std::string version{};            // for /infoz
};

class Server {
 public:
  // Binds the port; throws std::runtime_error when it cannot. log receives the access lines and
  // must outlive the server.
  Server(ServerOptions options, std::ostream& log);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The port bound.
  [[nodiscard]] int Port() const noexcept { return port_; }
  // Serves until Shutdown; returns false when the listening socket failed.
  bool Run();
  // Stops taking connections (/readyz answers 503 from now on), lets the requests in flight
  // finish, and makes Run return. Safe to call from any thread, more than once.
  void Shutdown();

 private:
  void Route();
  void Log(const struct AccessLine& line);

  ServerOptions options_;
  std::ostream& log_;
  RenderService service_;
  std::unique_ptr<httplib::Server> http_;
  std::mutex logMutex_;
  std::atomic<bool> draining_{false};
  int port_ = 0;
};

}  // namespace tickmark::serve
