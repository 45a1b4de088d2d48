/*
 * Spawns a program with its output tied to a pipe, cuts what arrives into lines and reaps the
 * process. The constructor keeps the process id and the pipe's read end; ReadLine moves bytes from
 * that end into partial_ and hands out lines from there. Once Wait has stored ending_, Kill sends
 * nothing more, since the system may give a reaped id to another process.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

extern char** environ;

namespace zemora_test {

ChildProcess::ChildProcess(std::vector<std::string> argv, bool with_stderr) {
  std::vector<char*> words;
  for (auto& a : argv) words.push_back(a.data());
  // posix_spawnp takes a null-terminated array. Its pointers reach into argv's own strings, so
  // argv must not change before the spawn.
  words.push_back(nullptr);
  int fds[2];
  // Close-on-exec, so that a child spawned meanwhile on another thread does
  // not hold this pipe open past this child's end.
  if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  if (with_stderr) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const int rc = posix_spawnp(&pid_, words[0], &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, read would never report the end of the output.
  close(fds[1]);
  out_fd_ = fds[0];
  if (rc != 0) pid_ = -1;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ending_) {
    // Killed first, because Wait blocks for as long as the program runs.
    Kill(SIGKILL);
    Wait();
  }
  if (out_fd_ >= 0) close(out_fd_);
}

std::optional<std::string> ChildProcess::ReadLine(Clock::time_point deadline) {
  timed_out_ = false;
  for (;;) {
    if (auto end = partial_.find('\n'); end != std::string::npos) {
      std::string line = partial_.substr(0, end);
      partial_.erase(0, end + 1);
      return line;
    }
    if (ended_output_ || out_fd_ < 0) {
      if (partial_.empty()) return std::nullopt;
      // Output "a\nb" gives "a", then "b" here, then nullopt.
      return std::exchange(partial_, {});
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{out_fd_, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
      timed_out_ = true;
      return std::nullopt;
    }
    char buffer[4096];
    const ssize_t n = read(out_fd_, buffer, sizeof buffer);
    if (n <= 0) {
      ended_output_ = true;
    } else {
      partial_.append(buffer, static_cast<std::size_t>(n));
    }
  }
}

void ChildProcess::Kill(int signal) {
  if (pid_ > 0 && !ending_) kill(pid_, signal);
}

ChildProcess::Ending ChildProcess::Wait() {
  if (ending_) return *ending_;
  Ending e;
  int status = 0;
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
    if (WIFEXITED(status)) e.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
  }
  ending_ = e;
  return e;
}

}  // namespace zemora_test
