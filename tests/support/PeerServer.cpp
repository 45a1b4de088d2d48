/*
 * Launches the peer server script, learns its port from the line it prints, and sends it single
 * HTTP requests over a plain socket. A port of 0 means that the expected line never came.
 */
#include "tests/support/PeerServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kReadyPrefix = "peer-server listening on 127.0.0.1:";

std::vector<std::string> Arguments(const std::vector<std::string>& flags) {
  // Port 0 leaves the choice of a free port to the system, so the real number has to be read back
  // from the output.
  std::vector<std::string> args = {"--port", "0", "--token", "test-user-token"};
  args.insert(args.end(), flags.begin(), flags.end());
  return args;
}

}  // namespace

PeerServer::PeerServer(std::vector<std::string> flags) : process_("tools/peer-server/server.js", Arguments(flags)) {
  const std::string& line = process_.firstLine();
  auto at = line.find(kReadyPrefix);
  if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + std::strlen(kReadyPrefix));
}

std::string PeerServer::Ask(const std::string& method, const std::string& path, const std::string& body) const {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {};
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    std::string request = method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                          "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\n\r\n" + body;
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      pollfd p{fd, POLLIN, 0};
      char buf[4096];
      ssize_t n;
      // The answer ends when the server closes, as "Connection: close" asks. The ten seconds bound
      // each wait for data, not the whole answer.
      while (poll(&p, 1, 10000) > 0 && (n = read(fd, buf, sizeof buf)) > 0)
        answer.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  auto at = answer.find("\r\n\r\n");
  return at == std::string::npos ? std::string() : answer.substr(at + 4);
}
