// A print service of the test's own: a cupsd with its configuration, spool,
// ServerBin and Unix socket under one temporary directory, and a raw queue
// whose backend copies every job into a capture directory, byte for byte.
// The client side is pointed at it through CUPS_SERVER; everything is put
// back and the scheduler stopped by its PID at the end. Every wait is bounded.
#pragma once

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "signal_setting.h"

extern char** environ;

// Sets an environment variable (or removes it, for nullopt) and puts the old
// value back at the end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Polls until the condition holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Runs a program (no shell) with its output thrown away; its exit status, or -1.
inline int RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program and gives what it printed on standard output.
inline std::string ProgramOutput(const std::string& commandLine) {
  std::string output;
  if (FILE* pipe = ::popen(commandLine.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

class PrivateCupsd {
 public:
  static constexpr const char* kQueue = "q";

  PrivateCupsd() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelpo-cupsd-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) root_ = made;
  }
  ~PrivateCupsd() {
    Stop();
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  static bool Installed() {
    return ::access("/usr/sbin/cupsd", X_OK) == 0 && ::access("/usr/sbin/lpadmin", X_OK) == 0 &&
           ::access("/usr/bin/lpstat", X_OK) == 0;
  }

  const std::filesystem::path& Root() const { return root_; }
  std::string Socket() const { return (root_ / "cups.sock").string(); }
  std::filesystem::path CaptureDir() const { return root_ / "cap"; }
  // Why Start failed, for the test's message.
  const std::string& Problem() const { return problem_; }

  // Writes the configuration and starts the scheduler; true once it answers.
  bool Start() {
    if (root_.empty()) return Fail("no temporary directory");
    if (!WriteConfiguration()) return Fail("cannot write the configuration");
    const std::string cupsd = "/usr/sbin/cupsd";
    const std::string conf = (root_ / "etc/cupsd.conf").string();
    const std::string files = (root_ / "etc/cups-files.conf").string();
    std::vector<std::string> arguments = {cupsd, "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (root_ / "log/cupsd.out").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
      pid_ = 0;
      return Fail("cannot start cupsd");
    }
    const std::string ask = "/usr/bin/lpstat -h " + Socket() + " -r 2>/dev/null";
    if (!WaitUntil([&] { return ProgramOutput(ask) == "scheduler is running\n"; }, 10)) {
      return Fail("cupsd did not answer: " + ReadFile(root_ / "log/cupsd.out") +
                  ReadFile(root_ / "log/error_log"));
    }
    return true;
  }

  // A raw queue with the capture backend; a failing job is aborted, not held.
  bool AddQueue(const std::string& name) {
    if (RunProgram({"/usr/sbin/lpadmin", "-h", Socket(), "-p", name, "-E", "-v",
                    "capture:" + CaptureDir().string(), "-o", "printer-error-policy=abort-job"}) !=
        0) {
      return Fail("lpadmin could not add the queue " + name);
    }
    return true;
  }

  // The queue "q", made the default destination.
  bool AddDefaultQueue() {
    if (!AddQueue(kQueue)) return false;
    if (RunProgram({"/usr/sbin/lpadmin", "-h", Socket(), "-d", kQueue}) != 0)
      return Fail("lpadmin -d failed");
    return true;
  }

  // cupsdisable, cupsreject and the like on a queue.
  bool Admin(const std::string& program, const std::string& queue = kQueue) {
    return RunProgram({"/usr/sbin/" + program, "-h", Socket(), queue}) == 0;
  }

  // The captured jobs, each whole (the backend renames a job into place when done).
  std::vector<std::string> CapturedJobs() const {
    std::vector<std::string> jobs;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(CaptureDir(), ignored)) {
      if (entry.path().filename().string().rfind("job-", 0) == 0)
        jobs.push_back(ReadFile(entry.path()));
    }
    return jobs;
  }

  // Waits until every job on the queue has ended and one job has been captured.
  bool WaitForCapturedJob(double seconds) const {
    return WaitUntil([&] { return AllJobsEnded() && !CapturedJobs().empty(); }, seconds);
  }

  // The scheduler stopped as a hung one is (SIGSTOP), and let go on again.
  bool Pause() const { return pid_ > 0 && ::kill(pid_, SIGSTOP) == 0; }
  bool Resume() const { return pid_ > 0 && ::kill(pid_, SIGCONT) == 0; }

  // The state of every job the queue has had (9 = completed, 7 = cancelled);
  // nullopt when the scheduler did not answer.
  std::optional<std::vector<int>> JobStates() const {
    http_t* http = httpConnect2(Socket().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                1000, nullptr);
    if (http == nullptr) return std::nullopt;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
    std::vector<int> states;
    for (int i = 0; i < count; ++i) states.push_back(jobs[i].state);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    if (count < 0) return std::nullopt;
    return states;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::kill(pid_, SIGCONT);  // a paused scheduler takes the signal only once it runs
    int status = 0;
    if (!WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 5)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = 0;
  }

  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  bool Fail(std::string why) {
    problem_ = std::move(why);
    return false;
  }

  bool AllJobsEnded() const {
    const auto states = JobStates();
    if (!states || states->empty()) return false;
    for (int state : *states) {
      if (state < IPP_JSTATE_STOPPED) return false;
    }
    return true;
  }

  // A scheduler that is not root lets only its own group add and change
  // queues; root's scheduler keeps its usual administrators.
  static std::string SystemGroup() {
    if (::geteuid() == 0) return "";
    const group* own = ::getgrgid(::getegid());
    return own == nullptr ? "" : std::string("SystemGroup ") + own->gr_name + "\n";
  }

  bool WriteConfiguration() {
    std::error_code error;
    for (const char* dir :
         {"etc", "serverbin/backend", "spool/tmp", "cache", "state", "log", "cap"}) {
      std::filesystem::create_directories(root_ / dir, error);
      if (error) return false;
    }
    const std::string L = root_.string();
    std::ofstream(root_ / "etc/cups-files.conf") << "ServerRoot " << L << "/etc\n"
                                                 << "ServerBin " << L << "/serverbin\n"
                                                 << "RequestRoot " << L << "/spool\n"
                                                 << "TempDir " << L << "/spool/tmp\n"
                                                 << "CacheDir " << L << "/cache\n"
                                                 << "StateDir " << L << "/state\n"
                                                 << "AccessLog " << L << "/log/access_log\n"
                                                 << "ErrorLog " << L << "/log/error_log\n"
                                                 << "PageLog " << L << "/log/page_log\n"
                                                 << "Printcap " << L << "/state/printcap\n"
                                                 << SystemGroup();
    // Without a Location block lpadmin over the socket is refused.
    std::ofstream(root_ / "etc/cupsd.conf") << "Listen " << L << "/cups.sock\n"
                                            << "Browsing No\n"
                                            << "WebInterface No\n"
                                            << "LogLevel warn\n"
                                            << "<Location />\n</Location>\n";
    for (const char* part : {"cgi-bin", "daemon", "driver", "filter", "monitor", "notifier"}) {
      const std::filesystem::path system = std::filesystem::path("/usr/lib/cups") / part;
      if (std::filesystem::exists(system))
        std::filesystem::create_directory_symlink(system, root_ / "serverbin" / part, error);
    }
    // The capture backend: without arguments it names its device; for a job
    // it copies the job (file argument 6, else standard input) to a file named
    // after the job, under a temporary name first.
    const std::filesystem::path backend = root_ / "serverbin/backend/capture";
    std::ofstream(backend)
        << "#!/bin/sh\n"
           "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Job capture\"'; exit 0; fi\n"
           "dir=\"${DEVICE_URI#capture:}\"\n"
           "if [ $# -ge 6 ]; then cat \"$6\" > \"$dir/.job-$1\" || exit 1\n"
           "else cat > \"$dir/.job-$1\" || exit 1; fi\n"
           "mv \"$dir/.job-$1\" \"$dir/job-$1\"\n";
    // A backend readable only by its owner runs as root, as the scheduler expects.
    ::chmod(backend.c_str(), ::geteuid() == 0 ? 0700 : 0755);
    return true;
  }

  // The scheduler and lpadmin are waited for: a SIGCHLD left ignored would
  // make every wait fail.
  const SignalSetting children_{SIGCHLD};
  std::filesystem::path root_;
  pid_t pid_ = 0;
  std::string problem_;
};

// Points the library at the private scheduler for the lifetime of the object,
// with no user default that could name another queue.
class UsePrintService {
 public:
  explicit UsePrintService(const std::string& socket)
      : server_("CUPS_SERVER", socket),
        printer_("PRINTER", std::nullopt),
        lpdest_("LPDEST", std::nullopt),
        home_("HOME", std::filesystem::path(socket).parent_path().string()) {
    cupsSetServer(nullptr);  // the library keeps the server it read first; read it afresh
  }
  ~UsePrintService() { cupsSetServer(nullptr); }

 private:
  ScopedEnv server_, printer_, lpdest_, home_;
};
