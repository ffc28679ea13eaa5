/*
 * Runs the Http service against a real server on the loopback address and checks how each request
 * ends: success, protocol or connection error, refusal, time-out, size limit or cancellation. The
 * fixture starts the server with its routes, then an engine; a request moves on only while the
 * test runs frames, so the tests alternate RunFrame with short sleeps until the request is done or
 * a deadline passes. Handlers run on the server's threads and report back through atomics. The
 * last tests await requests from coroutines on a component.
 */
#include "platform/net/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/net/image.h"
#include "tests/platform/net/image_maker.h"
#include "tests/platform/net/loopback_server.h"

namespace engine {

// Found by GoogleTest through the enum's namespace, so it has to stand outside the unnamed one;
// failed comparisons then print the result's name.
void PrintTo(HttpResult result, std::ostream* out) { *out << ToString(result); }

namespace {

using namespace std::chrono_literals;

// Small enough that larger bodies take several writes: 300000 bytes go out as four pieces of 65536
// and one of 37856.
constexpr std::size_t kStreamPiece = 64 * 1024;
// Ends the endless stream after 256 MiB, so a client that keeps reading makes the test fail
// instead of run forever.
constexpr std::size_t kEndlessCap = std::size_t{256} << 20;

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
int ClosedPort() {
  // Port 0, left by the zeroed address, asks the system to pick a free one, and getsockname reads
  // back which. The socket is bound but not listening, and closing it gives the port up again.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Stays 0 if bind or getsockname fails.
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

class HttpTest : public ::testing::Test {
 protected:
  // Handlers read these from the server's threads.
  std::atomic<int> hits{0};
  // Set when a write to the client fails, which is how the server notices that the connection was
  // dropped.
  std::atomic<bool> streamAborted{false};
  // Declared before the server, as are the atomics, so that it is still there while the server's
  // threads can run handlers.
  const std::string png = nettest::MakePng(3, 2, 3);
  // The server outlives the engine: the engine closes its connections first, so no server
  // thread waits out a keep-alive.
  nettest::LoopbackServer server{[this](httplib::Server& s) { Routes(s); }};
  // Held by pointer so that a test can shut the engine down early and then look at requests it
  // still holds.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();

  void Routes(httplib::Server& s) {
    s.Get("/text",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, riders", "text/plain"); });
    s.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.get_param_value("code"));
      res.set_content("status body", "text/plain");
    });
    // set_redirect answers 302 unless told otherwise, the code the redirect test expects when a
    // redirect is not followed.
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    // n bytes, chunked: no Content-Length, so only the running count can stop it.
    s.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoul(req.get_param_value("n"));
      // offset is the number of bytes already sent, so each call sends the next piece, the last
      // one cut to what remains. For n = 0 nothing is written and the body is closed at once.
      res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
        const std::string piece(std::min(kStreamPiece, total - offset), 'x');
        if (!piece.empty() && !sink.write(piece.data(), piece.size())) return false;
        if (offset + piece.size() >= total) sink.done();
        return true;
      });
    });
    s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
        const std::string piece(kStreamPiece, 'x');
        if (!sink.write(piece.data(), piece.size())) {
          streamAborted = true;
          return false;
        }
        // Returning false past the cap also ends the stream but leaves streamAborted unset, so the
        // test can tell the two endings apart.
        return offset < kEndlessCap;
      });
    });
    // Says 10 MiB, sends 10 bytes, then holds the connection open.
    s.Get("/lying", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(10u << 20, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("0123456789", 10);
        server.WaitForShutdown();
        return false;
      });
    });
    // Gives no answer until the server shuts down, so a request to it stays open for as long as a
    // test needs.
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      server.WaitForShutdown();
      res.set_content("late", "text/plain");
    });
    // Counts the requests that really reached the server, which the client's own result cannot
    // show.
    s.Get("/hit", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("ok", "text/plain");
    });
    s.Get("/icon.png", [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  }

  // Needs a live engine: not to be called after engine.reset().
  Http& http() { return engine->Service<Http>(); }

  // Runs frames until the request is done or `most` real seconds have passed.
  bool RunUntilDone(const HttpRequest& request, std::chrono::milliseconds most = 5000ms) {
    // Frames carry the transfer forward and the sleep leaves the server's threads time to answer.
    // The deadline uses the steady clock, so changes to the system time do not matter. A request
    // that is already done costs no frame.
    const auto until = std::chrono::steady_clock::now() + most;
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
      engine->RunFrame();
      std::this_thread::sleep_for(1ms);
    }
    return request.isDone();
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
  // here the caller still gets the request, possibly unfinished.
  std::shared_ptr<HttpRequest> Fetch(const std::string& path, const HttpLimits& limits = kTextLimits) {
    auto request = http().Get(server.Url(path), limits);
    EXPECT_TRUE(RunUntilDone(*request)) << path;
    return request;
  }
};

