// The game file and the prize table take any bytes a user may have typed
// into zlp-game.txt or a prize file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/game_file.h"
#include "wheel/prize_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  // A file that reads is written back as one that reads the same.
  const Outcome<GameFile> file = GameFileFrom(content);
  if (file) {
    const Outcome<GameFile> again = GameFileFrom(GameFileText(*file));
    if (!again || GameFileText(*again) != GameFileText(*file)) __builtin_trap();
  }
  const Outcome<PrizeTable> table = ReadPrizeTable(content, Game{6, 59, GameExtras::kBonus, 1, 0});
  if (table) {
    const Outcome<PrizeTable> again =
        ReadPrizeTable(PrizeTableText(*table), Game{6, 59, GameExtras::kBonus, 1, 0});
    if (!again || PrizeTableText(*again) != PrizeTableText(*table)) __builtin_trap();
  }
  return 0;
}
