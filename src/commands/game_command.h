// zelpo game: shows and sets the folder's game, its prizes and the price of
// a ticket.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

struct GameCommandOptions {
  std::filesystem::path folder = ".";  // where zlp.dat is
  std::optional<std::string> game;     // GAME: the game to set
  std::optional<std::string> prizes;   // --prizes TABLE or FILE
  std::optional<std::string> price;    // --price X
};

// Shows the folder's game; with a game, prizes or a price, sets them first:
// the main pool and draw size into zlp.dat as the screen program writes
// them, the rest into zlp-game.txt, under the folder's lock. 0, or 1 or 2
// after telling err what is wrong.
int RunGameCommand(const GameCommandOptions& options, std::ostream& out, std::ostream& err);
