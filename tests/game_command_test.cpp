#include "commands/game_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "commands/report_command.h"
#include "files/game_file.h"
#include "files/settings_file.h"
#include "list_fixture.h"
#include "temp_dir.h"

namespace {

struct Output {
  int status;
  std::string out, err;
};

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct GameFolder {
  GameFolder() {
    // A pool of 49 and the colour and reserved fields of a user's own file.
    std::ofstream(dir / "zlp.dat", std::ios::binary)
        << "\" 49\",\" 6\",\"x\",\" 0\",\"y\",\"z\"\r\n";
  }
  Output Game(std::optional<std::string> game, std::optional<std::string> prizes = {},
              std::optional<std::string> price = {}) const {
    GameCommandOptions options;
    options.folder = dir.Path();
    options.game = std::move(game);
    options.prizes = std::move(prizes);
    options.price = std::move(price);
    std::ostringstream out, err;
    const int status = RunGameCommand(options, out, err);
    return {status, out.str(), err.str()};
  }
  Output Report() const {
    ReportOptions options;
    options.source.folder = dir.Path();
    options.json = true;
    std::ostringstream out, err;
    const int status = RunReport(options, out, err, 1.0);
    return {status, out.str(), err.str()};
  }
  TempDir dir;
};

TEST(GameCommand, SetsTheMainDrawAsTheScreenProgramAndTheRestBesideIt) {
  GameFolder folder;
  const Output set = folder.Game("6/59+1", "6=jackpot,5+1=1000000,3=10", "2.50");
  ASSERT_EQ(set.status, 0) << set.err;
  // As the P key writes a pool of 59: every other field as it was.
  EXPECT_EQ(Bytes(folder.dir / "zlp.dat"), "\" 59\",\" 6\",\"x\",\" 0\",\"y\",\"z\"\r\n");
  const Outcome<std::optional<GameFile>> stored = ReadGameFile(folder.dir.Path());
  ASSERT_TRUE(stored && *stored) << stored.Reason();
  EXPECT_EQ(GameName((*stored)->game), "6/59+1");
  EXPECT_EQ(PrizeTableText(*(*stored)->prizes), "6=jackpot,5+1=1000000,3=10");
  EXPECT_EQ((*stored)->priceCents, 250);

  const Output shown = folder.Game({});
  EXPECT_EQ(shown.out,
            "The game of this folder: 6/59+1 (zlp-game.txt and zlp.dat)\n"
            "  6 numbers drawn from 1 to 59, then 1 bonus number from the other 53\n"
            "  Prizes:  6 = jackpot, 5+1 = 1,000,000, 3 = 10\n"
            "  Price:   2.50\n");

  // The report uses the folder's game, its prizes and its price.
  std::ofstream(folder.dir / "DRW-SIX.DAT", std::ios::binary)
      << ListText(kDescription, kShortPool, "", {"  3  7 12 15 30 41"});
  Output report = folder.Report();
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("\"game\":{\"name\":\"6/59+1\""), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("\"cost\":2.5"), std::string::npos) << report.out;

  // Another game drops the prizes and the price that were set for this one.
  ASSERT_EQ(folder.Game("5/59").status, 0);
  EXPECT_EQ(Bytes(folder.dir / "zlp.dat"), "\" 59\",\" 5\",\"x\",\" 0\",\"y\",\"z\"\r\n");
  EXPECT_NE(folder.Game({}).out.find("Prizes:  none named"), std::string::npos);
}

TEST(GameCommand, AGameWhosePoolTheScreenProgramChangedIsNoLongerInForce) {
  GameFolder folder;
  ASSERT_EQ(folder.Game("6/49+1/10").status, 0);
  // P on the main menu: a pool of 45.
  std::ofstream(folder.dir / "zlp.dat", std::ios::binary)
      << "\" 45\",\" 6\",\"x\",\" 0\",\"y\",\"z\"\r\n";
  const Output shown = folder.Game({});
  EXPECT_EQ(shown.out,
            "The game of this folder: 6/45 (zlp.dat)\n"
            "  6 numbers drawn from 1 to 45\n"
            "  Prizes:  none named\n"
            "  Price:   none named\n"
            "  zlp-game.txt names 6/49+1/10, whose pool or draw size zlp.dat no longer has.\n");
  std::ofstream(folder.dir / "DRW-SIX.DAT", std::ios::binary)
      << ListText(kDescription, kShortPool, "", {"  3  7 12 15 30 41"});
  const Output report = folder.Report();
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out.find("\"game\""), std::string::npos);
}

TEST(GameCommand, AWrongValueChangesNoFile) {
  GameFolder folder;
  ASSERT_EQ(folder.Game("6/49", "6=jackpot").status, 0);
  const std::string settings = Bytes(folder.dir / "zlp.dat");
  const std::string game = Bytes(folder.dir / kGameFileName);
  struct Case {
    std::optional<std::string> game, prizes, price;
    int status;
    const char* says;
  } cases[] = {
      {"6/59+3", {}, {}, 2, "\"6/59+3\": one or two extra numbers"},
      {"6/59", "7=10", {}, 2, "the game 6/59 has no tier 7"},
      {{}, "6=1,6=2", {}, 2, "named twice"},
      {{}, {}, "-1", 2, "--price \"-1\""},
      {{}, "prizes.txt", {}, 1, "prizes.txt cannot be read"},
  };
  for (const Case& c : cases) {
    const Output run = folder.Game(c.game, c.prizes, c.price);
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(Bytes(folder.dir / "zlp.dat"), settings);
    EXPECT_EQ(Bytes(folder.dir / kGameFileName), game);
  }
  std::filesystem::remove(folder.dir / "zlp.dat");
  EXPECT_EQ(folder.Game("6/49").status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.dir / "zlp.dat"));
}

TEST(GameFile, ReadsBackWhatItWritesAndNamesTheWrongLine) {
  const Outcome<GameFile> read =
      GameFileFrom("# kept\r\ngame 5/50+2/12\nprizes 5+2=jackpot,2+1=8.5\nprice 2\n");
  ASSERT_TRUE(read) << read.Reason();
  EXPECT_EQ(GameFileText(*read),
            "# The game of this folder, for zelpo's command line (zelpo game sets it).\n"
            "game 5/50+2/12\n"
            "prizes 5+2=jackpot,2+1=8.50\n"
            "price 2\n");
  EXPECT_TRUE(GameFileFrom(GameFileText(*read)));
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "no line names the game"},
      {"game 6/49\ngame 6/49\n", "line 2: \"game 6/49\": give game, prizes or price, each once"},
      {"\ngame 6/99\n", "line 2: \"6/99\": P is not from 30 to 80"},
      {"game 6/49\nprice two\n", "line 2: \"two\" is not a price"},
      {"game 6/49\nprizes 5+1=2\n", "the prizes: \"5+1=2\": the game 6/49 has no tier 5+1"},
      {"colour 1\n", "line 1: \"colour 1\""},
  };
  for (const Case& c : cases) {
    const Outcome<GameFile> wrong = GameFileFrom(c.text);
    ASSERT_FALSE(wrong) << c.text;
    EXPECT_EQ(wrong.Reason().rfind(c.says, 0), 0u) << wrong.Reason();
  }
}

}  // namespace
