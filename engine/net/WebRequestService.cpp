#include "engine/net/WebRequestService.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view TrimLine(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

bool HasHeader(const WebHeaders& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return SameHeaderName(h.first, name); });
}

}  // namespace

WebRequestOperation::Result ClassifyTransfer(CURLcode code, long response_code) {
  using Result = WebRequestOperation::Result;
  switch (code) {
    case CURLE_OK:
      return response_code >= 400 ? Result::ProtocolError : Result::Success;
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
      return Result::DataProcessingError;
    default:
      return Result::ConnectionError;
  }
}

struct WebRequestService::Transfer {
  std::shared_ptr<WebRequestOperation> op;
  std::int64_t send_frame = 0;
  std::chrono::steady_clock::duration awaited{};  // how long frames have waited for its answer
  CURL* easy = nullptr;                           // null once released
  curl_slist* headers = nullptr;
  char error_buffer[CURL_ERROR_SIZE] = {};
  bool finished = false;
  WebRequestOperation::Result result = WebRequestOperation::Result::InProgress;
  long response_code = 0;
  std::string status_line;
  WebHeaders response_headers;
  std::string response_body;
  std::string error;

  // libcurl callbacks: they must not throw; a short count makes the transfer fail.
  static size_t OnHeader(char* buffer, size_t size, size_t count, void* user) noexcept;
  static size_t OnBody(char* buffer, size_t size, size_t count, void* user) noexcept;
};

size_t WebRequestService::Transfer::OnHeader(char* buffer, size_t size, size_t count, void* user) noexcept {
  auto& t = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  std::string_view line = TrimLine({buffer, length});
  // Nothing may be thrown back through libcurl; 0 makes it fail the transfer.
  bool kept = CatchAndLog("web request headers", [&] {
    // Each response (100 Continue, redirects) starts with its status line;
    // only the last one's headers and body are kept.
    if (line.starts_with("HTTP/")) {
      t.status_line = line;
      t.response_headers.clear();
      t.response_body.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      t.response_headers.emplace_back(line.substr(0, colon), TrimLine(line.substr(colon + 1)));
    }
  });
  return kept ? length : 0;
}

size_t WebRequestService::Transfer::OnBody(char* buffer, size_t size, size_t count, void* user) noexcept {
  auto& t = *static_cast<Transfer*>(user);
  bool kept = CatchAndLog("web request body", [&] { t.response_body.append(buffer, size * count); });
  return kept ? size * count : 0;
}

namespace {

curl_slist* BuildHeaders(const WebRequest& request) {
  std::vector<std::string> lines;
  // libcurl deletes a header given as "Name:"; "Name;" sends it empty.
  for (const auto& [name, value] : request.requestHeaders())
    lines.push_back(value.empty() ? name + ";" : name + ": " + value);
  // Otherwise libcurl labels a POST as form data, and makes larger bodies wait for 100 Continue.
  if (!HasHeader(request.requestHeaders(), "Content-Type")) lines.push_back("Content-Type:");
  if (!HasHeader(request.requestHeaders(), "Expect")) lines.push_back("Expect:");
  curl_slist* list = nullptr;
  for (const auto& line : lines) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (!grown) {
      curl_slist_free_all(list);
      return nullptr;
    }
    list = grown;
  }
  return list;
}

}  // namespace

WebRequestService::WebRequestService() {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("web requests: could not create the transfer set");
}

WebRequestService::~WebRequestService() {
  // Requests in flight are dropped: their operations never complete.
  for (auto& t : transfers_) {
    Release(*t);
    t->op->service_ = nullptr;
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

void WebRequestService::Release(Transfer& t) {
  if (t.easy) {
    if (multi_) curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
}

std::string WebRequestService::Configure(Transfer& t) {
  if (!multi_) return "web requests are unavailable";
  t.easy = curl_easy_init();
  t.headers = BuildHeaders(t.op->request());
  if (!t.easy || !t.headers) return "could not set up the request";
  const WebRequest& r = t.op->request();
  CURL* e = t.easy;
  CURLcode rc = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(e, option, value);
  };
  set(CURLOPT_URL, r.url().c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(&t));
  set(CURLOPT_ERRORBUFFER, t.error_buffer);
  set(CURLOPT_NOSIGNAL, 1L);
  // Local files may be asked for directly, but a server's redirect must never
  // reach into the device's files.
  set(CURLOPT_PROTOCOLS_STR, "http,https,file");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, WebRequest::kMaxRedirects);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(r.transferTimeout().count()));
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout().count()));
  set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
  set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
  set(CURLOPT_HTTPHEADER, t.headers);
  const std::string& method = r.method().empty() ? std::string("GET") : r.method();
  if (method == "HEAD") {
    set(CURLOPT_NOBODY, 1L);
  } else if (method == "POST" || !r.body().empty()) {
    static const char kNoBody[] = "";
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body().size()));
    set(CURLOPT_POSTFIELDS, r.body().empty() ? kNoBody : reinterpret_cast<const char*>(r.body().data()));
    if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method != "GET") {
    set(CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  if (rc != CURLE_OK) return curl_easy_strerror(rc);
  if (CURLMcode mc = curl_multi_add_handle(multi_, e); mc != CURLM_OK) return curl_multi_strerror(mc);
  return {};
}

std::shared_ptr<WebRequestOperation> WebRequestService::Start(const WebRequest& request) {
  auto op = std::make_shared<WebRequestOperation>(request);
  op->service_ = this;
  auto t = std::make_unique<Transfer>();
  t->op = op;
  t->send_frame = Time::frameCount();
  if (std::string error = Configure(*t); !error.empty()) {
    Release(*t);
    t->finished = true;
    t->result = WebRequestOperation::Result::ConnectionError;
    t->error = std::move(error);
  }
  transfers_.push_back(std::move(t));
  return op;
}

void WebRequestService::Abort(WebRequestOperation& op) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->op.get() == &op; });
  if (it == transfers_.end()) return;
  Transfer& t = **it;
  Release(t);
  t.finished = true;
  t.result = WebRequestOperation::Result::ConnectionError;
  t.error = "aborted";
  t.response_code = 0;
  t.response_headers.clear();
  t.response_body.clear();
}

