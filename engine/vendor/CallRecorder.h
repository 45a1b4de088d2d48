#pragma once
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// One call into a vendor stand-in: the SDK's method name and its arguments
// as texts.
struct VendorCall {
  std::string method;
  std::vector<std::string> args;

  bool operator==(const VendorCall&) const = default;
  // "method(a, b)"
  std::string ToString() const;
};
std::ostream& operator<<(std::ostream& out, const VendorCall& call);

// Every call a stand-in was asked, in order, so that tests can compare them
// with a table of expected calls. Any thread.
class CallRecorder {
 public:
  void Record(std::string method, std::vector<std::string> args = {});
  std::vector<VendorCall> Calls() const;
  std::vector<std::string> Texts() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<VendorCall> calls_;
};

}  // namespace engine
