// Keys as the terminal delivers them, turned into the PC's keys.
#pragma once

#include <deque>
#include <string>

// One unit read from curses: a character, or a curses function-key code.
struct CursesInput {
  bool functionKey = false;
  int code = 0;
  // A key curses numbers beyond its own list has only its name in the
  // terminal description (kpADD, kpSUB, ...); the number differs per terminal.
  std::string name{};
};

// Takes the next key from the inputs that arrived together and removes what it
// used. An Esc followed at once by more input is an Alt key or an escape
// sequence curses did not know: the whole of it is one key, a known cursor or
// function key or else keys::kUnknown. The deque must not be empty.
std::string DecodeKey(std::deque<CursesInput>& arrived);