TEST_F(HttpTest, TextArrivesWithStatusAndBody) {
  auto request = http().Get(server.Url("/text"));
  // Get only starts the request; without a frame it cannot be done yet.
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(http().activeCount(), 1u);
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->result(), HttpResult::Success) << request->error();
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello, riders");
  EXPECT_EQ(request->bytes().size(), request->text().size());
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_TRUE(request->error().empty());
  EXPECT_EQ(http().activeCount(), 0u);
}

TEST_F(HttpTest, ErrorStatusesAreProtocolErrorsThatKeepTheirBody) {
  for (int code : {400, 404, 500, 503}) {
    auto request = Fetch("/status?code=" + std::to_string(code));
    EXPECT_EQ(request->result(), HttpResult::ProtocolError) << code;
    EXPECT_EQ(request->responseCode(), code);
    EXPECT_EQ(request->text(), "status body");
    EXPECT_FALSE(request->error().empty());
  }
  // A 2xx other than 200 is a success as well.
  EXPECT_EQ(Fetch("/status?code=204")->result(), HttpResult::Success);
}

TEST_F(HttpTest, RedirectsAreFollowedWithinLimitsAndOnlyToHttp) {
  struct Case {
    const char* path;
    int maxRedirects;
    HttpResult result;
    int code;
    const char* body;  // checked when set
  };
  // With no redirects allowed the 302 itself is the answer and counts as success; running out of
  // allowed redirects is an error. A redirect to another scheme is refused, and the code kept is
  // that of the last HTTP answer.
  const Case cases[] = {
      {"/redirect", 3, HttpResult::Success, 200, "hello, riders"},
      {"/redirect", 0, HttpResult::Success, 302, nullptr},  // not followed: the caller sees the 302
      {"/loop", 3, HttpResult::ProtocolError, 302, nullptr},
      {"/to-file", 3, HttpResult::Refused, 302, nullptr},
  };
  for (const Case& c : cases) {
    HttpLimits limits;
    limits.maxRedirects = c.maxRedirects;
    auto request = Fetch(c.path, limits);
    EXPECT_EQ(request->result(), c.result) << c.path << " " << c.maxRedirects << ": " << request->error();
    EXPECT_EQ(request->responseCode(), c.code) << c.path;
    if (c.body) {
      EXPECT_EQ(request->text(), c.body) << c.path;
    }
  }
}

TEST_F(HttpTest, BodiesOverTheLimitFailAsTooLarge) {
  struct Case {
    std::string path;
    std::size_t limit;
    HttpResult result;
  };
  // The limit is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not. The 404 body has 11
  // bytes against a limit of 5, and being too large then outranks the protocol error.
  const Case cases[] = {
      {"/chunked?n=1000", 1000, HttpResult::Success},
      {"/chunked?n=1001", 1000, HttpResult::TooLarge},
      {"/chunked?n=300000", 200000, HttpResult::TooLarge},  // passes the limit several writes in
      {"/status?code=404", 5, HttpResult::TooLarge},        // error bodies count too
      {"/lying", 1024, HttpResult::TooLarge},               // refused on its Content-Length alone
  };
  for (const Case& c : cases) {
    HttpLimits limits;
    limits.maxBodyBytes = c.limit;
    auto request = Fetch(c.path, limits);
    EXPECT_EQ(request->result(), c.result) << c.path << ": " << request->error();
    if (c.result == HttpResult::TooLarge) {
      // What had arrived before the limit was hit is not handed out.
      EXPECT_TRUE(request->text().empty()) << c.path;
    }
  }
}

