// A program of the master disk, or any other, run to its end without a
// terminal: in a session of its own (so with no controlling terminal), in a
// folder, with standard input from /dev/null and its output in files.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "scratch_dir.h"
#include "signal_setting.h"

struct ProgramRun {
  int status = -1;  // the exit status; -1 when a signal ended it
  std::string out;
  std::string err;
};

struct RunLimits {
  // At most this long (0: as long as it takes); then it and every process of
  // its session, such as a browser's helpers, are killed by their ids.
  int seconds = 0;
  // NAME=VALUE settings added to its environment.
  std::vector<std::string> environment;
  // On the real clock: without libfaketime, for a program that has no use for
  // the test's faked clock.
  bool realClock = false;
};

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& dir, const RunLimits& limits = {}) {
  const SignalSetting waitedFor(SIGCHLD);
  const TempDir streams;
  const std::string outFile = (streams / "out").string(), errFile = (streams / "err").string();
  // Everything the child needs is made before the fork: it only calls the
  // system from then on.
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    LetEverySignalThrough();
    setsid();
    if (limits.realClock) {
      for (const char* faked : {"LD_PRELOAD", "FAKETIME", "FAKETIME_SHARED"}) unsetenv(faked);
    }
    for (const std::string& setting : limits.environment) {
      putenv(const_cast<char*>(setting.c_str()));
    }
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (limits.seconds == 0) {
    waitpid(child, &status, 0);
  } else {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << program << " still ran after " << limits.seconds << " s and was stopped";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Helpers the program left behind in its session go with it.
    kill(-child, SIGKILL);
  }
  ProgramRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(outFile);
  run.err = ReadBytes(errFile);
  return run;
}
