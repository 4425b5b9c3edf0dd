#include "main/match_tally.h"

#include <string>

#include "screen/colors.h"
#include "wheel/text_forms.h"

namespace {

// Where each level's figure stands on row 16, and its colour on red.
struct LevelShow {
  int column;
  int color;
};
constexpr LevelShow kLevels[8] = {{0, 0},  {0, 0},  {10, 0}, {21, 0},
                                  {32, 9}, {44, 11}, {56, 15}, {68, 14}};

void ShowTallyFigure(Console& console, int colorOn, int level, std::int64_t figure) {
  SetColors(console, kLevels[level].color, 4, 1, colorOn);
  console.Locate(16, kLevels[level].column);
  console.ShowCursor(false);
  console.PrintLine(NumericForm(static_cast<long long>(figure)));
}

}  // namespace

int LevelColumn(int level) { return kLevels[level].column; }

bool SearchList(Machine& machine, int colorOn, ListReader& list, const DrawMatcher& matcher,
                MatchTally& tally) {
  SetColors(machine.console, 15, 4, 1, colorOn);
  machine.keyboard.BeginLooks();
  std::string line;
  while (list.ReadLine(line)) {
    if (machine.keyboard.Look() == keys::kEsc) return false;
    const int level = TallyLevel(matcher.MatchCount(line));
    const std::int64_t figure = ++tally[static_cast<std::size_t>(level)];
    if (level >= 2) ShowTallyFigure(machine.console, colorOn, level, figure);
  }
  return true;
}
