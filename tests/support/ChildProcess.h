#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zemora_test {

// A program in a child process whose output is read line by line. The program
// is found on PATH unless its name holds a '/'. It is killed and reaped when
// this object goes, if it has not ended before.
class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // with_stderr: standard error joins standard output in the one stream read.
  explicit ChildProcess(std::vector<std::string> argv, bool with_stderr = true);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The next whole line (a last line without its newline counts), or nullopt
  // at the end of the output or when nothing came by the deadline (timedOut).
  std::optional<std::string> ReadLine(Clock::time_point deadline);
  bool timedOut() const { return timed_out_; }

  void Kill(int signal);
  // Waits for the end of the process, once; later calls repeat the answer.
  struct Ending {
    int exit_status = -1;  // -1 when it ended by a signal or never started
    int signal = 0;        // the signal that ended it, 0 if none
  };
  Ending Wait();

 private:
  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::string partial_;
  bool ended_output_ = false;
  bool timed_out_ = false;
  std::optional<Ending> ending_;
};

}  // namespace zemora_test
