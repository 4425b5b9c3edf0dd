#include "platform/key_decoder.h"

#include <curses.h>

#include <string_view>
#include <utility>

#include "platform/keyboard.h"

namespace {

constexpr int kEscape = 27;

// The keypad keys a terminal description names beyond curses' own list, as
// the PC keys they stand for. The terminal sends them with NumLock off (with it
// on a keypad digit arrives as the digit): the arrows, Ins and Del of the
// PC's keypad then, its signs all the time. Keypad 5 without NumLock (kp5, or
// curses' KEY_BEG and KEY_B2) is a key the PC gives nothing for.
constexpr std::pair<std::string_view, std::string_view> kNamedKeypadSigns[] = {
    {"kpADD", "+"}, {"kpSUB", "-"}, {"kpMUL", "*"}, {"kpDIV", "/"}, {"kpCMA", ","},
};
// By the PC's scan codes: Del, Ins, Up, Left, Right, Down.
constexpr std::pair<std::string_view, int> kNamedKeypadMoves[] = {
    {"kpDOT", 83}, {"kpZRO", 82}, {"ka2", 72}, {"kb1", 75}, {"kb3", 77}, {"kc2", 80},
};

std::string FunctionKey(int code, std::string_view name) {
  for (const auto& [keypadName, key] : kNamedKeypadSigns) {
    if (name == keypadName) return std::string(key);
  }
  for (const auto& [keypadName, scanCode] : kNamedKeypadMoves) {
    if (name == keypadName) return keys::Extended(scanCode);
  }
  if (code >= KEY_F(1) && code <= KEY_F(10)) return keys::F(code - KEY_F(0));
  switch (code) {
    case KEY_UP:
      return keys::kUp;
    case KEY_DOWN:
      return keys::kDown;
    case KEY_LEFT:
      return keys::kLeft;
    case KEY_RIGHT:
      return keys::kRight;
    // Keypad corners, and the Find/Select keys some terminals send for Home/End.
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return keys::kHome;
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return keys::kEnd;
    case KEY_PPAGE:
    case KEY_A3:
      return keys::kPgUp;
    case KEY_NPAGE:
    case KEY_C3:
      return keys::kPgDn;
    case KEY_IC:
      return keys::kIns;
    case KEY_DC:
      return keys::kDel;
    case KEY_ENTER:
      return keys::kEnter;
    case KEY_BACKSPACE:
      return keys::kBackspace;
    default:
      return keys::kUnknown;
  }
}

std::string Character(int code) {
  switch (code) {
    case '\r':
    case '\n':
      return keys::kEnter;
    case 8:
    case 127:
      return keys::kBackspace;
    case '\t':
      return keys::kTab;
    case kEscape:
      return keys::kEsc;
    default:
      break;
  }
  if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
  return keys::kUnknown;
}

// Sequences after Esc that curses leaves undecoded when the terminal
// description lacks them.
constexpr std::pair<std::string_view, int> kSequences[] = {
    {"[A", 72},   {"[B", 80},   {"[C", 77},   {"[D", 75},   {"[H", 71},   {"[F", 79},
    {"OA", 72},   {"OB", 80},   {"OC", 77},   {"OD", 75},   {"OH", 71},   {"OF", 79},
    {"[1~", 71},  {"[7~", 71},  {"[4~", 79},  {"[8~", 79},  {"[2~", 82},  {"[3~", 83},
    {"[5~", 73},  {"[6~", 81},  {"OP", 59},   {"OQ", 60},   {"OR", 61},   {"OS", 62},
    {"[11~", 59}, {"[12~", 60}, {"[13~", 61}, {"[14~", 62}, {"[15~", 63}, {"[17~", 64},
    {"[18~", 65}, {"[19~", 66}, {"[20~", 67}, {"[21~", 68},
};

// The numeric keypad in application mode, which the keypad transmit string of
// most terminal descriptions turns on without listing what its keys send. A
// terminal sends these for the keypad with NumLock off, so they mean what the
// PC's keypad means then: its digits move the cursor, its point deletes and
// its signs stay signs. The 5 in the middle is a key the PC gives nothing for.
std::string KeypadKey(char final) {
  switch (final) {
    case 'p':
      return keys::kIns;
    case 'q':
      return keys::kEnd;
    case 'r':
      return keys::kDown;
    case 's':
      return keys::kPgDn;
    case 't':
      return keys::kLeft;
    case 'v':
      return keys::kRight;
    case 'w':
      return keys::kHome;
    case 'x':
      return keys::kUp;
    case 'y':
      return keys::kPgUp;
    case 'n':
      return keys::kDel;
    case 'M':
      return keys::kEnter;
    case 'j':
      return "*";
    case 'k':
      return "+";
    case 'l':
      return ",";
    case 'm':
      return "-";
    case 'o':
      return "/";
    case 'X':
      return "=";
    default:
      return keys::kUnknown;
  }
}

bool IsChar(const CursesInput& input, int lowest, int highest) {
  return !input.functionKey && input.code >= lowest && input.code <= highest;
}

// What follows an Esc that arrived with more input.
std::string EscapeSequence(std::deque<CursesInput>& arrived) {
  CursesInput introducer = arrived.front();
  arrived.pop_front();
  if (!IsChar(introducer, '[', '[') && !IsChar(introducer, 'O', 'O')) return keys::kUnknown;

  std::string sequence(1, static_cast<char>(introducer.code));
  if (introducer.code == '[') {
    // Parameters and intermediates, then one final byte.
    while (!arrived.empty() && IsChar(arrived.front(), 0x20, 0x3F)) {
      sequence += static_cast<char>(arrived.front().code);
      arrived.pop_front();
    }
  }
  if (arrived.empty() || !IsChar(arrived.front(), 0x40, 0x7E)) return keys::kUnknown;
  sequence += static_cast<char>(arrived.front().code);
  arrived.pop_front();

  for (const auto& [text, scanCode] : kSequences) {
    if (text == sequence) return keys::Extended(scanCode);
  }
  if (introducer.code == 'O') return KeypadKey(sequence.back());
  return keys::kUnknown;
}

}  // namespace

std::string DecodeKey(std::deque<CursesInput>& arrived) {
  CursesInput first = arrived.front();
  arrived.pop_front();
  if (first.functionKey) return FunctionKey(first.code, first.name);
  if (first.code == kEscape && !arrived.empty()) return EscapeSequence(arrived);
  return Character(first.code);
}
