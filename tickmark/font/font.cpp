#include "tickmark/font/font.hpp"

#include <atomic>
#include <mutex>

#include "tickmark/font/internal/roboto.hpp"

namespace tickmark {
namespace {

// The default font, published once: `font` is written under `mu` before `ready` is set with
// release order and never changes afterwards, so a reader that sees `ready` may copy it unlocked.
struct DefaultFont {
  std::mutex mu;
  std::shared_ptr<const TrueTypeFont> font;
  std::atomic<bool> ready{false};
};

DefaultFont& defaultFont() {
  static DefaultFont state;
  return state;
}

}  // namespace

std::shared_ptr<const TrueTypeFont> GetDefaultFont() {
  DefaultFont& state = defaultFont();
  if (state.ready.load(std::memory_order_acquire)) return state.font;
  const std::lock_guard<std::mutex> lock(state.mu);
  if (!state.font) {
    state.font = ParseFont(roboto::Roboto);  // a failure throws and leaves it unset
    state.ready.store(true, std::memory_order_release);
  }
  return state.font;
}

}  // namespace tickmark
