#pragma once
#include <string>
#include <vector>

#include "tests/support/NodeProcess.h"

// Runs tools/peer-server/server.js on a free loopback port for one test.
class PeerServer {
 public:
  explicit PeerServer(std::vector<std::string> flags = {});
  PeerServer(const PeerServer&) = delete;
  PeerServer& operator=(const PeerServer&) = delete;

  bool started() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Ends the process now; its port then refuses connections.
  void Stop() { process_.Stop(); }

  // The server's plain-JSON control paths, asked over a blocking loopback
  // socket (outside the engine): "GET /__peer/state" gives what it recorded,
  // "POST /__peer/control" scripts its answers. The answer body, or "" when
  // the server does not answer.
  std::string State() const { return Ask("GET", "/__peer/state", ""); }
  std::string Control(const std::string& json) const { return Ask("POST", "/__peer/control", json); }
  // Any plain request outside the protocol (the files paths, for one).
  std::string Ask(const std::string& method, const std::string& path, const std::string& body) const;

 private:
  zemora_test::NodeProcess process_;
  int port_ = 0;
};
