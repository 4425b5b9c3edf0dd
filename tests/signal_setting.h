// One signal as a test assumes it, whatever the process that started the
// tests left behind (a shell runs a job in the background with SIGINT and
// SIGQUIT ignored, and a parent may start it with signals blocked): while the
// object lives the signal has the handler given and is not blocked; both are
// given back afterwards.
#pragma once

#include <signal.h>

// For a child about to start a program: no signal blocked, as a shell starts
// one, whatever the test's own mask is. Safe between fork and exec.
inline void LetEverySignalThrough() {
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

class SignalSetting {
 public:
  explicit SignalSetting(int number, void (*handler)(int) = SIG_DFL) : number_(number) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(number_, &action, &savedAction_);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, number_);
    ::pthread_sigmask(SIG_UNBLOCK, &one, &savedMask_);
  }
  ~SignalSetting() {
    ::pthread_sigmask(SIG_SETMASK, &savedMask_, nullptr);
    ::sigaction(number_, &savedAction_, nullptr);
  }
  SignalSetting(const SignalSetting&) = delete;
  SignalSetting& operator=(const SignalSetting&) = delete;

 private:
  int number_;
  struct sigaction savedAction_ {};
  sigset_t savedMask_{};
};
