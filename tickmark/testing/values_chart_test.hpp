#pragma once
// Test helpers shared by the bar and pie chart tests: rendering a chart record through the fake
// renderer with a fake font, and checking a table of failing renders.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tickmark/error.hpp"
#include "tickmark/testing/fake_renderer_test.hpp"

namespace tickmark::testing {

// Renders chart through r (with the fake font unless it has a font); the error message, or "" on
// success. width and height receive the size asked of the provider when given.
template <class Chart>
std::string RenderFake(Chart chart, FakeRenderer& r, int* width = nullptr, int* height = nullptr) {
  if (!chart.Font) chart.Font = FakeFontPtr();
  std::ostringstream out;
  try {
    chart.Render(ProviderFor(r, width, height), out);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// The first text drawn with this body, or null.
inline const FakeRenderer::TextCall* TextOf(const FakeRenderer& r, std::string_view body) {
  for (const auto& t : r.Texts) {
    if (t.Body == body) return &t;
  }
  return nullptr;
}

// A render expected to fail with message, and whether the provider is asked for a renderer first.
template <class Chart>
struct FailureCase {
  const char* Name = "";
  Chart Record{};
  std::string Message{};
  bool ProviderCalled = false;
};

// Renders each case: it fails with its message, calls the provider or not, and saves nothing.
template <class Chart>
void ExpectFailures(const std::vector<FailureCase<Chart>>& cases) {
  for (const auto& c : cases) {
    FakeRenderer r;
    int width = -1;
    EXPECT_EQ(RenderFake(c.Record, r, &width), c.Message) << c.Name;
    EXPECT_EQ(width != -1, c.ProviderCalled) << c.Name;
    EXPECT_EQ(r.Saves, 0) << c.Name;
  }
}

}  // namespace tickmark::testing
