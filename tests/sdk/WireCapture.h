#pragma once
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A loopback HTTP server that keeps every request exactly as it arrived and
// answers each with the next scripted answer (the last one again when the
// script runs out). It knows nothing of the protocol, so tests compare what
// the client sent with texts they build themselves.
class WireCapture {
 public:
  struct Request {
    std::string method;
    std::string target;                                        // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
    std::string body;
    // The value of the first header of that name (any case); "" when absent.
    std::string Header(const std::string& name) const;
  };
  struct Answer {
    int status = 200;
    std::string body;
  };

  explicit WireCapture(std::vector<Answer> script = {Answer{200, R"({"code":0,"msg":"","data":null})"}});
  ~WireCapture();
  WireCapture(const WireCapture&) = delete;
  WireCapture& operator=(const WireCapture&) = delete;

  bool started() const { return port_ > 0; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Request> Requests() const;

 private:
  void Serve();
  void Handle(int fd);

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::deque<Answer> script_;
  std::thread thread_;
};
