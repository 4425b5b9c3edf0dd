#include "commands/interrupt_watch.h"

#include <atomic>
#include <csignal>

namespace {
// A signal handler can only note the signal; the run reads it.
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction savedInterrupt {};
struct sigaction savedTerminate {};

void NoteSignal(int number) { caughtSignal.store(number, std::memory_order_relaxed); }
}  // namespace

InterruptWatch::InterruptWatch() {
  caughtSignal.store(0);
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &savedInterrupt);
  sigaction(SIGTERM, &action, &savedTerminate);
}

InterruptWatch::~InterruptWatch() {
  sigaction(SIGINT, &savedInterrupt, nullptr);
  sigaction(SIGTERM, &savedTerminate, nullptr);
}

bool InterruptWatch::Interrupted() const {
  return caughtSignal.load(std::memory_order_relaxed) != 0;
}

int InterruptWatch::Signal() const { return caughtSignal.load(std::memory_order_relaxed); }