TEST_F(HttpTest, AnEndlessBodyIsCutOffAtTheLimit) {
  HttpLimits limits;
  // Passed within the second piece, as 2 * 65536 = 131072.
  limits.maxBodyBytes = 100000;
  auto request = Fetch("/endless", limits);
  EXPECT_EQ(request->result(), HttpResult::TooLarge);
  // The connection was dropped, not drained: the server's next write fails.
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!streamAborted && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(streamAborted);
}

TEST_F(HttpTest, ASlowServerRunsIntoTheTimeOut) {
  HttpLimits limits;
  // Far below the 5 seconds Fetch waits, so the request's own time-out has to end it.
  limits.timeoutSeconds = 0.3;
  auto request = Fetch("/slow", limits);
  EXPECT_EQ(request->result(), HttpResult::TimedOut) << request->error();
  EXPECT_TRUE(request->text().empty());
}

TEST_F(HttpTest, OtherSchemesAndBadAddressesAreRefusedAtOnce) {
  const std::string port = std::to_string(server.port());
  // The last address is built with an explicit length, 17 characters plus a NUL and an x; without
  // it the string would end at the NUL and be a valid address.
  const std::vector<std::string> urls = {
      "file:///etc/passwd",  "ftp://127.0.0.1:" + port + "/text",    "gopher://127.0.0.1/",
      "javascript:alert(1)", "127.0.0.1:" + port + "/text",          "",
      "not an address",      std::string("http://127.0.0.1/\0x", 19)};
  for (const std::string& url : urls) {
    auto request = http().Get(url);
    // Checked without running a frame: the refusal happens inside Get.
    EXPECT_TRUE(request->isDone()) << url;
    EXPECT_EQ(request->result(), HttpResult::Refused) << url;
    EXPECT_FALSE(request->error().empty()) << url;
  }
  EXPECT_EQ(http().activeCount(), 0u);
  EXPECT_EQ(hits, 0);
}

TEST_F(HttpTest, SchemesAreMatchedWithoutRegardToCase) {
  auto request = http().Get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/text");
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->result(), HttpResult::Success) << request->error();
}

TEST_F(HttpTest, NothingListeningIsAConnectionError) {
  auto request = http().Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/text");
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  // No answer came, so there is no status code.
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpTest, OfflineNothingIsSentAndEveryRequestFailsAtOnce) {
  http().SetOffline(true);
  auto request = http().Get(server.Url("/hit"));
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(http().activeCount(), 0u);
  // Gives a request that was wrongly queued the chance to reach the server before hits is read.
  engine->RunFrames(10);
  EXPECT_EQ(hits, 0);
  http().SetOffline(false);
  EXPECT_EQ(Fetch("/hit")->result(), HttpResult::Success);
  EXPECT_EQ(hits, 1);
}

TEST_F(HttpTest, CancellingEndsTheRequestAtOnceAndDropsTheTransferAtTheNextFrame) {
  auto request = http().Get(server.Url("/slow"));
  engine->RunFrame();
  request->Cancel();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::Cancelled);
  // Cancel settles the request at once, but its transfer stays in the service's count until the
  // next frame removes it.
  EXPECT_EQ(http().activeCount(), 1u);
  engine->RunFrame();
  EXPECT_EQ(http().activeCount(), 0u);
  request->Cancel();  // a second time changes nothing
  EXPECT_EQ(request->result(), HttpResult::Cancelled);
}

