// The three review pages that say what the program does. Esc on any of them,
// like Enter on the title screen, leads straight to the main menu.
#include <array>
#include <string>
#include <string_view>

#include "main/screens.h"
#include "main/timed_waits.h"
#include "screen/colors.h"
#include "screen/direct_video.h"
#include "screen/logos.h"
#include "screen/prompts.h"
#include "screen/text_lines.h"
#include "text/text_forms.h"

namespace {

constexpr std::size_t kPage1Width = 76;  // the blue panel, columns 2 to 77
constexpr std::size_t kPage1SkipWidth = 72;
constexpr std::size_t kPage2Width = 70;
constexpr std::size_t kPage3Width = 73;
constexpr double kPagePause = 2.0;

// Rows 6 to 14 from column 2, within the blue panel.
constexpr std::array<std::string_view, 9> kPage1Text{
    "  ZELPO assumes that you have already chosen a group of numbers for the next",
    "  drawing. Your group must hold more numbers than the lottery draws (5, 6 or",
    "  7) and fewer than the lottery's whole field of numbers.",
    "  ZELPO does not study earlier winning numbers for patterns and trends. That",
    "  study is yours to make before you use this program. If you would like help",
    "  with it, ask Kyx Software for our separate analysis program, which charts",
    "  the winning numbers of past drawings and shows you the patterns and trends",
    "  in them.",
    "",
};

// Rows 15 to 18 from column 6, shown after the pause.
constexpr std::array<std::string_view, 4> kPage1Skip{
    "You can avoid this page in the future: type a carriage return (press",
    "the <ENTER> key) while the numbers spin on the title screen at the",
    "start of the program.",
    "",
};

// Rows 3 to 22 from column 6. The logos stand over rows 1 to 4, so the
// heading on row 4 keeps left of the title logo.
constexpr std::array<std::string_view, 20> kPage2Text{
    "",
    "  CHOOSING THE SETS TO PLAY",
    "",
    "  Once you have chosen the subset of numbers you want to play, you",
    "  must decide whether to play every combination of 5, 6 or 7 numbers",
    "  in it, or fewer.",
    "",
    "  Every combination adds up quickly. A subset of 20 numbers holds",
    "  38,760 different combinations of six numbers: at $1.00 a play, all",
    "  of them would cost you $38,760.00.",
    "",
    "  With a large subset few players can afford every combination, yet",
    "  you still want a chance of winning something if your chosen numbers",
    "  come up in the drawing.",
    "",
    "  The answer is to let the computer derive all the combinations and",
    "  select from them the sets that give every number of your subset an",
    "  equal chance of occurring. You select the subset and tell ZELPO how",
    "  many sets you can afford; ZELPO creates the list of sets.",
    "",
};

// Rows 3 to 8, 9 to 12 and 13 to 21 from column 3, with a pause before each
// of the last two parts.
constexpr std::array<std::string_view, 6> kPage3Keys{
    "",
    "  If you feel that some numbers are more likely to be drawn than the",
    "  others, you may give up to 4 of them priority as KEY numbers. A KEY",
    "  number occurs in every set that ZELPO creates, so it is played on",
    "  every ticket you buy.",
    "",
};

constexpr std::array<std::string_view, 4> kPage3Patterns{
    "  ZELPO covers every pattern of reduced sets, whatever the number of",
    "  numbers in your chosen subset and whatever the number of sets you",
    "  decide to buy.",
    "",
};

constexpr std::array<std::string_view, 9> kPage3Blanks{
    "  Sets with fewer numbers than the lottery draws are made by choosing",
    "  blank KEY numbers. For sets of 4 in a 6-number lottery, pick two KEY",
    "  numbers and enter a blank for each of them: press <ENTER> alone when",
    "  ZELPO asks for the KEY number. Every set of the list then holds 4",
    "  numbers from your subset.",
    "",
    "  Before you make a list, set the number of numbers drawn in your lottery",
    "  with the <D>raw size function of the main menu.",
    "",
};

static_assert(AllFit(kPage1Text, kPage1Width) && AllFit(kPage1Skip, kPage1SkipWidth));
static_assert(AllFit(kPage2Text, kPage2Width));
static_assert(kPage2Text[1].size() < 35 - 6, "the title logo covers row 4 from column 35");
static_assert(AllFit(kPage3Keys, kPage3Width) && AllFit(kPage3Patterns, kPage3Width) &&
              AllFit(kPage3Blanks, kPage3Width));

void PrintEscMenu(Console& console) {
  console.Locate(25, 68);
  console.Print(" <Esc> Menu ");
}

// Keys typed while the page was drawn are dropped; then Enter goes on (true),
// Esc leaves (false) and any other key beeps and is dropped with any others.
bool WaitForEnter(Machine& machine) {
  for (;;) {
    machine.keyboard.Flush();
    const std::string key = machine.keyboard.WaitKey();
    if (key == keys::kEsc) return false;
    if (key == keys::kEnter) return true;
    machine.console.Beep();
  }
}

bool ShowPage1(ProgramState& state, Machine& machine) {
  const ColorScheme scheme(state.colorOn);
  Console& console = machine.console;
  state.screenName = "   Review  ";
  scheme.Use(console, style::kPlain);
  ShowScreenName(console, scheme, state.screenName);
  const uint8_t panel = scheme.Attr(style::kWhiteOnBlue);
  for (int row = 5; row <= 24; ++row)
    WriteString(machine.video, Blanks(kPage1Width), 0, row, 2, panel);
  scheme.Use(console, style::kNormal);
  PrintBlock(console, 6, 2, kPage1Width, kPage1Text);
  WaitSeconds(machine.clock, kPagePause);
  PrintBlock(console, 15, 6, kPage1SkipWidth, kPage1Skip);
  DrawTitleLogo(machine.video, 1, 3, scheme);
  scheme.Use(console, style::kBar);
  PrintEscMenu(console);
  scheme.Use(console, style::kNormal);
  return WaitForEnter(machine);
}

bool ShowPage2(ProgramState& state, Machine& machine) {
  const ColorScheme scheme(state.colorOn);
  Console& console = machine.console;
  scheme.Use(console, style::kPlain);
  console.Cls();
  console.ShowCursor(false);
  ShowScreenName(console, scheme, state.screenName);
  scheme.Use(console, style::kNormal);
  PrintBlock(console, 3, 6, kPage2Width, kPage2Text);
  DrawTitleLogo(machine.video, 1, 35, scheme);
  DrawMakerLogo(console, 1, 2, scheme);
  scheme.Use(console, style::kBar);
  ShowContinuePrompt(console);
  PrintEscMenu(console);
  return WaitForEnter(machine);
}

bool ShowPage3(ProgramState& state, Machine& machine) {
  const ColorScheme scheme(state.colorOn);
  Console& console = machine.console;
  scheme.Use(console, style::kPlain);
  console.Cls();
  scheme.Use(console, style::kNormal);
  PrintBlock(console, 3, 3, kPage3Width, kPage3Keys);
  DrawMakerLogo(console, 1, 72, scheme);
  scheme.Use(console, style::kBar);
  ShowMenuPrompt(console, scheme);
  scheme.Use(console, style::kNormal);
  if (LookForKey(machine.keyboard, machine.clock, kPagePause, keys::kEsc)) return false;
  PrintBlock(console, 9, 3, kPage3Width, kPage3Patterns);
  if (LookForKey(machine.keyboard, machine.clock, kPagePause, keys::kEsc)) return false;
  PrintBlock(console, 13, 3, kPage3Width, kPage3Blanks);
  scheme.Use(console, style::kBar);
  ShowContinuePrompt(console);
  machine.keyboard.WaitKey();
  return true;
}

}  // namespace

bool ShowReviewPages(ProgramState& state, Machine& machine) {
  return ShowPage1(state, machine) && ShowPage2(state, machine) && ShowPage3(state, machine);
}
