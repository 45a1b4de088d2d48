#pragma once
#include <string>

namespace engine {

// Facts of the machine the engine runs on, read once per process. The
// simulated devices and the desktop build answer with these.
class SystemInfo {
 public:
  // The machine's product name, else "<kernel> <architecture>" ("Linux x86_64").
  static const std::string& deviceModel();
  // The host name.
  static const std::string& deviceName();
  // "<kernel> <release>", e.g. "Linux 6.1.0-18-amd64".
  static const std::string& operatingSystem();
  // The kernel release ("6.1.0-18-amd64") and its leading number ("6").
  static const std::string& osRelease();
  static const std::string& osMajorVersion();
};

}  // namespace engine
