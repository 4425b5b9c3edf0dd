// The parts of the real terminal that decide what a cell looks like and what
// a key means, tested without a terminal.
#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/cell_look.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace {

TEST(Cp437, GlyphsOfTheCharactersScreensUse) {
  const std::vector<std::pair<int, char32_t>> cases = {
      {0, U' '},   {1, U'☺'},   {8, U'◘'},   {16, U'►'},       {24, U'↑'},  {25, U'↓'},
      {26, U'→'},  {27, U'←'},  {32, U' '},  {65, U'A'},       {126, U'~'}, {127, U'⌂'},
      {128, U'Ç'}, {176, U'░'}, {179, U'│'}, {186, U'║'},      {191, U'┐'}, {196, U'─'},
      {201, U'╔'}, {205, U'═'}, {217, U'┘'}, {218, U'┌'},      {219, U'█'}, {224, U'α'},
      {248, U'°'}, {250, U'·'}, {254, U'■'}, {255, U'\u00A0'},
  };
  for (const auto& [code, glyph] : cases) {
    EXPECT_EQ(Cp437Unicode(static_cast<uint8_t>(code)), glyph) << "code " << code;
  }
}

TEST(Cp437, EveryCodeHasItsOwnGlyphAndAnAsciiLookAlike) {
  std::set<char32_t> glyphs;
  for (int code = 1; code < 256; ++code) {
    if (code != 32) glyphs.insert(Cp437Unicode(static_cast<uint8_t>(code)));
    const char lookAlike = Cp437LookAlike(static_cast<uint8_t>(code));
    EXPECT_TRUE(lookAlike >= 32 && lookAlike < 127) << "code " << code;
  }
  EXPECT_EQ(glyphs.size(), 254u);  // no glyph twice, none left out
  EXPECT_EQ(Cp437LookAlike(0), ' ');
  EXPECT_EQ(Cp437LookAlike('k'), 'k');
}

TEST(Cp437, FramesFallBackToTheLineDrawingSet) {
  const std::vector<std::pair<int, char>> cases = {
      {218, 'l'}, {201, 'l'}, {191, 'k'}, {187, 'k'}, {192, 'm'}, {200, 'm'},
      {217, 'j'}, {188, 'j'}, {196, 'q'}, {205, 'q'}, {179, 'x'}, {186, 'x'},
      {197, 'n'}, {219, '0'}, {248, 'f'}, {65, 0},
  };
  for (const auto& [code, key] : cases) {
    EXPECT_EQ(Cp437LineDrawing(static_cast<uint8_t>(code)), key) << "code " << code;
  }
  // Without the set, frames still read as frames.
  EXPECT_EQ(Cp437LookAlike(201), '+');
  EXPECT_EQ(Cp437LookAlike(205), '=');
  EXPECT_EQ(Cp437LookAlike(179), '|');
}

struct LookCase {
  int fg;
  int bg;
  ColorDepth depth;
  CellLook look;
};

TEST(CellLook, AttributesBecomeTerminalColours) {
  using enum ColorDepth;
  const std::vector<LookCase> cases = {
      // Red and blue swap; brown is the terminal's yellow; black stays an explicit 0.
      {15, 1, kSixteen, {.foreground = 15, .background = 4}},
      {14, 4, kSixteen, {.foreground = 11, .background = 1}},
      {6, 0, kSixteen, {.foreground = 3, .background = 0}},
      {0, 7, kSixteen, {.foreground = 0, .background = 7}},
      {28, 0, kSixteen, {.foreground = 9, .background = 0, .blink = true}},
      // Eight colours: intensity through bold.
      {15, 1, kEight, {.foreground = 7, .background = 4, .bold = true}},
      {8, 1, kEight, {.foreground = 0, .background = 4, .bold = true}},
      {8, 0, kEight, {.foreground = 7, .background = 0, .dim = true}},
      {3, 6, kEight, {.foreground = 6, .background = 3}},
      // A bright colour on its own dark one (the logo's yellow on brown) takes
      // the nearest other colour rather than vanish where bold is not brighter.
      {14, 6, kEight, {.foreground = 7, .background = 3, .bold = true}},
      {9, 1, kEight, {.foreground = 0, .background = 4, .bold = true}},
      {10, 2, kEight, {.foreground = 6, .background = 2, .bold = true}},
      {15, 7, kEight, {.foreground = 3, .background = 7, .bold = true}},
      {12, 4, kEight, {.foreground = 5, .background = 1, .bold = true}},
      // No colours: light grey backgrounds in reverse video.
      {0, 7, kMonochrome, {.reverse = true}},
      {15, 7, kMonochrome, {.bold = true, .reverse = true}},
      {15, 0, kMonochrome, {.bold = true}},
      {8, 0, kMonochrome, {}},
      {23, 1, kMonochrome, {.blink = true}},
      // 256 colours: brown is brown, black the palette's own black, and
      // intensity a colour of its own; blinking and blanks as before.
      {14, 6, kPalette256, {.foreground = 227, .background = 130}},
      {15, 1, kPalette256, {.foreground = 231, .background = 19}},
      {28, 0, kPalette256, {.foreground = 203, .background = 16, .blink = true}},
      {0, 0, kPalette256, {.foreground = 248, .background = 16, .blank = true}},
      {1, 1, kPalette256, {.foreground = 16, .background = 19, .blank = true}},
      // Direct colour: the PC's own values; black is the terminal's colour 0.
      {14, 6, kDirect, {.foreground = 0xFFFF55, .background = 0xAA5500}},
      {8, 0, kDirect, {.foreground = 0x555555, .background = 0}},
      {4, 4, kDirect, {.foreground = 0, .background = 0xAA0000, .blank = true}},
      // Foreground on its own background: nothing of the glyph shows.
      {0, 0, kSixteen, {.foreground = 7, .background = 0, .blank = true}},
      {4, 4, kEight, {.foreground = 0, .background = 1, .blank = true}},
      {7, 7, kMonochrome, {.reverse = true, .blank = true}},
  };
  for (const auto& c : cases) {
    const CellLook look = LookOf(MakeAttribute(c.fg, c.bg), c.depth);
    EXPECT_EQ(look, c.look) << "fg " << c.fg << " bg " << c.bg << " depth "
                            << static_cast<int>(c.depth);
  }
}

