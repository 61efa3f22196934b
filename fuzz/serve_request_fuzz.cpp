// Render requests of arbitrary bytes, handled as tickmark-serve handles them: an Accept header, a
// format= value and one set= override on the first three lines, the description after them, all
// under small limits. Every input ends in an Answer whose status is one the server documents, and
// an error answer carries no raw control byte from the request. Anything else (a crash, an
// exception leaving Render, a render past its deadline) is a finding.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_input.hpp"
#include "render_service.hpp"

namespace {

// The first line of rest, taken off it.
std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  const std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tickmark::serve;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view accept = TakeLine(rest);
  const std::string_view format = TakeLine(rest);
  const std::string_view set = TakeLine(rest);
  const std::optional<Format> chosen = ChooseFormat(format, accept);
  if (!chosen) return 0;
  static RenderService service({.maxBodyBytes = 1 << 16,
                                .maxPixels = 1 << 20,
                                .maxPoints = 20'000,
                                .renderDeadline = std::chrono::seconds(5),
                                .concurrentRenders = 1},
                               {});
  RenderRequest request{.description = std::string(rest), .format = *chosen};
  if (!set.empty()) request.overrides.emplace_back(set);
  const Answer answer = service.Render(request, std::chrono::steady_clock::now());
  FUZZ_CHECK(answer.status == 200 || answer.status == 400 || answer.status == 413 ||
             answer.status == 422 || answer.status == 503);
  if (answer.status != 200) {
    for (const char c : answer.body) {
      const auto u = static_cast<unsigned char>(c);
      FUZZ_CHECK(u >= 0x20 || c == '\n' || c == '\t');
      FUZZ_CHECK(u != 0x7F);
    }
  }
  return 0;
}
