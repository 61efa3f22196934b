/*
 * Tests the serving parts beneath the HTTP layer: format choice, text escaping, the render gate,
 * the metrics text, and whole requests through RenderService. No socket is opened; requests are
 * built in place and the answers inspected. The gate tests use the real clock, with deadlines of
 * ten seconds where a wait must not expire and a short one where it must.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "bounded_renderer.hpp"
#include "metrics.hpp"
#include "render_gate.hpp"
#include "render_service.hpp"

namespace tickmark::serve {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using ::testing::HasSubstr;

// Three points on 200 by 100, or 20,000 pixels; the limit cases below are set just under these
// figures.
constexpr const char* kLine =
    R"({"Width": 200, "Height": 100, "Series": [{"Kind": "ContinuousSeries",
        "XValues": [1, 2, 3], "YValues": [3, 1, 2]}]})";

TEST(ChooseFormat, ByParameterThenByAccept) {
  struct Case {
    std::string format, accept;
    std::optional<Format> want;
  };
  // In the second row the parameter and the header disagree, and the parameter wins. In the row
  // with IMAGE/SVG+XML, the entry without a q counts as 1 and beats 0.2, and its type matches
  // despite the capitals.
  const Case cases[] = {
      {"", "", Format::PNG},
      {"svg", "image/png", Format::SVG},
      {"self-contained-svg", "", Format::SelfContainedSVG},
      {"gif", "", std::nullopt},
      {"", "image/svg+xml", Format::SVG},
      {"", "text/html, image/svg+xml;q=0.9, image/png;q=0.5", Format::SVG},
      {"", "image/png;q=0.2, IMAGE/SVG+XML", Format::SVG},
      {"", "*/*", Format::PNG},
      {"", "image/*;q=0.1", Format::PNG},
      {"", "text/html", std::nullopt},
      {"", "image/svg+xml;q=0", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseFormat(c.format, c.accept), c.want) << c.format << " | " << c.accept;
  }
}

TEST(PlainText, EscapesControlCharactersButNotText) {
  // Escape, carriage return and delete are rewritten, while newline, tab and the two UTF-8 bytes
  // of an accented letter pass unchanged.
  EXPECT_EQ(PlainText("a\x1b[31mb\r\x7f\n\tZ\xC3\xA9"), "a\\x1B[31mb\\x0D\\x7F\n\tZ\xC3\xA9");
}

TEST(RenderGate, QueuesUpToItsLengthThenRefuses) {
  // One slot and one place in the queue, so a third caller must be turned away.
  RenderGate gate(1, 1);
  const auto later = Clock::now() + std::chrono::seconds(10);
  auto first = gate.Enter(later);
  ASSERT_EQ(first.state, RenderGate::Admitted);
  std::optional<RenderGate::State> waited;
  std::thread waiter([&] { waited = gate.Enter(later).state; });
  // Wait until the thread is really queued; otherwise the Enter below could take the only place
  // itself and block.
  while (gate.Waiting() == 0)
    std::this_thread::yield();
  EXPECT_EQ(gate.Enter(later).state, RenderGate::QueueFull);
  { auto consumed = std::move(first); }  // frees the slot for the waiter
  // The join must come before waited is read, since the other thread writes it.
  waiter.join();
  EXPECT_EQ(waited, RenderGate::Admitted);
  // The waiter kept only the state, so its temporary ticket was destroyed, and the slot freed, at
  // the end of that statement.
  EXPECT_EQ(gate.Running(), 0);
}

TEST(RenderGate, AWaiterGivesUpAtItsDeadline) {
  RenderGate gate(1, 4);
  // Kept in a named variable so that the only slot stays busy to the end of the test, and the next
  // Enter can end only by its deadline.
  const auto held = gate.Enter(Clock::now() + std::chrono::seconds(10));
  EXPECT_EQ(gate.Enter(Clock::now() + milliseconds(20)).state, RenderGate::TimedOut);
  // A caller that timed out must leave the queue count, or it would use up a place for good.
  EXPECT_EQ(gate.Waiting(), 0);
  EXPECT_EQ(gate.Running(), 1);
}

