#include "tests/support/NodeProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace zemora_test {
namespace {

// Node starts well inside this bound on any machine.
constexpr int kStartLimitMs = 20000;

std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, kStartLimitMs) > 0 && read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

}  // namespace

NodeProcess::NodeProcess(const std::string& script, const std::vector<std::string>& args) {
  const char* source = std::getenv("ZEMORA_SOURCE_DIR");
  if (!source) {
    error_ = "ZEMORA_SOURCE_DIR is not set";
    return;
  }
  std::vector<std::string> words = {"node", std::string(source) + "/" + script};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "pipe failed";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  int rc = posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  out_fd_ = fds[0];
  if (rc != 0) {
    pid_ = -1;
    error_ = "could not start node from PATH";
    return;
  }
  first_line_ = ReadLine(out_fd_);
  if (first_line_.empty()) error_ = script + " printed nothing";
}

void NodeProcess::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (out_fd_ >= 0) {
    close(out_fd_);
    out_fd_ = -1;
  }
}

NodeProcess::~NodeProcess() { Stop(); }

}  // namespace zemora_test
