/*
 * Starts node on a script of the source tree and waits for its first line, which doubles as the
 * sign that the script is up. Each failure on the way leaves a text in error_.
 */
#include "tests/support/NodeProcess.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>

namespace zemora_test {
namespace {

// Node starts well inside this bound on any machine.
constexpr auto kStartLimit = std::chrono::seconds(20);

}  // namespace

NodeProcess::NodeProcess(const std::string& script, const std::vector<std::string>& args) {
  const char* source = std::getenv("ZEMORA_SOURCE_DIR");
  if (!source) {
    error_ = "ZEMORA_SOURCE_DIR is not set";
    return;
  }
  std::vector<std::string> words = {"node", std::string(source) + "/" + script};
  words.insert(words.end(), args.begin(), args.end());
  // Standard error stays out of the pipe, so a warning printed there cannot be taken for the first
  // line.
  child_ = std::make_unique<ChildProcess>(std::move(words), /*with_stderr=*/false);
  if (!child_->started()) {
    error_ = "could not start node from PATH";
    return;
  }
  first_line_ = child_->ReadLine(ChildProcess::Clock::now() + kStartLimit).value_or("");
  if (first_line_.empty()) error_ = script + " printed nothing";
}

void NodeProcess::Stop() {
  if (!child_) return;
  child_->Kill(SIGTERM);
  child_->Wait();
  // With child_ gone, a second Stop, such as the destructor's, returns at once.
  child_.reset();
}

NodeProcess::~NodeProcess() { Stop(); }

}  // namespace zemora_test
