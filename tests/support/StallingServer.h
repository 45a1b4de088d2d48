#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace zemora_test {

// A loopback HTTP server, on a thread of its own, that answers every request
// with a status line, headers promising a longer body and the first bytes of
// it, then falls silent and holds the connection until it is destroyed: a
// download that stalls.
class StallingServer {
 public:
  StallingServer();
  ~StallingServer();
  StallingServer(const StallingServer&) = delete;
  StallingServer& operator=(const StallingServer&) = delete;

  // 0 when it could not listen.
  int port() const { return port_; }
  std::string Url(std::string_view path) const;
  // Requests answered so far.
  int requests() const { return requests_; }

 private:
  void Serve();

  int listener_ = -1;
  int wake_ = -1;  // an eventfd that ends Serve
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// A loopback port whose listener never accepts and whose queue is already
// full, so a new connection is never completed: a connect that hangs.
class HungListener {
 public:
  HungListener();
  ~HungListener();
  HungListener(const HungListener&) = delete;
  HungListener& operator=(const HungListener&) = delete;

  int port() const { return port_; }

 private:
  int listener_ = -1;
  int filler_ = -1;
  int port_ = 0;
};

}  // namespace zemora_test