TEST(CellLook, EveryGlyphThePcShowsShowsOnEightColours) {
  // Every attribute there is, so every cell of every screen: where the PC
  // draws the glyph in a colour of its own, eight colours do too, whether or
  // not the terminal brightens bold.
  for (int attribute = 0; attribute < 256; ++attribute) {
    const int fg = attribute & 15;
    const int bg = (attribute >> 4) & 7;
    if (fg == bg) continue;
    const CellLook look = LookOf(static_cast<uint8_t>(attribute), ColorDepth::kEight);
    EXPECT_FALSE(look.blank) << "attribute " << attribute;
    EXPECT_NE(look.foreground, look.background) << "fg " << fg << " bg " << bg;
  }
}

TEST(CellLook, PcColoursShowAsTheNearestEntriesOfThe256ColourPalette) {
  // #000000 #0000AA #00AA00 #00AAAA #AA0000 #AA00AA #AA5500 #AAAAAA, then the
  // bright ones, against the cube (0, 95, 135, 175, 215, 255) and the greys.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(LookOf(MakeAttribute(pc, pc == 0 ? 1 : 0), ColorDepth::kPalette256).foreground,
              expected[pc])
        << "PC colour " << pc;
    if (pc < 8) {
      EXPECT_EQ(LookOf(MakeAttribute(15, pc), ColorDepth::kPalette256).background, expected[pc])
          << "PC colour " << pc;
    }
  }
}

TEST(CellLook, EveryAttributeFitsTheColourPairsOfItsTerminal) {
  // xterm has 64 pairs and pair 0 is the terminal's own; 16-colour
  // descriptions have at least 256.
  for (auto [depth, limit] :
       {std::pair{ColorDepth::kEight, 63u}, std::pair{ColorDepth::kSixteen, 255u},
        std::pair{ColorDepth::kPalette256, 255u}, std::pair{ColorDepth::kDirect, 255u}}) {
    std::set<std::pair<int, int>> pairs;
    for (int attribute = 0; attribute < 256; ++attribute) {
      const CellLook look = LookOf(static_cast<uint8_t>(attribute), depth);
      pairs.insert({look.foreground, look.background});
    }
    EXPECT_LE(pairs.size(), limit);
  }
}

struct KeyCase {
  std::vector<CursesInput> arrived;  // what came in one read
  std::vector<std::string> keys;     // what the program sees
};

// Every key in what came in one read.
std::vector<std::string> DecodeAll(const std::vector<CursesInput>& inputs) {
  std::deque<CursesInput> arrived(inputs.begin(), inputs.end());
  std::vector<std::string> keys;
  while (!arrived.empty()) keys.push_back(DecodeKey(arrived));
  return keys;
}

CursesInput Char(int code) { return {false, code}; }
CursesInput Fn(int code) { return {true, code}; }

std::vector<CursesInput> Chars(std::string_view text) {
  std::vector<CursesInput> inputs;
  for (char ch : text) inputs.push_back(Char(static_cast<unsigned char>(ch)));
  return inputs;
}

