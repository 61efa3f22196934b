#pragma once
// A renderer provider that bounds what one request's render may cost: it refuses an image of
// more pixels than the server allows, and the renderers it makes stop a render that runs past the
// request's deadline. The library draws every element through Renderer calls, so checking the
// clock in those calls stops a render between two of them; no worker stays busy with a request
// that has already been answered 503.
//
//   auto provider = BoundedProvider(tickmark::PNG, {.maxPixels = 16'000'000, .deadline = t});
//   chart.Render(provider, out);   // throws DeadlinePassed or PixelLimitPassed

#include <chrono>
#include <cstdint>

#include "tickmark/backend/renderer.hpp"
#include "tickmark/error.hpp"

namespace tickmark::serve {

// Thrown by a bounded renderer's drawing call once its deadline has passed.
class DeadlinePassed : public Error {
 public:
  DeadlinePassed() : Error("the render passed its deadline") {}
};

// Thrown by a bounded provider asked for an image of more pixels than it allows.
class PixelLimitPassed : public Error {
 public:
  using Error::Error;
};

// What a bounded provider allows.
struct RenderBounds {
  std::int64_t maxPixels = 0;
  std::chrono::steady_clock::time_point deadline{};
};

// inner's renderers, refused with PixelLimitPassed ("image of W×H pixels exceeds the server's
// limit of N pixels") past bounds.maxPixels, and stopping with DeadlinePassed past
// bounds.deadline.
[[nodiscard]] RendererProvider BoundedProvider(RendererProvider inner, RenderBounds bounds);

}  // namespace tickmark::serve
