// The HTTP library comparison of tickmark-serve's load test: the same RenderService behind
// Boost.Beast (a thread per connection, synchronous reads and writes, keep-alive), answering
// POST /render?format=png|svg as tickmark-serve does. Only the render route exists; it measures
// what the HTTP layer costs, not a second server. Usage: beast_server PORT

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "render_service.hpp"

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

void Serve(tcp::socket socket, tickmark::serve::RenderService& service) {
  beast::error_code ec;
  beast::flat_buffer buffer;
  for (;;) {
    http::request<http::string_body> req;
    http::read(socket, buffer, req, ec);
    if (ec) return;
    const std::string target(req.target());
    const auto format = target.find("format=svg") != std::string::npos
                            ? tickmark::serve::Format::SVG
                            : tickmark::serve::Format::PNG;
    const auto answer = service.Render({.description = std::move(req.body()), .format = format},
                                       std::chrono::steady_clock::now());
    http::response<http::string_body> res{static_cast<http::status>(answer.status), req.version()};
    res.set(http::field::content_type, answer.contentType);
    res.keep_alive(req.keep_alive());
    res.body() = answer.body;
    res.prepare_payload();
    http::write(socket, res, ec);
    if (ec || !res.keep_alive()) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: beast_server PORT\n";
    return 2;
  }
  tickmark::serve::RenderService service({}, {});
  boost::asio::io_context io;
  tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"),
                              static_cast<unsigned short>(std::stoi(argv[1]))});
  std::cerr << "listening" << std::endl;
  for (;;) {
    tcp::socket socket(io);
    acceptor.accept(socket);
    std::thread(Serve, std::move(socket), std::ref(service)).detach();
  }
}