TEST_F(HttpTest, ARequestNobodyHoldsStillRuns) {
  http().Get(server.Url("/hit"));
  const auto until = std::chrono::steady_clock::now() + 5s;
  // With no handle to ask, the service's count of active transfers tells when the request has
  // ended.
  while (http().activeCount() > 0 && std::chrono::steady_clock::now() < until) {
    engine->RunFrame();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(http().activeCount(), 0u);
}

TEST_F(HttpTest, SeveralRequestsRunSideBySide) {
  std::vector<std::shared_ptr<HttpRequest>> requests;
  // Even numbers go to /hit and odd ones to /text, so four requests make two hits.
  for (int i = 0; i < 4; ++i) requests.push_back(http().Get(server.Url(i % 2 ? "/text" : "/hit")));
  auto slow = http().Get(server.Url("/slow"));
  for (const auto& request : requests) {
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->result(), HttpResult::Success);
  }
  // The others finished while this one was still open, so requests do not wait for each other.
  EXPECT_FALSE(slow->isDone());
  EXPECT_EQ(hits, 2);
}

TEST_F(HttpTest, ShuttingTheEngineDownCancelsWhatIsStillRunning) {
  auto request = http().Get(server.Url("/slow"));
  engine->RunFrame();
  engine.reset();
  // The test's shared pointer keeps the request readable after the engine is gone.
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::Cancelled);
}

TEST_F(HttpTest, ADownloadedPngDecodes) {
  auto request = Fetch("/icon.png", kImageLimits);
  ASSERT_EQ(request->result(), HttpResult::Success);
  const auto image = DecodeImage(request->bytes());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
}

// Set url before starting Fetch: the coroutine runs at once up to its co_await, so request is
// filled when StartCoroutine returns. body and finished change only after the request is done.
class Fetcher : public Behaviour {
 public:
  std::string url;
  std::shared_ptr<HttpRequest> request;
  std::string body;
  bool finished = false;

  Routine Fetch() {
    request = Engine::Current().Service<Http>().Get(url);
    co_await request;
    body = request->text();
    finished = true;
  }
};

TEST_F(HttpTest, ARoutineResumesOnceItsRequestIsDone) {
  Fetcher& fetcher = GameObject::Create("fetcher").AddComponent<Fetcher>();
  fetcher.url = server.Url("/text");
  fetcher.StartCoroutine(fetcher.Fetch());
  EXPECT_FALSE(fetcher.finished);
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (!fetcher.finished && std::chrono::steady_clock::now() < until) {
    // The request may be done a little before the routine resumes, so both states are allowed
    // here, but not a failed one.
    EXPECT_TRUE(!fetcher.request->isDone() || fetcher.request->result() == HttpResult::Success);
    engine->RunFrame();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(fetcher.finished);
  EXPECT_EQ(fetcher.body, "hello, riders");
}

TEST_F(HttpTest, ARoutineAwaitingARefusedOrCancelledRequestGoesOn) {
  Fetcher& refused = GameObject::Create("refused").AddComponent<Fetcher>();
  refused.url = "file:///etc/passwd";
  refused.StartCoroutine(refused.Fetch());
  // The request is already done when it is awaited, so the routine runs straight through.
  EXPECT_TRUE(refused.finished);  // no frame needed

  Fetcher& cancelled = GameObject::Create("cancelled").AddComponent<Fetcher>();
  cancelled.url = server.Url("/slow");
  cancelled.StartCoroutine(cancelled.Fetch());
  engine->RunFrame();
  EXPECT_FALSE(cancelled.finished);
  cancelled.request->Cancel();
  // Unlike the refused case the routine is suspended by now, and it takes a frame to resume it.
  engine->RunFrame();
  EXPECT_TRUE(cancelled.finished);
  EXPECT_TRUE(cancelled.body.empty());
}

}  // namespace
}  // namespace engine