TEST(KeyDecoder, CursesKeysBecomePcKeys) {
  using namespace keys;
  const std::vector<KeyCase> cases = {
      {{Char('a')}, {"a"}},
      {Chars("7 ~"), {"7", " ", "~"}},
      {{Char('\r')}, {kEnter}},
      {{Char('\n')}, {kEnter}},
      {{Fn(KEY_ENTER)}, {kEnter}},
      {{Char(127)}, {kBackspace}},
      {{Char(8)}, {kBackspace}},
      {{Fn(KEY_BACKSPACE)}, {kBackspace}},
      {{Char('\t')}, {kTab}},
      {{Char(27)}, {kEsc}},
      {{Fn(KEY_UP), Fn(KEY_DOWN), Fn(KEY_LEFT), Fn(KEY_RIGHT)}, {kUp, kDown, kLeft, kRight}},
      {{Fn(KEY_HOME), Fn(KEY_END), Fn(KEY_PPAGE), Fn(KEY_NPAGE)}, {kHome, kEnd, kPgUp, kPgDn}},
      {{Fn(KEY_IC), Fn(KEY_DC), Fn(KEY_FIND), Fn(KEY_SELECT)}, {kIns, kDel, kHome, kEnd}},
      {{Fn(KEY_F(1)), Fn(KEY_F(10))}, {Extended(59), Extended(68)}},
      {{Fn(KEY_F(11)), Fn(KEY_BTAB), Fn(KEY_SLEFT)}, {kUnknown, kUnknown, kUnknown}},
      {{Char(1), Char(0xE9), Char(0x263A)}, {kUnknown, kUnknown, kUnknown}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAll(c.arrived), c.keys) << "first input " << c.arrived.front().code;
  }
}

CursesInput Named(int code, std::string name) { return {true, code, std::move(name)}; }

TEST(KeyDecoder, KeypadKeysKnownByNameBecomeTheMainKeys) {
  using namespace keys;
  // Curses numbers these per terminal description: only the name counts.
  const std::vector<KeyCase> cases = {
      {{Named(579, "kpADD"), Named(584, "kpSUB")}, {"+", "-"}},
      {{Named(584, "kpADD"), Named(579, "kpSUB")}, {"+", "-"}},
      {{Named(583, "kpMUL"), Named(581, "kpDIV")}, {"*", "/"}},
      {{Named(580, "kpCMA")}, {","}},
      // The keypad's middle row and column without NumLock, and its 0 and point.
      {{Named(590, "ka2"), Named(591, "kc2"), Named(592, "kb1"), Named(593, "kb3")},
       {kUp, kDown, kLeft, kRight}},
      {{Named(585, "kpZRO"), Named(582, "kpDOT")}, {kIns, kDel}},
      // Other keys beyond curses' list stay unknown, as does keypad 5
      // without NumLock; a name never stands for more than one key.
      {{Named(571, "kUP5"), Fn(KEY_BEG), Fn(KEY_B2), Named(594, "kp5"), Named(600, "kpADDx")},
       {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown}},
      {{Named(579, "kpADD"), Char('+'), Fn(KEY_UP)}, {"+", "+", kUp}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAll(c.arrived), c.keys) << "first input " << c.arrived.front().name;
  }
}

TEST(KeyDecoder, EscWithWhatCameWithItIsOneKey) {
  using namespace keys;
  const std::vector<KeyCase> cases = {
      // Alt+x, Alt+F1 and Alt+Esc: one key the screens beep at, nothing typed.
      {{Char(27), Char('x')}, {kUnknown}},
      {{Char(27), Fn(KEY_F(1))}, {kUnknown}},
      {{Char(27), Char(27)}, {kUnknown}},
      // Sequences the terminal description did not know.
      {Chars("\x1b[1~"), {kHome}},
      {Chars("\x1b[4~\x1b[3~"), {kEnd, kDel}},
      {Chars("\x1bOP\x1b[21~"), {Extended(59), Extended(68)}},
      {Chars("\x1b[D"), {kLeft}},
      {Chars("\x1b[1;5A"), {kUnknown}},
      {Chars("\x1b[200~x"), {kUnknown, "x"}},
      {Chars("\x1b["), {kUnknown}},
      // The keypad in application mode, as a terminal sends it with NumLock
      // off: 0 to 9 and the point are the PC keypad's keys without NumLock,
      // its 5 is nothing; the signs stay signs.
      {Chars("\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt"), {kIns, kEnd, kDown, kPgDn, kLeft}},
      {Chars("\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"), {kUnknown, kRight, kHome, kUp, kPgUp}},
      {Chars("\x1bOn\x1bOM"), {kDel, kEnter}},
      {Chars("\x1bOk\x1bOm\x1bOj\x1bOo\x1bOl"), {"+", "-", "*", "/", ","}},
      {Chars("\x1bOz\x1b[q\x1bOE"), {kUnknown, kUnknown, kUnknown}},
      // An Esc that came last is an Esc.
      {Chars("a\x1b"), {"a", kEsc}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAll(c.arrived), c.keys) << "inputs " << c.arrived.size();
  }
}

}  // namespace
