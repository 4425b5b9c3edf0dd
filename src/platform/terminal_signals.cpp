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

// The terminal's own step when a second signal ends the program at once.
void GiveTheTerminalBack() {
  if (!hardEnd.armed.load(std::memory_order_acquire)) return;
  std::size_t done = 0;
  while (done < hardEnd.length) {
    const ssize_t wrote = ::write(hardEnd.fd, hardEnd.bytes.data() + done, hardEnd.length - done);
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  if (hardEnd.haveModes) ::tcsetattr(hardEnd.fd, TCSADRAIN, &hardEnd.modes);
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
  AddHardEndStep(GiveTheTerminalBack);
}

void DisarmHardEnd() { hardEnd.armed = false; }

void ThrowIfSignalled() {
  if (int number = NotedSignal(); number != 0) throw TerminalSignal(number);
}

bool SleepUntilInput(int fd, bool (*alreadyWoken)(int), int wokenArgument) {
  sigset_t held, before;
  sigemptyset(&held);
  for (const int number : kHandledSignals) sigaddset(&held, number);
  sigaddset(&held, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &held, &before);
  bool input = false;
  if (NotedSignal() == 0 && !alreadyWoken(wokenArgument)) {
    struct pollfd look {
      fd, POLLIN, 0
    };
    // The signals held off are let in only for the sleep itself.
    input = ::ppoll(&look, 1, nullptr, &before) > 0;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return input;
}

TerminalSignal::TerminalSignal(int number)
    : std::runtime_error("ended by signal " + std::to_string(number)), signal(number) {}