TEST(Metrics, WritesCumulativeBucketsAndEveryLimit) {
  Metrics m;
  // The three durations fall in different buckets: 2 ms is above 0.001 s but within 0.0025, 30 ms
  // is within 10 s, and 20 s fits only +Inf. Each bucket includes the smaller ones, hence the
  // counts 0, 1, 2 and 3 below.
  m.Record(200, "png", milliseconds(2));
  m.Record(200, "png", milliseconds(30));
  m.Record(503, "svg", std::chrono::seconds(20));
  m.Reject("queue");
  const std::string text = m.Text(3, 1);
  EXPECT_THAT(text, HasSubstr("tickmark_requests_total{status=\"200\",format=\"png\"} 2\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_requests_total{status=\"503\",format=\"svg\"} 1\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_request_duration_seconds_bucket{le=\"0.001\"} 0\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_request_duration_seconds_bucket{le=\"0.0025\"} 1\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_request_duration_seconds_bucket{le=\"10\"} 2\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_request_duration_seconds_bucket{le=\"+Inf\"} 3\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_request_duration_seconds_count 3\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_renders_in_flight 3\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_queue_depth 1\n"));
  EXPECT_THAT(text, HasSubstr("tickmark_rejected_total{limit=\"queue\"} 1\n"));
  // A limit that has refused nothing is still written, with 0.
  EXPECT_THAT(text, HasSubstr("tickmark_rejected_total{limit=\"pixels\"} 0\n"));
}

TEST(RenderService, AnswersEachOutcomeWithItsStatus) {
  struct Case {
    const char* name;
    RenderRequest request;
    Limits limits;
    int status;
    std::string bodyHas;
  };
  // Each limit case changes one limit and leaves the others at their defaults. The pixel limit of
  // 19,999 is one short of the image's 20,000, and the point limit of 2 one short of its three
  // points. The override case changes the width alone, so the height stays 100.
  const Case cases[] = {
      {"png", {.description = kLine}, {}, 200, "\x89PNG"},
      {"svg", {.description = kLine, .format = Format::SVG}, {}, 200, "<svg"},
      {"override",
       {.description = kLine, .overrides = {"Width=120"}, .format = Format::SVG},
       {},
       200,
       "width=\"120\" height=\"100\""},
      {"not json", {.description = "{"}, {}, 400, "the description:1:"},
      {"unknown override", {.description = kLine, .overrides = {"Nope=1"}}, {}, 400, ""},
      {"body", {.description = kLine}, {.maxBodyBytes = 10}, 413, "the description is larger"},
      {"points", {.description = kLine}, {.maxPoints = 2}, 413, "the chart has 3 points"},
      {"pixels", {.description = kLine}, {.maxPixels = 19'999}, 413, "image of 200"},
      {"library refuses",
       {.description = R"({"Series": [{"Kind": "ContinuousSeries", "XValues": [1, 2],
                          "YValues": [1]}]})"},
       {},
       422,
       "cannot render the chart"},
  };
  for (const auto& c : cases) {
    // Limits are fixed at construction, so each case needs a service of its own.
    RenderService service(c.limits, {});
    const Answer a = service.Render(c.request, Clock::now());
    EXPECT_EQ(a.status, c.status) << c.name << ": " << a.body;
    EXPECT_THAT(a.body, HasSubstr(c.bodyHas)) << c.name;
    if (a.status != 200) {
      EXPECT_EQ(a.contentType, "text/plain; charset=utf-8") << c.name;
    }
  }
}

TEST(RenderService, ARenderPastItsDeadlineStopsWith503) {
  RenderService service({.renderDeadline = milliseconds(1)}, {});
  // An arrival one second ago with a deadline of 1 ms has expired before the call begins, so the
  // result does not depend on the machine's speed.
  const Answer a = service.Render({.description = kLine}, Clock::now() - std::chrono::seconds(1));
  EXPECT_EQ(a.status, 503);
  EXPECT_EQ(a.retryAfterSeconds, 1);
  EXPECT_THAT(a.body, HasSubstr("deadline"));
  // The gate and the renderer both report a passed deadline under this one label, so the count is
  // 1 whichever notices it.
  EXPECT_THAT(service.metrics().Text(0, 0),
              HasSubstr("tickmark_rejected_total{limit=\"deadline\"} 1\n"));
}

}  // namespace
}  // namespace tickmark::serve
