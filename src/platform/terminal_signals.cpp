#include "platform/terminal_signals.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/terminal.h"
#include "platform/terminal_state.h"

namespace {

// A signal handler may do nothing but note the signal; the next Take, Wait or
// Refresh throws, and the program unwinds through Stop.
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// What a signal handler needs to give the terminal back by itself, made ready
// while the terminal is taken over: the modes from before, and the bytes that
// leave the alternate screen with the cursor shown and nothing left set.
struct HardEnd {
  std::atomic<bool> armed{false};
  int fd = -1;
  bool haveModes = false;
  struct termios modes {};
  std::array<char, 512> bytes{};
  std::size_t length = 0;
};
HardEnd hardEnd;
std::atomic<void (*)()> hardEndStep{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free);

// A second signal before the first was noticed: the program is held up (a
// call that does not return, a sync of a long list) and will not unwind in
// time. End at once, giving back what the orderly way would have, with only
// calls that are safe here.
[[noreturn]] void EndAtOnce(int number) {
  if (void (*step)() = hardEndStep.load()) step();
  if (hardEnd.armed.load(std::memory_order_acquire)) {
    std::size_t done = 0;
    while (done < hardEnd.length) {
      const ssize_t wrote = ::write(hardEnd.fd, hardEnd.bytes.data() + done, hardEnd.length - done);
      if (wrote <= 0) break;
      done += static_cast<std::size_t>(wrote);
    }
    if (hardEnd.haveModes) ::tcsetattr(hardEnd.fd, TCSADRAIN, &hardEnd.modes);
  }
  ::_exit(128 + number);
}

extern "C" void NoteSignal(int number) {
  if (pendingSignal.exchange(number) != 0) EndAtOnce(number);
}

}  // namespace

void PrepareHardEnd(int fd, bool haveModes, const struct termios& modes) {
  hardEnd.armed = false;
  hardEnd.fd = fd;
  hardEnd.haveModes = haveModes;
  hardEnd.modes = modes;
  hardEnd.length = 0;
  for (const char* name : {"op", "sgr0", "cnorm", "Se", "rmkx", "rmcup"}) {
    const char* sequence = Capability(name);
    if (sequence == nullptr) continue;
    const std::size_t size = std::strlen(sequence);
    if (size > hardEnd.bytes.size() - hardEnd.length) continue;
    std::memcpy(hardEnd.bytes.data() + hardEnd.length, sequence, size);
    hardEnd.length += size;
  }
  hardEnd.armed.store(true, std::memory_order_release);
}

void DisarmHardEnd() { hardEnd.armed = false; }

void InstallSignalHandlers(SavedHandlers& saved) {
  pendingSignal = 0;
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll returns at once
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &action, &saved[i]);
  }
}

void RestoreSignalHandlers(const SavedHandlers& saved) {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &saved[i], nullptr);
  }
  pendingSignal = 0;
}

void ThrowIfSignalled() {
  if (int number = pendingSignal.load(); number != 0) throw TerminalSignal(number);
}

bool SleepUntilInput(int fd, bool (*alreadyWoken)(int), int wokenArgument) {
  sigset_t held, before;
  sigemptyset(&held);
  for (const int number : kHandledSignals) sigaddset(&held, number);
  sigaddset(&held, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &held, &before);
  bool input = false;
  if (pendingSignal.load() == 0 && !alreadyWoken(wokenArgument)) {
    struct pollfd look {
      fd, POLLIN, 0
    };
    // The signals held off are let in only for the sleep itself.
    input = ::ppoll(&look, 1, nullptr, &before) > 0;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return input;
}

void SetHardEndStep(void (*step)()) { hardEndStep = step; }

TerminalSignal::TerminalSignal(int number)
    : std::runtime_error("ended by signal " + std::to_string(number)), signal(number) {}
