/*
 * Keeps calls as texts in order under one mutex and hands out copies, so a reader can compare them
 * while other threads go on recording.
 */
#include "engine/vendor/CallRecorder.h"

namespace engine {

// Arguments are joined without quoting or escaping: no arguments give "show()", and "a, b" as one
// argument reads like two.
std::string VendorCall::ToString() const {
  std::string out = method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += args[i];
  }
  return out + ")";
}

std::ostream& operator<<(std::ostream& out, const VendorCall& call) { return out << call.ToString(); }

void CallRecorder::Record(std::string method, std::vector<std::string> args) {
  std::lock_guard lock(mutex_);
  calls_.push_back({std::move(method), std::move(args)});
}

std::vector<VendorCall> CallRecorder::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> CallRecorder::Texts() const {
  std::vector<std::string> out;
  for (const auto& call : Calls()) out.push_back(call.ToString());
  return out;
}

void CallRecorder::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace engine
