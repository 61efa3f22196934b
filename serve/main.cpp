// tickmark-serve: renders chart descriptions over HTTP. Usage:
//   tickmark-serve [--host 127.0.0.1] [--port 8080] [--data-dir DIR] [limits...]
// SIGTERM or SIGINT stops taking connections, finishes the requests in flight and exits 0.

#include <pthread.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <thread>

#include "server.hpp"

int main(int argc, char** argv) {
  CLI::App app{"Renders chart descriptions (the JSON of tickmark-render) over HTTP.",
               "tickmark-serve"};
  tickmark::serve::ServerOptions options{.version = TICKMARK_VERSION};
  auto& limits = options.limits;
  long long deadlineMs = limits.renderDeadline.count();
  std::string dataDir;
  app.add_option("--host", options.host, "the address to listen on")->capture_default_str();
  app.add_option("--port", options.port, "the port to listen on (0: any free port)")
      ->capture_default_str();
  app.add_option("--data-dir", dataDir,
                 "a read-only folder of CSV and font files descriptions may name (default: none)");
  app.add_option("--max-body-bytes", limits.maxBodyBytes, "the largest request body")
      ->capture_default_str();
  app.add_option("--max-pixels", limits.maxPixels, "the largest image, in pixels")
      ->capture_default_str();
  app.add_option("--max-points", limits.maxPoints, "the most points of a chart's series")
      ->capture_default_str();
  app.add_option("--deadline-ms", deadlineMs, "the longest a request may wait and render")
      ->capture_default_str();
  app.add_option("--renders", limits.concurrentRenders, "renders at once (0: one per CPU)")
      ->capture_default_str();
  app.add_option("--queue", limits.queueLength, "requests that may wait for a render slot")
      ->capture_default_str();
  app.set_version_flag("--version", "tickmark-serve " TICKMARK_VERSION);
  try {
    app.parse(argc, argv);
    limits.renderDeadline = std::chrono::milliseconds(deadlineMs);
    limits.Check();
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  } catch (const std::invalid_argument& e) {
    std::cerr << "tickmark-serve: " << e.what() << "\n";
    return 2;
  }
  if (!dataDir.empty()) options.dataDir = dataDir;

  // The signals are taken by one thread with sigwait, so shutting down runs as ordinary code,
  // not in a signal handler; every thread started after this inherits the mask.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    tickmark::serve::Server server(options, std::cerr);
    std::cerr << "tickmark-serve: listening on " << options.host << ":" << server.Port()
              << std::endl;
    std::thread waiter([&] {
      int signo = 0;
      sigwait(&stop, &signo);
      server.Shutdown();
    });
    const bool ok = server.Run();
    // Run also returns when the socket fails: wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "tickmark-serve: " << e.what() << "\n";
    return 1;
  }
}
