#include "files/game_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/plain_file.h"
#include "text/shown_text.h"

std::string GameFileText(const GameFile& file) {
  std::string text =
      "# The game of this folder, for zelpo's command line (zelpo game sets it).\n"
      "game " +
      GameName(file.game) + "\n";
  if (file.prizes) text += "prizes " + PrizeTableText(*file.prizes) + "\n";
  if (file.priceCents) text += "price " + PlainMoney(*file.priceCents) + "\n";
  return text;
}

Outcome<GameFile> GameFileFrom(std::string_view text) {
  std::optional<Game> game;
  std::optional<std::string> prizes;
  std::optional<int64_t> price;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t blank = line.find(' ');
    const std::string_view key = line.substr(0, blank);
    const std::string_view value =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (key == "game" && !game) {
      const Outcome<Game> read = ParseGame(value);
      if (!read) return Failure{where + read.Reason()};
      game = *read;
    } else if (key == "prizes" && !prizes) {
      prizes = std::string(value);
    } else if (key == "price" && !price) {
      price = MoneyFrom(value);
      if (!price) return Failure{where + Quoted(value) + " is not a price"};
    } else {
      return Failure{where + Quoted(line) + ": give game, prizes or price, each once"};
    }
  }
  if (!game) return Failure{"no line names the game"};
  GameFile file{*game, std::nullopt, price};
  if (prizes) {
    Outcome<PrizeTable> table = ReadPrizeTable(*prizes, *game);
    if (!table) return Failure{"the prizes: " + table.Reason()};
    file.prizes = std::move(*table);
  }
  return file;
}

Outcome<std::optional<GameFile>> ReadGameFile(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kGameFileName;
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
    return std::optional<GameFile>();
  const int fd = OpenPlainFile(path);
  if (fd < 0) return Failure{std::string(kGameFileName) + " cannot be read"};
  // A game file is a few lines: anything far longer is not one.
  constexpr std::size_t kMostBytes = 16 * 1024;
  std::string text;
  char piece[4096];
  int readError = 0;
  while (text.size() <= kMostBytes) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) readError = errno;
    if (got <= 0) break;
    text.append(piece, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (readError != 0) {
    return Failure{std::string(kGameFileName) + " cannot be read: " + std::strerror(readError)};
  }
  if (text.size() > kMostBytes) return Failure{std::string(kGameFileName) + " is too long"};
  Outcome<GameFile> file = GameFileFrom(text);
  if (!file) return Failure{std::string(kGameFileName) + ", " + file.Reason()};
  return std::optional<GameFile>(std::move(*file));
}

bool WriteGameFile(const GameFile& file, const std::filesystem::path& folder) {
  return ReplaceFileAtomically(folder / kGameFileName, GameFileText(file));
}
