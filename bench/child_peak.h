// The peak memory of a fresh process: this program started again with
// --child and the arguments, so that no measurement inherits the pages of
// another, and its peak resident set as the kernel reports it when it ends.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// The child's peak resident set in kilobytes, or -1 when it failed.
inline long PeakOfChild(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {program, "--child"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

inline std::string Megabytes(long kilobytes) {
  if (kilobytes < 0) return "failed";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  return text;
}
