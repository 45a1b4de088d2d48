#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace zemora_test {

// A node script of the source tree in a child process, for the life of this
// object (or until Stop). Its first line of output is read as it starts:
// servers print their port there.
class NodeProcess {
 public:
  // script: a path under ZEMORA_SOURCE_DIR.
  NodeProcess(const std::string& script, const std::vector<std::string>& args);
  ~NodeProcess();
  NodeProcess(const NodeProcess&) = delete;
  NodeProcess& operator=(const NodeProcess&) = delete;

  // "" when it printed nothing in time; error() then says why.
  const std::string& firstLine() const { return first_line_; }
  const std::string& error() const { return error_; }
  // Ends the process now.
  void Stop();

 private:
  // Kept until Stop, so that later output never meets a closed pipe.
  std::unique_ptr<ChildProcess> child_;
  std::string first_line_;
  std::string error_;
};

}  // namespace zemora_test
