#pragma once
#include <string>
#include <string_view>

#include "tests/support/NodeProcess.h"

namespace zemora_test {

// The loopback echo server (echo_server.js) in a child node process, for the
// life of this object. port() is 0 when it could not start; error() says why.
class EchoServer {
 public:
  EchoServer();
  EchoServer(const EchoServer&) = delete;
  EchoServer& operator=(const EchoServer&) = delete;

  int port() const { return port_; }
  const std::string& error() const { return error_; }
  std::string Url(std::string_view path_and_query) const;

 private:
  NodeProcess process_;
  int port_ = 0;
  std::string error_;
};

// A loopback port that was free a moment ago: connecting to it is refused.
int ClosedLoopbackPort();

}  // namespace zemora_test
