/*
 * Runs the echo server as a child process, takes its port from the first line it prints and builds
 * loopback URLs from it, and also finds a port where connections are refused.
 */
#include "EchoServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace zemora_test {

EchoServer::EchoServer() : process_("tests/engine/net/echo_server.js", {}) {
  // std::atoi gives 0 for an empty or non-numeric line, which the check below turns into an error.
  port_ = std::atoi(process_.firstLine().c_str());
  if (!process_.error().empty()) {
    error_ = process_.error();
  } else if (port_ <= 0) {
    error_ = "echo server printed no port: \"" + process_.firstLine() + "\"";
  }
}

std::string EchoServer::Url(std::string_view path_and_query) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path_and_query);
}

int ClosedLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reads back. The socket never
  // listens, and closing it leaves the port unused.
  addr.sin_port = 0;
  socklen_t length = sizeof(addr);
  // Stays 0 when bind or getsockname fails, so callers must check for it.
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

}  // namespace zemora_test
