/*
 * Exercises web requests against local servers with frames stepped by hand. Send() returns a
 * shared operation; the transfer runs in the background, and its result and callbacks appear when
 * a later frame delivers them. Most tests go through SendAndWait and then parse the server's JSON
 * echo to see what really went over the wire. The engine keeps a sent operation going even if the
 * caller drops it, but one still open when the engine is destroyed does not complete. A few tests
 * check limits, header refusal, escaping and result mapping without any transfer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "EchoServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestService.h"
#include "tests/support/FramePump.h"
#include "tests/support/StallingServer.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::WebRequest;
using engine::WebRequestOperation;
using Result = engine::WebRequestOperation::Result;
using nlohmann::json;
using ::testing::HasSubstr;

class WebRequestTest : public ::testing::Test {
 protected:
  // A failed assertion in SetUp skips the test body, so a server that did not start is reported
  // once with its reason instead of as a string of failed requests.
  void SetUp() override { ASSERT_GT(server_.port(), 0) << server_.error(); }

  // Frames on the manual clock, each waiting for the transfer in between,
  // until the operation is done.
  bool RunUntilDone(const WebRequestOperation& op) {
    return engine::testing::PumpUntil(*engine_, [&] { return op.isDone(); });
  }

  // Uses EXPECT because ASSERT needs a function returning void. The operation comes back even if
  // it did not finish, so callers still have to check its result.
  std::shared_ptr<WebRequestOperation> SendAndWait(const WebRequest& request) {
    auto op = request.Send();
    EXPECT_TRUE(RunUntilDone(*op)) << request.url();
    return op;
  }

  // The X- headers the server saw, in arrival order.
  static json CustomHeaders(const json& echo) {
    json out = json::array();
    // The echo lists each header as a [name, value] pair. The prefix test is case-sensitive and
    // drops what the client adds by itself, such as Host.
    for (const auto& h : echo["headers"]) {
      if (h[0].get<std::string>().starts_with("X-")) out.push_back(h);
    }
    return out;
  }

  std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
  zemora_test::EchoServer server_;
};

TEST_F(WebRequestTest, GetSucceedsWithStatusHeadersAndBody) {
  auto op = SendAndWait(WebRequest::Get(server_.Url("/hello?x=1")));
  EXPECT_EQ(op->result(), Result::Success);
  EXPECT_EQ(op->status(), engine::AsyncOperation::Status::Succeeded);
  EXPECT_EQ(op->responseCode(), 200);
  EXPECT_EQ(op->error(), "");
  EXPECT_EQ(op->GetResponseHeader("x-echo"), "yes");
  json echo = json::parse(op->text());
  EXPECT_EQ(echo["method"], "GET");
  EXPECT_EQ(echo["path"], "/hello?x=1");
  // text() and data() present the same body, so their byte counts must agree.
  EXPECT_EQ(op->data().size(), op->text().size());
}

TEST_F(WebRequestTest, WaitForTransferBlocksUntilTheAnswerWhichArrivesInTheNextFrame) {
  auto& service = engine_->Service<engine::WebRequestService>();
  EXPECT_TRUE(service.Idle());
  auto op = WebRequest::Get(server_.Url("/slow?delay=200")).Send();
  EXPECT_FALSE(service.Idle());
  // Twenty seconds is only an upper bound; the wait ends once the transfer has its answer.
  service.WaitForTransfer(std::chrono::seconds(20));
  // The transfer is over, but only a frame may complete the operation, so that callbacks run at a
  // known point.
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(service.Idle());  // awaiting delivery
  engine_->StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->result(), Result::Success);
  EXPECT_TRUE(service.Idle());
}

// On the manual clock the frame after a request waits for its answer, so
// answers land in that frame in the order sent, however long each one took.
TEST_F(WebRequestTest, OnTheManualClockAnswersLandInTheFrameAfterTheirRequestInTheOrderSent) {
  std::vector<std::string> landed;
  for (const char* path : {"/slow?delay=300", "/ok", "/slow?delay=100"}) {
    // path is captured by value because the loop variable changes; landed outlives the frame that
    // runs the callbacks.
    WebRequest::Get(server_.Url(path)).Send()->OnCompleted([&landed, path](engine::AsyncOperation& op) {
      landed.push_back(std::string(path) + (op.status() == engine::AsyncOperation::Status::Succeeded ? "" : " failed"));
    });
  }
  // The first request is the slowest at 300 ms and still lands first, so the order is that of
  // sending and not of finishing.
  engine_->StepFrames(1);
  EXPECT_THAT(landed, ::testing::ElementsAre("/slow?delay=300", "/ok", "/slow?delay=100"));
}

// A frame waits only so long: an answer later than that lands when it comes.
TEST_F(WebRequestTest, OnTheManualClockAFrameGoesOnWithoutAnAnswerThatTakesTooLong) {
  // One second longer than a frame is willing to wait, converted to whole milliseconds for the
  // query.
  const auto beyond = std::chrono::duration_cast<std::chrono::milliseconds>(engine::WebRequestService::kAnswerWait +
                                                                            std::chrono::milliseconds(1000));
  auto op = WebRequest::Get(server_.Url("/slow?delay=" + std::to_string(beyond.count()))).Send();
  engine_->StepFrames(1);
  EXPECT_FALSE(op->isDone());
  ASSERT_TRUE(RunUntilDone(*op));
  EXPECT_EQ(op->result(), Result::Success);
}

// One request as sent and as echoed. body_hex holds two lowercase digits per byte, so {0x00, 0xFF,
// 'a', '\n'} reads "00ff610a"; the zero and 0xFF bytes show that the body is not handled as text.
struct MethodCase {
  const char* method;
  std::vector<std::uint8_t> body;
  const char* body_hex;
};

TEST_F(WebRequestTest, MethodsAndRawBodiesArriveAsSent) {
  const MethodCase cases[] = {
      {"GET", {}, ""},    {"POST", {0x00, 0xFF, 'a', '\n'}, "00ff610a"},
      {"POST", {}, ""},   {"PUT", {'x'}, "78"},
      {"DELETE", {}, ""}, {"PATCH", {'p', 0x00}, "7000"},
  };
  for (const auto& c : cases) {
    WebRequest request(server_.Url("/m"), c.method);
    request.set_body(c.body);
    auto op = SendAndWait(request);
    // Fatal, because parsing the text of a failed request as JSON would throw and hide the real
    // error.
    ASSERT_EQ(op->result(), Result::Success) << c.method << ": " << op->error();
    json echo = json::parse(op->text());
    EXPECT_EQ(echo["method"], c.method);
    EXPECT_EQ(echo["bodyHex"], c.body_hex) << c.method;
    // A raw body goes out without a Content-Type nobody asked for.
    for (const auto& h : echo["headers"]) EXPECT_NE(h[0], "Content-Type") << c.method;
  }
}

TEST_F(WebRequestTest, PostHelperSendsTextWithContentType) {
  // Unlike a raw body set on a request, the helper attaches the content type it is given.
  auto op = SendAndWait(WebRequest::Post(server_.Url("/post"), R"({"a":1})", "application/json"));
  ASSERT_EQ(op->result(), Result::Success) << op->error();
  json echo = json::parse(op->text());
  EXPECT_EQ(echo["body"], R"({"a":1})");
  EXPECT_THAT(echo["headers"], ::testing::Contains(json::array({"Content-Type", "application/json"})));
}

TEST_F(WebRequestTest, HeadersArriveInOrderSetIncludingEmptyValues) {
  WebRequest request = WebRequest::Get(server_.Url("/h"));
  request.SetRequestHeader("X-B", "2");
  request.SetRequestHeader("X-Empty", "");
  request.SetRequestHeader("X-A", "1");
  request.SetRequestHeader("x-b", "3");  // replaces in place, whatever the case
  auto op = SendAndWait(request);
  ASSERT_EQ(op->result(), Result::Success) << op->error();
  // The replaced header keeps its first slot and first spelling: X-B with value 3 leads, instead
  // of x-b coming last. The empty value must arrive as a header of its own and not be dropped.
  json expected = json::array({json::array({"X-B", "3"}), json::array({"X-Empty", ""}), json::array({"X-A", "1"})});
  EXPECT_EQ(CustomHeaders(json::parse(op->text())), expected);
}

TEST_F(WebRequestTest, ErrorStatusIsProtocolErrorWithItsBody) {
  auto op = SendAndWait(WebRequest::Get(server_.Url("/missing?status=404")));
  // The transfer itself worked, so the status code and body stay readable although the operation
  // counts as failed.
  EXPECT_EQ(op->result(), Result::ProtocolError);
  EXPECT_EQ(op->status(), engine::AsyncOperation::Status::Failed);
  EXPECT_EQ(op->responseCode(), 404);
  EXPECT_THAT(op->error(), HasSubstr("404"));
  EXPECT_EQ(json::parse(op->text())["path"], "/missing?status=404");
}

TEST_F(WebRequestTest, RefusedConnectionIsConnectionError) {
  int port = zemora_test::ClosedLoopbackPort();
  // Port 0 would mean that no port was found, and the request below would then test something
  // else.
  ASSERT_GT(port, 0);
  auto op = SendAndWait(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
  EXPECT_EQ(op->result(), Result::ConnectionError);
  // No response came, so there is no status to report.
  EXPECT_EQ(op->responseCode(), 0);
  EXPECT_FALSE(op->error().empty());
}

TEST_F(WebRequestTest, SlowServerBeyondTimeoutIsConnectionErrorNamingTimeout) {
  WebRequest request = WebRequest::Get(server_.Url("/slow?delay=5000"));
  // One second against an answer that takes five, so the limit is what ends the request.
  request.set_timeout(1);
  auto op = SendAndWait(request);
  EXPECT_EQ(op->result(), Result::ConnectionError);
  EXPECT_THAT(op->error(), HasSubstr("timed out"));
}

TEST_F(WebRequestTest, AStalledTransferOrAHungConnectEndsAtItsLimit) {
  zemora_test::StallingServer stalling;
  zemora_test::HungListener hung;
  ASSERT_GT(stalling.port(), 0);
  ASSERT_GT(hung.port(), 0);
  struct Case {
    const char* name;
    std::string url;
    std::chrono::milliseconds connect, transfer;
    const char* error;
  };
  using std::chrono::milliseconds;
  // Each case sets one limit to 300 ms and passes 0 for the other, so the error text shows which
  // limit ended the request.
  const Case cases[] = {
      {"headers, four bytes, then silence", stalling.Url("/stalls.png"), milliseconds(0), milliseconds(300),
       "Operation timed out after"},
      {"a connect that is never answered", "http://127.0.0.1:" + std::to_string(hung.port()) + "/", milliseconds(300),
       milliseconds(0), "Timeout was reached"},
  };
  for (const auto& c : cases) {
    WebRequest request = WebRequest::Get(c.url);
    request.set_connectTimeout(c.connect);
    request.set_transferTimeout(c.transfer);
    auto op = SendAndWait(request);
    EXPECT_EQ(op->result(), Result::ConnectionError) << c.name;
    EXPECT_THAT(op->error(), HasSubstr(c.error)) << c.name;
  }
  // Only the first case talks to this server, and a count of 1 shows that the timed-out request
  // was not repeated.
  EXPECT_EQ(stalling.requests(), 1);
}

TEST(WebRequestLimits, SecondsAndMillisecondsAreOneTransferLimit) {
  WebRequest request;
  EXPECT_EQ(request.timeout(), 0);
  request.set_timeout(2);
  EXPECT_EQ(request.transferTimeout(), std::chrono::milliseconds(2000));
  request.set_transferTimeout(std::chrono::milliseconds(1500));
  // Seconds are rounded up: 1500 ms reads as 2. Rounding down would make a limit under one second
  // read as 0, the value of a request without a limit.
  EXPECT_EQ(request.timeout(), 2) << "a part of a second still limits";
  // A negative limit is clamped to zero.
  request.set_connectTimeout(std::chrono::milliseconds(-5));
  EXPECT_EQ(request.connectTimeout(), std::chrono::milliseconds(0));
}

TEST_F(WebRequestTest, RedirectIsFollowedToItsTarget) {
  // The target's ? and = are percent-encoded so that they stay inside the redirect parameter; the
  // server decodes them into /final?x=1.
  auto op = SendAndWait(WebRequest::Get(server_.Url("/start?redirect=/final%3Fx%3D1")));
  ASSERT_EQ(op->result(), Result::Success) << op->error();
  EXPECT_EQ(op->responseCode(), 200);
  EXPECT_EQ(op->GetResponseHeader("Location"), "");  // the redirect's own headers are gone
  EXPECT_EQ(json::parse(op->text())["path"], "/final?x=1");
}

TEST_F(WebRequestTest, LocalFilesAreReadButNotThroughARedirect) {
  engine::testing::TempFolder folder;
  auto path = std::filesystem::path(folder.File("local.txt"));
  { std::ofstream(path) << "local bytes"; }
  // The temporary stream above is closed at the end of its statement, so the bytes are in the file
  // before it is requested.
  auto op = SendAndWait(WebRequest::Get("file://" + path.string()));
  ASSERT_EQ(op->result(), Result::Success) << op->error();
  EXPECT_EQ(op->text(), "local bytes");

  // A file URL works when the program asks for it, but a server must not be able to steer a
  // request to a local file. The redirect has to fail, and none of the file's bytes may show up in
  // the text.
  auto redirected = SendAndWait(WebRequest::Get(server_.Url("/start?redirect=file://" + path.string())));
  EXPECT_EQ(redirected->result(), Result::ConnectionError);
  EXPECT_EQ(redirected->text().find("local bytes"), std::string::npos);
}

TEST_F(WebRequestTest, MissingLocalFileIsAConnectionError) {
  auto op = SendAndWait(WebRequest::Get("file:///nonexistent/zemora/file"));
  EXPECT_EQ(op->result(), Result::ConnectionError);
}

// Sends from the Deliver phase of a frame, ahead of the web request service,
// so that a request failing at once could be completed in that same frame.
struct EarlySender : engine::EngineService {
  // Records for one request the frame it was sent in and the frame and thread it completed on; -1
  // means that has not happened yet.
  struct Sent {
    std::shared_ptr<WebRequestOperation> op;
    std::int64_t sent_frame = -1;
    std::int64_t done_frame = -1;
    std::thread::id done_thread;
  };
  std::vector<std::string> urls;
  // Held by pointer because the callbacks keep a reference to their Sent while the vector grows
  // and moves its elements.
  std::vector<std::unique_ptr<Sent>> sent;
  void OnPhase(engine::FramePhase phase) override {
    if (phase != engine::FramePhase::Deliver) return;
    for (const auto& url : urls) {
      auto& s = *sent.emplace_back(std::make_unique<Sent>());
      s.op = WebRequest::Get(url).Send();
      s.sent_frame = engine::Time::frameCount();
      s.op->OnCompleted([&s](engine::AsyncOperation&) {
        s.done_frame = engine::Time::frameCount();
        s.done_thread = std::this_thread::get_id();
      });
    }
    // OnPhase runs again in later frames; clearing the list sends each URL once.
    urls.clear();
  }
};

TEST_F(WebRequestTest, CompletesInALaterFrameOnTheMainThread) {
  auto& sender = engine_->Service<EarlySender>();
  engine_->Service<engine::WebRequestService>();  // made after the sender, so it runs after it
  int closed = zemora_test::ClosedLoopbackPort();
  // Three ways to end: a scheme that is neither http nor file, a refused port, and a success.
  sender.urls = {"ftp://127.0.0.1/", "http://127.0.0.1:" + std::to_string(closed) + "/", server_.Url("/ok")};
  engine_->StepFrames(1);
  ASSERT_EQ(sender.sent.size(), 3u);
  for (auto& s : sender.sent) {
    ASSERT_TRUE(RunUntilDone(*s->op));
    // Strictly greater: even a request that fails at once must not complete in the frame that sent
    // it, or a callback could run before the sender has finished setting up.
    EXPECT_GT(s->done_frame, s->sent_frame) << s->op->request().url();
    EXPECT_EQ(s->done_thread, std::this_thread::get_id());
  }
}

TEST_F(WebRequestTest, AbortCompletesNextFrameAsAbortedConnectionError) {
  auto op = WebRequest::Get(server_.Url("/slow?delay=5000")).Send();
  int calls = 0;
  op->OnCompleted([&](engine::AsyncOperation&) { ++calls; });
  engine_->StepFrames(2);
  // Abort only asks for the end; the operation is still open afterwards and completes in the next
  // frame.
  op->Abort();
  EXPECT_FALSE(op->isDone());
  engine_->StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->result(), Result::ConnectionError);
  EXPECT_EQ(op->error(), "aborted");
  EXPECT_EQ(op->responseCode(), 0);
  // Aborting a completed operation changes nothing: the callback count stays at 1 and the error
  // stays as it was.
  op->Abort();
  engine_->StepFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(op->error(), "aborted");
}

TEST_F(WebRequestTest, AbortInTheFrameOfSendStillCompletesLater) {
  auto op = WebRequest::Get(server_.Url("/ok")).Send();
  // Aborting before any frame has run follows the same rule, so completion still waits for the
  // next frame.
  op->Abort();
  EXPECT_FALSE(op->isDone());
  engine_->StepFrames(1);
  EXPECT_EQ(op->result(), Result::ConnectionError);
  EXPECT_EQ(op->error(), "aborted");
}

TEST_F(WebRequestTest, AbortAfterCompletionKeepsTheResult) {
  auto op = SendAndWait(WebRequest::Get(server_.Url("/ok")));
  // Too late to matter: the delivered success and its empty error must survive.
  op->Abort();
  engine_->StepFrames(1);
  EXPECT_EQ(op->result(), Result::Success);
  EXPECT_EQ(op->error(), "");
}

TEST_F(WebRequestTest, DroppedOperationStillCompletesAndThrowingHandlerIsLogged) {
  engine::LogCapture log;
  bool second_ran = false;
  {
    // The only reference in the test ends with this scope, so the engine's own reference has to
    // carry the operation to completion.
    auto op = WebRequest::Get(server_.Url("/ok")).Send();
    // Registered first, so the second handler proves that an exception does not stop the remaining
    // ones.
    op->OnCompleted([](engine::AsyncOperation&) { throw std::runtime_error("handler broke"); });
    op->OnCompleted(
        [&](engine::AsyncOperation& done) { second_ran = done.status() == engine::AsyncOperation::Status::Succeeded; });
  }
  EXPECT_TRUE(engine::testing::PumpUntil(*engine_, [&] { return second_ran; }));
  EXPECT_TRUE(log.Contains("handler broke"));
}

TEST_F(WebRequestTest, EngineEndingMidFlightDropsRequestsSafely) {
  // One request stays open and is held here, one can be answered quickly, and the third has no
  // owner but the engine.
  auto slow = WebRequest::Get(server_.Url("/slow?delay=5000")).Send();
  auto quick = WebRequest::Get(server_.Url("/ok")).Send();
  WebRequest::Get(server_.Url("/slow?delay=5000")).Send();  // held only by the engine
  bool ran = false;
  slow->OnCompleted([&](engine::AsyncOperation&) { ran = true; });
  engine_->StepFrames(2);
  // Ending the engine neither completes open operations nor runs their callbacks, which could
  // otherwise touch objects that are already gone.
  engine_.reset();
  EXPECT_FALSE(slow->isDone());
  EXPECT_FALSE(ran);
  slow->Abort();  // harmless once the engine is gone
  quick->Abort();
  EXPECT_FALSE(slow->isDone());
}

TEST(WebRequestHeaders, BreakingNamesAndValuesAreRefused) {
  engine::Engine engine;
  // The names are empty or contain a colon, semicolon or space; the values contain a line break or
  // a zero byte. A line break would let one value add a second header. The explicit length of 3
  // keeps the zero byte, at which a plain literal would end.
  const std::pair<std::string, std::string> cases[] = {
      {"", "v"}, {"X-A:", "v"}, {"X-A;", "v"}, {"X A", "v"}, {"X-A", "v\r\nX-Evil: 1"}, {"X-A", std::string("v\0w", 3)},
  };
  for (const auto& [name, value] : cases) {
    engine::LogCapture log;
    WebRequest request("http://127.0.0.1/");
    request.SetRequestHeader(name, value);
    // A refused header is logged and leaves the request without any header, not with a trimmed
    // one.
    EXPECT_TRUE(request.requestHeaders().empty()) << name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused header")) << name;
  }
}

// Letters, digits and - . _ ~ pass through; any other byte becomes % and two uppercase hex digits.
// It works on bytes, so the two-byte character C3 A9 gives two escapes, and a space gives %20
// rather than +.
TEST(WebRequestEscape, EscapeURLKeepsOnlyUnreservedBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"abcXYZ019-_.~", "abcXYZ019-_.~"},
      {"a b", "a%20b"},
      {"a&b=c+d", "a%26b%3Dc%2Bd"},
      {"/?#%", "%2F%3F%23%25"},
      {"\xC3\xA9", "%C3%A9"},
      {std::string("\0\xFF", 2), "%00%FF"},
  };
  for (const auto& [raw, escaped] : cases) EXPECT_EQ(WebRequest::EscapeURL(raw), escaped) << raw;
}

TEST(WebRequestResult, TransferOutcomesMapToResultKinds) {
  // A transport error outweighs the status: a timeout after a 200 is still a ConnectionError. With
  // a finished transfer the border lies at 400, so 399 succeeds and 400 is a ProtocolError.
  // Trouble storing or decoding the received body is a DataProcessingError.
  const struct {
    CURLcode code;
    long status;
    Result expected;
  } cases[] = {
      {CURLE_OK, 200, Result::Success},
      {CURLE_OK, 399, Result::Success},
      {CURLE_OK, 400, Result::ProtocolError},
      {CURLE_OK, 503, Result::ProtocolError},
      {CURLE_COULDNT_CONNECT, 0, Result::ConnectionError},
      {CURLE_OPERATION_TIMEDOUT, 200, Result::ConnectionError},
      {CURLE_SSL_CACERT_BADFILE, 0, Result::ConnectionError},
      {CURLE_WRITE_ERROR, 200, Result::DataProcessingError},
      {CURLE_BAD_CONTENT_ENCODING, 200, Result::DataProcessingError},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::ClassifyTransfer(c.code, c.status), c.expected) << curl_easy_strerror(c.code) << " " << c.status;
  }
}

}  // namespace
