/*
 * Exercises HttpClient against a small HTTP server on the loopback: success, size and time caps,
 * redirects, refused schemes and abandoned requests. Get hands back a request that the test holds,
 * and repeated Pump calls carry its transfer forward until done() turns true. Results are then
 * read from the request itself, while running() on the client tells how many transfers remain.
 * Tests that need the server skip under Node; the one for refused addresses needs no server and
 * runs there too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/WebSkip.h"

using namespace engine;
using testsupport::LocalHttpServer;

namespace {

// Pumps as a frame loop would until the request is over (or 5 s of wall time have passed).
void PumpUntilDone(HttpClient& http, const HttpRequest& r) {
  // The limit keeps a stuck transfer from hanging the test run. Reaching it is not reported here,
  // so callers must check done() or ok() afterwards.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!r.done() && std::chrono::steady_clock::now() < until) {
    http.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

LocalHttpServer::Route Redirect(const std::string& to) {
  LocalHttpServer::Route r;
  r.status = 302;
  r.location = to;
  return r;
}

TEST(HttpClientTest, FetchesABodyFromTheLoopback) {
  INKFALL_SKIP_UNDER_NODE(
      "serves from a local HTTP server (the browser build's client is tested in the page)");
  LocalHttpServer server;
  server.Set("/feed.xml", "<GameData/>", "text/xml");
  HttpClient http;
  auto r = http.Get(server.Url("/feed.xml"), 1024);
  // Get must return before the transfer is over; only the pumping below completes it.
  EXPECT_FALSE(r->done());
  PumpUntilDone(http, *r);
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->body(), "<GameData/>");
  EXPECT_EQ(http.running(), 0u);
}

TEST(HttpClientTest, FailuresCarryTheirReason) {
  INKFALL_SKIP_UNDER_NODE(
      "serves from a local HTTP server (the browser build's client is tested in the page)");
  LocalHttpServer server;
  LocalHttpServer::Route big;
  // 5000 bytes exceed the 4096 passed to Get below, so both routes serving this body have to fail.
  big.body = std::string(5000, 'x');
  server.Set("/big", big);
  big.sendLength = false;  // the cap must hold while the body streams in, too
  server.Set("/big-unsized", big);
  server.Set("/loop", Redirect("/loop"));
  server.Set("/to-file", Redirect("file:///etc/passwd"));
  server.Set("/r1", Redirect("/r2"));
  server.Set("/r2", Redirect("/r3"));
  server.Set("/r3", Redirect("/r4"));
  server.Set("/r4", Redirect("/r5"));
  server.Set("/r5", "five", "text/plain");
  server.Set("/s1", Redirect("/s2"));  // three redirects: still fine
  server.Set("/s2", Redirect("/s3"));
  server.Set("/s3", Redirect("/s4"));
  server.Set("/s4", "four", "text/plain");
  struct Case {
    const char* name;
    std::string url;
    bool ok;
    // Empty for the case that succeeds: find("") returns 0, never npos, so the same check passes
    // for it.
    std::string errorHas;
  };
  const Case cases[] = {
      {"over the size cap", server.Url("/big"), false, "larger than 4096 bytes"},
      {"over the cap without a length", server.Url("/big-unsized"), false,
       "larger than 4096 bytes"},
      {"a missing page", server.Url("/nothing"), false, "HTTP status 404"},
      {"a redirect loop", server.Url("/loop"), false, "redirects"},
      {"four redirects", server.Url("/r1"), false, "redirects"},
      {"three redirects", server.Url("/s1"), true, ""},
      {"a redirect to a file", server.Url("/to-file"), false, "file"},
  };
  HttpClient http;
  for (const auto& c : cases) {
    auto r = http.Get(c.url, 4096);
    PumpUntilDone(http, *r);
    // Stops here if the pump loop ran out of time, since the checks below mean something only for
    // a finished request.
    ASSERT_TRUE(r->done()) << c.name;
    EXPECT_EQ(r->ok(), c.ok) << c.name << ": " << r->error();
    EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << c.name << ": " << r->error();
    // A failed request must not expose the part of a body that arrived before the failure.
    if (!c.ok) {
      EXPECT_TRUE(r->body().empty()) << c.name;
    }
  }
  EXPECT_EQ(server.Hits("/r5"), 0);  // the fourth redirect is never followed
  // One hit for the first request plus three followed redirects makes four at most.
  EXPECT_LE(server.Hits("/loop"), 4);
}

TEST(HttpClientTest, OnlyWebAddressesAreFetched) {
  HttpClient http;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x",
                          "gopher://127.0.0.1/", "127.0.0.1/feed.xml", ""}) {
    auto r = http.Get(url, 1024);
    // No Pump comes before this check: the refusal has to happen inside Get itself.
    EXPECT_EQ(r->state(), HttpRequest::State::Failed) << url;
    EXPECT_EQ(r->error(), "only http and https addresses are fetched") << url;
  }
  EXPECT_EQ(http.running(), 0u);
}

TEST(HttpClientTest, ATricklingBodyStopsAtTheTimeCap) {
  INKFALL_SKIP_UNDER_NODE(
      "serves from a local HTTP server (the browser build's client is tested in the page)");
  LocalHttpServer server;
  LocalHttpServer::Route slow;
  slow.body = std::string(100, 'x');
  slow.trickleMs = 50;  // 5 s for the whole body
  server.Set("/slow", slow);
  HttpClient http(HttpClient::Settings{0.4f, 3});
  const auto start = std::chrono::steady_clock::now();
  auto r = http.Get(server.Url("/slow"), 1024);
  PumpUntilDone(http, *r);
  const float took = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(r->done());
  EXPECT_FALSE(r->ok());
  EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
  // The whole body would take about 5 s, so ending within 2 s shows the transfer was cut short.
  EXPECT_LT(took, 2.0f);
}

TEST(HttpClientTest, DroppingTheRequestStopsItsTransfer) {
  INKFALL_SKIP_UNDER_NODE(
      "serves from a local HTTP server (the browser build's client is tested in the page)");
  LocalHttpServer server;
  LocalHttpServer::Route slow;
  slow.body = "late";
  // Holds the answer back long enough that the transfer is still running when the request is
  // dropped.
  slow.delayMs = 2000;
  server.Set("/late", slow);
  HttpClient http;
  auto r = http.Get(server.Url("/late"), 1024);
  http.Pump();
  EXPECT_EQ(http.running(), 1u);
  // Gives up the test's handle; a single Pump must then clear the transfer, without waiting out
  // the 2 s delay.
  r.reset();
  http.Pump();
  EXPECT_EQ(http.running(), 0u);
}

}  // namespace
