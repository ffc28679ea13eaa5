/*
 * Starts a program with its output and error streams on two pipes, reads both to the end, then
 * waits for it and returns the text with the exit code. The calling thread blocks until the
 * program has closed both streams and ended.
 */
#pragma once
// Runs a program with an argument vector (no shell) and collects what it printed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

struct ProcessResult {
  int exitCode = -1;  // -1: it did not exit normally
  std::string out;
  std::string err;
};

inline ProcessResult RunProcess(const std::vector<std::string>& argv) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  std::vector<char*> args;
  // The pointers borrow from argv, which must hold at least the program's path; posix_spawn does
  // not search PATH.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, read never reports the end and drain would hang.
  close(outPipe[1]);
  close(errPipe[1]);
  ProcessResult result;
  auto drain = [](int fd, std::string& into) {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) into.append(buffer, static_cast<size_t>(n));
    close(fd);
  };
  // Both pipes are read at once, since a child blocked on a full error pipe would never finish its
  // output.
  std::thread errReader(drain, errPipe[0], std::ref(result.err));
  drain(outPipe[0], result.out);
  errReader.join();
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace testsupport
