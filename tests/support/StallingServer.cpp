/*
 * Provides two loopback peers that misbehave on purpose: one sends part of an answer and goes
 * quiet, the other never completes a connection. The first runs a poll loop on its own thread,
 * which the destructor ends through an eventfd and joins before closing the descriptors the loop
 * uses. The second needs no thread, as the kernel's full queue does the work.
 */
#include "tests/support/StallingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <vector>

namespace zemora_test {
namespace {

// A listener on a free loopback port; -1 when none could be made.
int ListenOnLoopback(int backlog, int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(addr);
  // The address asks for port 0, so bind picks a free one and getsockname reads it back. On
  // failure the caller's port is left as it was.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, backlog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

// The head promises 1000 bytes; four of them come.
constexpr std::string_view kStalledAnswer =
    "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 1000\r\n\r\n\x89PNG";

}  // namespace

StallingServer::StallingServer() {
  listener_ = ListenOnLoopback(16, port_);
  wake_ = eventfd(0, EFD_CLOEXEC);
  if (listener_ < 0 || wake_ < 0) {
    // The listener may have succeeded where the eventfd failed; port 0 reports both cases alike.
    port_ = 0;
    return;
  }
  thread_ = std::thread([this] { Serve(); });
}

StallingServer::~StallingServer() {
  if (thread_.joinable()) {
    // An eventfd takes writes of eight bytes, hence the 64-bit integer.
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof(one));
    thread_.join();
  }
  if (listener_ >= 0) close(listener_);
  if (wake_ >= 0) close(wake_);
}

std::string StallingServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void StallingServer::Serve() {
  // Each connection's request so far; answered once its head is complete,
  // then only held.
  std::map<int, std::string> requests;
  while (true) {
    // Slot 0 is the wake-up, slot 1 the listener, and connections start at 2. The list is rebuilt
    // each round because connections come and go.
    std::vector<pollfd> fds{{wake_, POLLIN, 0}, {listener_, POLLIN, 0}};
    for (const auto& [fd, text] : requests) fds.push_back({fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents) break;
    if (fds[1].revents & POLLIN) {
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      // Indexing alone adds an empty request; the new connection is first polled in the next
      // round.
      if (client >= 0) requests[client];
    }
    for (std::size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      char buffer[2048];
      const ssize_t n = read(fds[i].fd, buffer, sizeof(buffer));
      std::string& text = requests[fds[i].fd];
      if (n <= 0) {
        close(fds[i].fd);
        // Safe within the loop, which walks fds and not the map.
        requests.erase(fds[i].fd);
        continue;
      }
      const bool answered = text.find("\r\n\r\n") != std::string::npos;
      text.append(buffer, static_cast<std::size_t>(n));
      // The whole text is searched, so a blank line split between two reads is still found. Bytes
      // after a complete head bring no second answer.
      if (!answered && text.find("\r\n\r\n") != std::string::npos) {
        (void)!write(fds[i].fd, kStalledAnswer.data(), kStalledAnswer.size());
        ++requests_;
      }
    }
  }
  for (const auto& [fd, text] : requests) close(fd);
}

HungListener::HungListener() {
  // A backlog of 0 queues one connection: the filler takes it, and the
  // kernel drops the handshakes that follow.
  listener_ = ListenOnLoopback(0, port_);
  if (listener_ < 0) return;
  filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port_));
  // Until the filler is connected the queue has room, so a failure here reports port 0.
  if (filler_ < 0 || connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) port_ = 0;
}

HungListener::~HungListener() {
  if (filler_ >= 0) close(filler_);
  if (listener_ >= 0) close(listener_);
}

}  // namespace zemora_test
