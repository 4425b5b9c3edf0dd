// zlp-game.txt: the game of a folder as the command line keeps it, beside
// zlp.dat, which keeps its main pool and draw size for the screen program;
// the screen program never reads this file.
//
//   # ...
//   game 6/59+1
//   prizes 6=jackpot,5+1=1000000,5=1750
//   price 2
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "wheel/game.h"
#include "wheel/outcome.h"
#include "wheel/prize_table.h"

inline constexpr const char* kGameFileName = "zlp-game.txt";

struct GameFile {
  Game game;
  std::optional<PrizeTable> prizes;
  std::optional<int64_t> priceCents;
};

// The file's text; every line but a comment names one thing.
std::string GameFileText(const GameFile& file);
// The game a text gives; the failure names the line and what is wrong in it.
Outcome<GameFile> GameFileFrom(std::string_view text);

// The folder's game file, none when the folder has none; a failure for one
// that cannot be read or is wrong, naming it.
Outcome<std::optional<GameFile>> ReadGameFile(const std::filesystem::path& folder);
// Replaces the folder's game file whole; false with errno set when it could
// not be written, the old file then left as it was.
bool WriteGameFile(const GameFile& file, const std::filesystem::path& folder);
