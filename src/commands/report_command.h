// zelpo report: the exact odds and the guarantee of the current list.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "commands/game_options.h"
#include "commands/list_source.h"

struct ReportOptions {
  ListSource source;
  bool json = false;
  std::optional<std::string> holes;  // --holes T:M
  std::size_t maxHoles = 20;         // --max-holes K
  std::optional<std::string> html;   // --html FILE: the page, in place of the text
  GameOptions game;                  // --game, --prizes, --price, --extras
};

// Writes the report to out, or one line to err and nothing to out: 1 for a
// data error, 2 for a wrong --holes, 128 + the signal when stopped. A run
// that takes longer than a second shows its progress on err when err is a
// terminal; with progressAfter, after that many seconds wherever err goes.
int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err,
              std::optional<double> progressAfter = std::nullopt);
