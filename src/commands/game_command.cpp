/*
 * Shows the lottery game that holds in a folder, or changes it; the game is spread over two files,
 * the settings with pool and draw size and a game file that adds prizes and price. The parser
 * fills one shared set of options, and the handler then works out the game in force from both
 * files. Without options it prints that game. With them it checks the options first, then locks
 * the folder, writes the game file before the settings, and prints the result in the same form.
 */
#include "commands/game_command.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>

#include "commands/command_line.h"
#include "commands/game_options.h"
#include "commands/subcommand_rules.h"
#include "files/game_file.h"
#include "files/settings_file.h"
#include "signals/signal_watch.h"
#include "text/text_forms.h"

namespace {

std::string GameShown(const GameFile& file, const std::string& from) {
  std::string text = "The game of this folder: " + GameName(file.game) + " (" + from + ")\n  " +
                     GameInWords(file.game) + "\n";
  std::string prizes;
  if (file.prizes) {
    for (const Prize& prize : file.prizes->prizes) {
      // A symbol, where a prize has one, is shown in place of the cents. The list is still empty
      // at the first prize, so no comma leads it.
      prizes += (prizes.empty() ? "" : ", ") + TierName(prize.tier) + " = " +
                (prize.symbol.empty() ? MoneyText(prize.cents) : prize.symbol);
    }
  }
  text += "  Prizes:  " + (prizes.empty() ? std::string("none named") : prizes) + "\n";
  text +=
      "  Price:   " + (file.priceCents ? MoneyText(*file.priceCents) : std::string("none named")) +
      "\n";
  return text;
}

}  // namespace

int RunGameCommand(const GameCommandOptions& options, std::ostream& out, std::ostream& err) {
  Settings settings;
  if (!ReadSettings(settings, options.folder)) {
    return WorkFailed(err, "game",
                      std::string(kSettingsFileName) +
                          " cannot be read: run in ZELPO's folder, where the screen program keeps "
                          "its settings");
  }
  const bool setting = options.game || options.prizes || options.price;
  Outcome<std::optional<GameFile>> stored = ReadGameFile(options.folder);
  // An unreadable game file stops only a plain show. A command that sets something goes on as if
  // no file were in force, starting from the settings, and overwrites it.
  if (!stored && !setting) return WorkFailed(err, "game", stored.Reason());
  // The file's game is in force while zlp.dat keeps its pool and draw size:
  // the screen program's P and D keys change those and know nothing of it.
  const bool inForce = stored && *stored && (*stored)->game.pool == settings.poolSize &&
                       (*stored)->game.draw == settings.drawSize;
  // The settings' pool matters only when it would supply the game: a file in force already matches
  // it, and a given game replaces it.
  if (!inForce && (settings.poolSize < kMinPool || settings.poolSize > kMaxPool) && !options.game) {
    return WorkFailed(err, "game",
                      std::string("the pool size is not set in ") + kSettingsFileName +
                          ": set it in ZELPO or give a game");
  }
  GameFile current = inForce ? **stored : GameFile{{settings.drawSize, settings.poolSize}, {}, {}};
  if (!setting) {
    out << GameShown(current, inForce ? std::string(kGameFileName) + " and " + kSettingsFileName
                                      : std::string(kSettingsFileName));
    if (stored && *stored && !inForce) {
      out << "  " << kGameFileName << " names " << GameName((*stored)->game)
          << ", whose pool or draw size " << kSettingsFileName << " no longer has.\n";
    }
    return 0;
  }

  GameFile wanted = current;
  // The game comes before the prizes, which are read against it. With 6/49 in force, giving 6/49
  // again keeps the stored prizes and price; giving 6/45 drops both, and a price in the same
  // command is then set afresh.
  if (options.game) {
    const Outcome<Game> game = ParseGame(*options.game);
    if (!game) return WrongCommandLine(err, "game", game.Reason());
    wanted.game = *game;
    // Prizes and a price belong to the game they were set for.
    if (wanted.game != current.game) wanted = GameFile{*game, {}, {}};
  }
  if (options.prizes) {
    if (const int failed =
            ReadPrizesOption(*options.prizes, wanted.game, "game", err, wanted.prizes))
      return failed;
  }
  if (options.price) {
    if (const int failed = ReadPriceOption(*options.price, "game", err, wanted.priceCents))
      return failed;
  }

  const std::filesystem::path settingsFile = options.folder / kSettingsFileName;
  // Wrong options have returned by now, so they leave both files untouched. The lock is held until
  // the function returns, across both writes.
  const Outcome<std::unique_ptr<FolderLock>> folder = HoldFolderOf(settingsFile);
  if (!folder) return WorkFailed(err, "game", folder.Reason() + "; the game is unchanged");
  const SignalWatch watch;
  // The game file first: should zlp.dat then fail, its old pool and draw
  // size leave the new file out of force, and the folder's game as it was.
  if (!WriteGameFile(wanted, options.folder)) {
    return WorkFailed(err, "game",
                      std::string("cannot write ") + kGameFileName + ": " + std::strerror(errno));
  }
  // A change of only the bonus, prizes or price leaves the settings file unwritten.
  if (settings.poolSize != wanted.game.pool || settings.drawSize != wanted.game.draw) {
    settings.poolSize = static_cast<int16_t>(wanted.game.pool);
    settings.drawSize = static_cast<int16_t>(wanted.game.draw);
    // The draw size is kept as a number and as text, and the two must change together.
    settings.drawSizeText = NumberText(wanted.game.draw);
    if (!WriteSettings(settings, options.folder)) {
      return WorkFailed(err, "game",
                        std::string("cannot write ") + kSettingsFileName + ": " +
                            std::strerror(errno) + "; the game is unchanged");
    }
  }
  // The writes are done by now and are not undone: a signal changes only the status and leaves out
  // the report.
  if (watch.Interrupted()) return 128 + watch.Signal();
  out << GameShown(wanted, std::string(kGameFileName) + " and " + kSettingsFileName);
  return 0;
}

Subcommand AddGameCommand(CLI::App& zelpo) {
  // The parser writes into these options after this function has returned, so they live on the
  // heap, and the handler's copy of the pointer keeps them alive until it runs.
  auto options = std::make_shared<GameCommandOptions>();
  CLI::App* command = zelpo.add_subcommand(
      "game",
      "show the game of this folder, or set it: the main pool and draw size go into zlp.dat as "
      "the screen program's P and D keys write them, the bonus or second pool, the prizes and "
      "the price into zlp-game.txt, which the screen program never reads; report uses the "
      "folder's game unless told otherwise");
  command
      ->add_option("game", options->game,
                   "the game, as players write it: 6/49, 6/59+1, 6/45+2, 5/69+1/26, 5/50+2/12")
      ->type_name("GAME");
  AddPrizeOptions(*command, options->prizes, options->price);
  return {command, [options](std::ostream& out, std::ostream& err) {
            return RunGameCommand(*options, out, err);
          }};
}
