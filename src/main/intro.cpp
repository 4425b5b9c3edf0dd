// The title screen: the boxed panel with both logos and the credits, six
// lottery numbers that spin for about three seconds, then two seconds in
// which Enter still skips the review pages.
#include <array>
#include <cstdint>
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

constexpr std::array<int16_t, 10> spinTable{1, 3, 5, 8, 12, 20, 24, 25, 27, 29};  // t(1)..t(10)
constexpr std::array<int, 6> kSpinColumns{26, 31, 36, 41, 46, 51};
constexpr double kSpinStep = 0.1;
constexpr double kLastChance = 2.0;  // seconds after the spin in which Enter still skips

constexpr std::string_view kFullBlock = "\xDB";

constexpr std::size_t kPanelWidth = 37;  // columns 22 to 58, inside the box

// Rows 17 to 20 and 22 to 23 of the panel, each filled out to its width.
constexpr std::array<std::string_view, 4> kCreditLines{
    "                                     ",
    "     Program Design and Code by      ",
    "            Kyx Software             ",
    "             Version 2.8             ",
};
constexpr std::array<std::string_view, 2> kPublisherLines{
    "    Published and Distributed by     ",
    "    Kyx Software  Copyright 1990     ",
};
static_assert(AllFit(kCreditLines, kPanelWidth) && AllFit(kPublisherLines, kPanelWidth));

std::string Repeated(std::string_view cell, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += cell;
  return text;
}

void DrawTitleScreen(Machine& machine, const ColorScheme& scheme) {
  DrawBox(machine.video, {.top = 7, .left = 20, .bottom = 24, .right = 60},
          {.frame = scheme.Attr(style::kDarkGreyOnRedMonoReverse),
           .fill = scheme.Attr(style::kLightGreyOnRedMonoReverse)});
  const uint8_t panel = scheme.Attr(style::kLightGreyOnRed);
  for (int row = 8; row <= 16; ++row)
    WriteString(machine.video, Repeated(kFullBlock, kPanelWidth), 0, row, 22, panel);
}

void DrawCredits(Machine& machine, const ColorScheme& scheme) {
  Console& console = machine.console;
  DrawMakerLogo(console, 2, 37, scheme);
  scheme.Use(console, style::kRedOnBlack);
  console.PrintAt(5, 33, "S O F T W A R E");
  scheme.Use(console, style::kYellowOnRedMonoReverse);
  console.PrintAt(7, 35, " Presents ");
  DrawTitleLogo(machine.video, 9, 35, scheme);
  scheme.Use(console, style::kPanelHighlight);
  PrintBlock(console, 17, 22, kPanelWidth, kCreditLines);
  scheme.Use(console, style::kPanel);
  PrintBlock(console, 22, 22, kPanelWidth, kPublisherLines);
}

// The title logo moves one row down and one column left and leaves a black
// band above it and to its right.
void DropLogo(Machine& machine, const ColorScheme& scheme) {
  Console& console = machine.console;
  scheme.Use(console, style::kYellowOnLightGreyMonoReverse);
  console.PrintAt(9, 34, "/");
  scheme.Use(console, style::kBlackOnLightGreyMonoReverse);
  console.PrintAt(9, 35, Repeated(kFullBlock, 13));
  for (int row = 10; row <= 12; ++row) console.PrintAt(row, 47, kFullBlock);
  scheme.Use(console, style::kYellowOnBlack);
  console.PrintAt(9, 47, "/");
  scheme.Use(console, style::kYellowOnLightGreyMonoReverse);
  console.PrintAt(13, 47, "/");
  DrawTitleLogo(machine.video, 10, 34, scheme);
  scheme.Use(console, style::kPanelHighlight);
}

void ShowSpinNumbers(Console& console, const std::array<int, 6>& numbers) {
  for (std::size_t i = 0; i < numbers.size(); ++i)
    console.PrintAt(15, kSpinColumns[i], " " + PrintUsing("##", numbers[i]) + " ");
}

// One step of the spin; false when the user pressed Enter.
bool SpinStep(Machine& machine, const std::array<int, 6>& numbers) {
  WaitSeconds(machine.clock, kSpinStep);
  if (machine.keyboard.Inkey() == keys::kEnter) return false;
  ShowSpinNumbers(machine.console, numbers);
  return true;
}

}  // namespace

bool ShowIntro(ProgramState& state, Machine& machine) {
  const ColorScheme scheme(state.colorOn);
  DrawTitleScreen(machine, scheme);

  machine.clock.SeedFromTime();
  const int spinOffset = static_cast<int>(machine.clock.Random() * 11);
  machine.console.ShowCursor(false);

  DrawCredits(machine, scheme);

  scheme.Use(machine.console, style::kPanelHighlight);
  const auto t = [spinOffset](int index) {
    return spinTable[static_cast<std::size_t>(index - 1)] + spinOffset;
  };
  for (int a = 2; a <= 3; ++a) {
    if (a == 3) DropLogo(machine, scheme);
    for (int b = 4; b <= 5; ++b)
      for (int c = 6; c <= 7; ++c)
        for (int d = 8; d <= 9; ++d)
          for (int e = 9; e <= 10; ++e)
            if (!SpinStep(machine, {t(1), t(a), t(b), t(c), t(d), t(e)})) return false;
  }

  scheme.Use(machine.console, style::kGreenOnBlackMonoReverse);
  ShowContinuePrompt(machine.console);
  return !LookForKey(machine.keyboard, machine.clock, kLastChance, keys::kEnter);
}
