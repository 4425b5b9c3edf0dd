#include "main/count_possible_sets.h"

#include "text/text_forms.h"
#include "wheel/binomial.h"

void CountPossibleSets(ProgramState& state) {
  if (state.hotCount < state.setSize()) return;
  state.possibleSets = Binomial(state.hotCount, state.setSize());
  state.maxSetsText = FormatCount(state.possibleSets);
}
