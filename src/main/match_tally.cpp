#include "main/match_tally.h"

#include <string>

#include "screen/colors.h"
#include "text/text_forms.h"

namespace {

// Where each level's figure stands on row 16, and its colour on red.
struct LevelShow {
  int column;
  Style style;
};
constexpr LevelShow kLevels[8] = {{0, style::kBlackOnRed},      {0, style::kBlackOnRed},
                                  {10, style::kBlackOnRed},     {21, style::kBlackOnRed},
                                  {32, style::kLightBlueOnRed}, {44, style::kLightCyanOnRed},
                                  {56, style::kPanel},          {68, style::kPanelHighlight}};

void ShowTallyFigure(Console& console, const ColorScheme& scheme, int level, std::int64_t figure) {
  scheme.Use(console, kLevels[level].style);
  console.Locate(16, kLevels[level].column);
  console.ShowCursor(false);
  console.PrintLine(NumericForm(static_cast<long long>(figure)));
}

}  // namespace

int LevelColumn(int level) { return kLevels[level].column; }

bool SearchList(Machine& machine, const ColorScheme& scheme, ListReader& list,
                const DrawMatcher& matcher, MatchTally& tally) {
  scheme.Use(machine.console, style::kPanel);
  machine.keyboard.BeginLooks();
  std::string line;
  while (list.ReadLine(line)) {
    if (machine.keyboard.Look() == keys::kEsc) return false;
    const int level = TallyLevel(matcher.MatchCount(line));
    const std::int64_t figure = ++tally[static_cast<std::size_t>(level)];
    if (level >= 2) ShowTallyFigure(machine.console, scheme, level, figure);
  }
  return true;
}
