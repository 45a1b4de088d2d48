/*
 * Takes loopback connections one at a time on a background thread, records the request each one
 * carries and writes back a scripted answer. The constructor binds the socket and learns its port
 * before it starts that thread, so the port needs no lock. The recorded requests and the script
 * are shared with the test's thread under mutex_. Destruction raises the stop flag, joins the
 * thread and only then closes the listening socket.
 */
#include "WireCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace {

// Text of blanks alone gives "", and the npos check keeps substr from throwing on it.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  auto e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Reads until the head and a Content-Length body are in, or the peer stops.
bool ReadRequest(int fd, std::string& head, std::string& body) {
  std::string data;
  char buf[8192];
  std::size_t head_end = std::string::npos;
  std::size_t length = 0;
  pollfd p{fd, POLLIN, 0};
  // The ten seconds bound each wait for more bytes, not the whole request.
  while (poll(&p, 1, 10000) > 0) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    data.append(buf, static_cast<std::size_t>(n));
    // Searches all the data again after each read, as the blank line may be split between two
    // reads.
    if (head_end == std::string::npos && (head_end = data.find("\r\n\r\n")) != std::string::npos) {
      std::string lower = data.substr(0, head_end);
      for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      auto at = lower.find("\r\ncontent-length:");
      // 17 is the length of "\r\ncontent-length:"; without that header the length stays 0 and the
      // head alone completes the request.
      if (at != std::string::npos) length = std::strtoul(lower.c_str() + at + 17, nullptr, 10);
    }
    if (head_end != std::string::npos && data.size() >= head_end + 4 + length) {
      head = data.substr(0, head_end);
      body = data.substr(head_end + 4, length);
      return true;
    }
  }
  return false;
}

}  // namespace

std::string WireCapture::Request::Header(const std::string& name) const {
  for (const auto& [n, v] : headers) {
    if (strcasecmp(n.c_str(), name.c_str()) == 0) return v;
  }
  return {};
}

WireCapture::WireCapture(std::vector<Answer> script) : script_(script.begin(), script.end()) {
  listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
  if (listen_fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed address asks for port 0, so the system picks a free port and getsockname reports
  // which.
  socklen_t size = sizeof address;
  if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listen_fd_, 16) != 0 ||
      getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    // port_ is still 0 here, so started() is false and no thread runs.
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

WireCapture::~WireCapture() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_fd_ >= 0) close(listen_fd_);
}

std::vector<WireCapture::Request> WireCapture::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void WireCapture::Serve() {
  pollfd p{listen_fd_, POLLIN, 0};
  while (!stop_) {
    // Wakes every 50 ms to see whether the test has ended.
    if (poll(&p, 1, 50) <= 0) continue;
    int fd = accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    Handle(fd);
    close(fd);
  }
}

void WireCapture::Handle(int fd) {
  std::string head, body;
  if (!ReadRequest(fd, head, body)) return;
  Request r;
  std::size_t line_end = head.find("\r\n");
  std::string first = head.substr(0, line_end);
  // "POST /a?b=1 HTTP/1.1" has its outer spaces at 4 and 11, which gives the target "/a?b=1".
  std::size_t a = first.find(' '), b = first.rfind(' ');
  r.method = first.substr(0, a);
  r.target = first.substr(a + 1, b - a - 1);
  for (std::size_t at = line_end; at != std::string::npos && at < head.size();) {
    std::size_t next = head.find("\r\n", at + 2);
    std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) r.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    at = next;
  }
  r.body = std::move(body);
  Answer answer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored before the answer is written, so a client that has its answer can already be found in
    // Requests().
    requests_.push_back(std::move(r));
    answer = script_.front();
    if (script_.size() > 1) script_.pop_front();
  }
  std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\nContent-Type: text/plain\r\n" +
                    "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                    answer.body;
  // write may take only part of the answer, so the loop goes on from what was sent.
  for (std::size_t sent = 0; sent < out.size();) {
    ssize_t n = write(fd, out.data() + sent, out.size() - sent);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
}