void WebRequestService::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Deliver || transfers_.empty()) return;
  Poll();
  if (Engine::Current().options().manual_clock) AwaitDueAnswers();
  DeliverReady();
}

void WebRequestService::AwaitDueAnswers() {
  const std::int64_t frame = Time::frameCount();
  auto awaited = [&](const Transfer& t) { return !t.finished && t.send_frame < frame && t.awaited < kAnswerWait; };
  while (multi_) {
    std::vector<Transfer*> waiting;
    for (auto& t : transfers_) {
      if (awaited(*t)) waiting.push_back(t.get());
    }
    if (waiting.empty()) return;
    auto left = kAnswerWait;
    for (Transfer* t : waiting) left = std::min(left, kAnswerWait - t->awaited);
    const auto start = std::chrono::steady_clock::now();
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::max<std::int64_t>(1, ms)), nullptr);
    Poll();
    const auto spent = std::chrono::steady_clock::now() - start;
    for (Transfer* t : waiting) t->awaited += spent;
  }
}

void WebRequestService::WaitForTransfer(std::chrono::milliseconds limit) {
  auto finished = [this] {
    return std::count_if(transfers_.begin(), transfers_.end(), [](auto& t) { return t->finished; });
  };
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const auto before = finished();
  while (multi_ && finished() == before && static_cast<std::size_t>(before) < transfers_.size()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(left.count()), nullptr);
    Poll();
  }
}

void WebRequestService::Poll() {
  int running = 0;
  if (CURLMcode mc = curl_multi_perform(multi_, &running); mc != CURLM_OK) {
    Log::Error(std::string("web requests: ") + curl_multi_strerror(mc));
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The message dies with the handle's removal; read it first.
    CURL* easy = msg->easy_handle;
    CURLcode code = msg->data.result;
    void* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    if (owner) Finish(*static_cast<Transfer*>(owner), code);
  }
}

void WebRequestService::Finish(Transfer& t, CURLcode code) {
  using Result = WebRequestOperation::Result;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  t.response_code = status;
  t.result = ClassifyTransfer(code, status);
  if (t.result == Result::ProtocolError) {
    t.error = t.status_line.empty() ? "HTTP " + std::to_string(status) : t.status_line;
  } else if (t.result != Result::Success) {
    t.error = t.error_buffer[0] ? t.error_buffer : curl_easy_strerror(code);
  }
  Release(t);
  t.finished = true;
}

void WebRequestService::DeliverReady() {
  // Never in the frame of Send. Handlers may send or abort, which edits the
  // list, so the ready ones are taken out before any handler runs.
  const std::int64_t frame = Time::frameCount();
  std::vector<std::unique_ptr<Transfer>> ready;
  auto first = std::stable_partition(transfers_.begin(), transfers_.end(),
                                     [&](auto& t) { return !(t->finished && t->send_frame < frame); });
  std::move(first, transfers_.end(), std::back_inserter(ready));
  transfers_.erase(first, transfers_.end());
  for (auto& t : ready) {
    WebRequestOperation& op = *t->op;
    op.service_ = nullptr;
    op.result_ = t->result;
    op.response_code_ = t->response_code;
    op.response_headers_ = std::move(t->response_headers);
    op.body_ = std::move(t->response_body);
    bool ok = t->result == WebRequestOperation::Result::Success;
    op.Complete(ok ? AsyncOperation::Status::Succeeded : AsyncOperation::Status::Failed, std::move(t->error));
  }
}

}  // namespace engine
