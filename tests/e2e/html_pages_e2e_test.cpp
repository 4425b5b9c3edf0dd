// The pages of zelpo report --html and zelpo history --html as a user gets
// them: written by the master disk's zelpo, valid to tidy, and opened in a
// real browser (headless Chromium, with a profile folder of its own), whose
// screenshot shows the charts and whose document holds every bar and figure.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "files/draw_date.h"
#include "html_rows.h"
#include "list_fixture.h"
#include "program_run.h"
#include "scratch_dir.h"
#include "text/text_forms.h"

namespace {

RunLimits Within(int seconds) {
  RunLimits limits;
  limits.seconds = seconds;
  return limits;
}

// The program of that name on PATH; empty when there is none.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// Headless Chromium on the page, with a new profile folder in `scratch`.
ProgramRun Chromium(const std::filesystem::path& scratch, const std::vector<std::string>& what,
                    const std::filesystem::path& page) {
  const std::string chromium = OnPath("chromium");
  if (chromium.empty()) {
    ADD_FAILURE() << "no chromium on PATH (Debian's chromium package; make test installs it)";
    return {};
  }
  static int runs = 0;
  const std::filesystem::path profile = scratch / ("profile-" + std::to_string(++runs));
  std::vector<std::string> args = {"--headless",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile.string()};
  // Root has no sandbox of the browser's kind; anyone else keeps it.
  if (geteuid() == 0) args.push_back("--no-sandbox");
  args.insert(args.end(), what.begin(), what.end());
  args.push_back("file://" + page.string());
  return RunProgram(chromium, args, scratch,
                    {.seconds = 120,
                     .environment = {"HOME=" + scratch.string(),
                                     "XDG_CONFIG_HOME=" + (scratch / "config").string(),
                                     "XDG_CACHE_HOME=" + (scratch / "cache").string()},
                     .realClock = true});
}

struct Picture {
  int width = 0, height = 0;
  std::vector<png_byte> rgb;
};

Picture ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// The share of the pixels that are near the colour.
double ShareNear(const Picture& picture, int red, int green, int blue) {
  std::size_t near = 0;
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    near += std::abs(picture.rgb[i] - red) + std::abs(picture.rgb[i + 1] - green) +
                std::abs(picture.rgb[i + 2] - blue) <
            24;
  }
  return picture.rgb.empty() ? 0 : static_cast<double>(near) / (picture.rgb.size() / 3.0);
}

// A screenshot of the page that shows more than a blank page: text, and the
// bars of its charts in their colour (.ours in the page's style).
void ExpectAPicture(const std::filesystem::path& scratch, const std::filesystem::path& page) {
  const std::filesystem::path shot = scratch / (page.stem().string() + ".png");
  const ProgramRun run = Chromium(
      scratch, {"--hide-scrollbars", "--window-size=1000,1400", "--screenshot=" + shot.string()},
      page);
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture = ReadPng(shot);
  ASSERT_EQ(picture.width, 1000) << shot;
  ASSERT_EQ(picture.height, 1400);
  EXPECT_LT(ShareNear(picture, 255, 255, 255), 0.97) << "the page is all but white";
  EXPECT_GT(ShareNear(picture, 0, 0, 0), 0.001) << "no text";
  EXPECT_GT(ShareNear(picture, 0x24, 0x58, 0x9e), 0.002) << "no bars";
}

std::string Dom(const std::filesystem::path& scratch, const std::filesystem::path& page) {
  const ProgramRun run = Chromium(scratch, {"--dump-dom"}, page);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// tidy's warnings and errors about the page; none for a valid one.
void ExpectValid(const std::filesystem::path& scratch, const std::filesystem::path& page) {
  const std::string tidy = OnPath("tidy");
  ASSERT_FALSE(tidy.empty()) << "no tidy on PATH (Debian's tidy package; make test installs it)";
  const ProgramRun run =
      RunProgram(tidy, {"-q", "-e", "-utf8", page.string()}, scratch, Within(60));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// The text's summary has a column for every level up to 7; a page of a
// 6-number game has none past 6.
std::vector<std::string> UpToSix(std::vector<std::string> rows) {
  for (std::string& row : rows) row.erase(row.rfind(' '));
  return rows;
}

// The list of the README: 20 of the 924 sets of 6 out of twelve numbers,
// every 46th in the order of the combinations.
std::vector<std::string> EveryFortySixth() {
  const std::vector<int> hot = {3, 7, 12, 15, 19, 21, 26, 30, 33, 38, 41, 47};
  std::vector<std::string> sets;
  std::vector<int> pick = {0, 1, 2, 3, 4, 5};
  for (int rank = 1; sets.size() < 20; ++rank) {
    if (rank % 46 == 0) {
      std::vector<int> set;
      for (int i : pick) set.push_back(hot[static_cast<std::size_t>(i)]);
      sets.push_back(SetLine(set));
    }
    int i = 5;
    while (pick[static_cast<std::size_t>(i)] == 6 + i) --i;
    ++pick[static_cast<std::size_t>(i)];
    for (int k = i + 1; k < 6; ++k) {
      pick[static_cast<std::size_t>(k)] = pick[static_cast<std::size_t>(k - 1)] + 1;
    }
  }
  return sets;
}

// ZELPO's folder for a 6/49 lottery, with that list as its current list.
void WriteTheReadmesList(const ScratchDir& dir) {
  WriteBytes(dir / "zlp.dat", kSettings49);
  WriteBytes(dir / "DRW-SIX.DAT",
             ListText(kDescription, PoolLine({3, 7, 12, 15, 19, 21, 26, 30, 33, 38, 41, 47}), "",
                      EveryFortySixth()));
}

TEST(HtmlPagesEndToEnd, TheReportPageIsValidAndShowsEveryNumberAndFigureInABrowser) {
  ScratchDir dir;
  WriteTheReadmesList(dir);
  const ProgramRun text =
      RunProgram(ZELPO_BINARY, {"report", "--holes", "4:5"}, dir.Path(), Within(60));
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_NE(text.out.find("  4+      1 in 73.1       1.37%"), std::string::npos) << text.out;
  const ProgramRun written = RunProgram(
      ZELPO_BINARY, {"report", "--holes", "4:5", "--html", "report.html"}, dir.Path(), Within(60));
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  const std::filesystem::path page = dir / "report.html";
  ExpectValid(dir.Path(), page);
  ExpectAPicture(dir.Path(), page);

  const std::string dom = Dom(dir.Path(), page);
  std::set<int> numbers;
  const std::regex bar("<rect class=\"number\"[^>]* data-number=\"(\\d+)\"");
  int bars = 0;
  for (std::sregex_iterator it(dom.begin(), dom.end(), bar), end; it != end; ++it, ++bars) {
    numbers.insert(std::stoi((*it)[1]));
  }
  EXPECT_EQ(bars, 49);
  EXPECT_EQ(numbers.size(), 49u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 49);
  EXPECT_EQ(PageTableRows(dom, "chances"), TextTableRows(text.out, "  t "));
  EXPECT_EQ(PageTableRows(dom, "guarantee"), TextTableRows(text.out, "  j "));
  EXPECT_EQ(TextTableRows(text.out, "  j ").size(), 7u);
  EXPECT_NE(dom.find("It does not hold: 58 of the 792 ways to pick 5"), std::string::npos);

  // As a player reads it: the title in words, every chance on one scale,
  // the sets of each number against ticks of 5.
  EXPECT_NE(dom.find("<h1>20 sets of 6 from 12 numbers, a 6/49 lottery, with the guarantees 2 "
                     "if 2 and 3 if 5</h1>"),
            std::string::npos);
  ExpectChancesOnOneScale(dom);
  ExpectTicksOfTheSets(dom, "10");
  std::vector<std::string> ticks;
  for (const ChartLabel& tick : ChartLabels(dom, "tick sets")) ticks.push_back(tick.text);
  EXPECT_EQ(ticks, (std::vector<std::string>{"0", "5", "10", "15"}));

  // The README's game: each set with the extra 4 in a 6/49+1/10 game, its
  // tiers beside random tickets on a scale of 1 in N of their own, every
  // figure the text's.
  const std::vector<std::string> game = {
      "report",
      "--game",
      "6/49+1/10",
      "--extras",
      "4",
      "--prizes",
      "6+1=jackpot,6=1000000,5+1=10000,5=3000,4+1=200,4=50,3+1=20,3=10,2+1=5,0+1=2",
      "--price",
      "2"};
  const ProgramRun gameText = RunProgram(ZELPO_BINARY, game, dir.Path(), Within(60));
  ASSERT_EQ(gameText.status, 0) << gameText.err;
  std::vector<std::string> gamePage = game;
  gamePage.insert(gamePage.end(), {"--html", "game.html"});
  const ProgramRun gameWritten = RunProgram(ZELPO_BINARY, gamePage, dir.Path(), Within(60));
  ASSERT_EQ(gameWritten.status, 0) << gameWritten.err;
  ExpectValid(dir.Path(), dir / "game.html");
  const std::string gameDom = Dom(dir.Path(), dir / "game.html");
  const std::vector<std::string> tiers = TextTableRows(gameText.out, "  Tier ");
  ASSERT_EQ(tiers.size(), 11u);
  EXPECT_EQ(OneBlankApart(PageTableRows(gameDom, "tiers")), tiers);
  EXPECT_EQ(TierBars(gameDom).size(), 22u);
  ExpectTiersOnOneScale(gameDom);
  ExpectChancesOnOneScale(gameDom);
}

TEST(HtmlPagesEndToEnd, TheHistoryPageIsValidAndShowsOneMarkADrawInABrowser) {
  ScratchDir dir;
  WriteTheReadmesList(dir);
  // Newest first, as many lotteries publish them.
  std::string draws = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n";
  for (int i = 119; i >= 0; --i) {
    std::set<int> drawn;
    for (int k = 0; drawn.size() < 6; ++k) drawn.insert(1 + (i * 13 + k * (7 + i % 5)) % 49);
    draws += "2024-" + std::to_string(1 + i / 28) + "-" + std::to_string(1 + i % 28);
    for (int n : drawn) draws += "," + std::to_string(n);
    draws += "\n";
    if (i == 80) draws += "2024-2-13,1,2,3,x\n";
  }
  WriteBytes(dir / "results.csv", draws);
  const ProgramRun text =
      RunProgram(ZELPO_BINARY, {"history", "results.csv"}, dir.Path(), Within(60));
  EXPECT_EQ(text.status, 1);
  const ProgramRun written = RunProgram(
      ZELPO_BINARY, {"history", "results.csv", "--html", "history.html"}, dir.Path(), Within(60));
  EXPECT_EQ(written.status, 1);
  EXPECT_EQ(written.err, text.err);
  EXPECT_NE(written.err.find("line 42 skipped"), std::string::npos) << written.err;
  const std::filesystem::path page = dir / "history.html";
  ExpectValid(dir.Path(), page);
  ExpectAPicture(dir.Path(), page);

  const std::string dom = Dom(dir.Path(), page);
  EXPECT_EQ(Occurrences(dom, "<rect class=\"mark\""), 120);
  EXPECT_EQ(PageTableRows(dom, "draws").size(), 120u);
  EXPECT_EQ(PageTableRows(dom, "summary"), UpToSix(TextTableRows(text.out, "Over 120 draws:")));
  EXPECT_EQ(dom.find("data-level=\"7\""), std::string::npos);
  EXPECT_NE(dom.find("Line 42: "), std::string::npos);
  EXPECT_NE(dom.find("<h1>20 sets of 6 from 12 numbers, a 6/49 lottery, over 120 past draws</h1>"),
            std::string::npos);

  // The marks in date order from left to right, the months marked under them.
  const std::regex mark("<rect class=\"mark\" x=\"([0-9.]+)\"[^>]* data-date=\"([0-9-]+)\"");
  std::vector<std::pair<std::string, double>> marks;
  for (std::sregex_iterator it(dom.begin(), dom.end(), mark), end; it != end; ++it) {
    marks.emplace_back((*it)[2], std::stod((*it)[1]));
  }
  ASSERT_EQ(marks.size(), 120u);
  EXPECT_EQ(marks.front().first, "2024-01-01");
  EXPECT_EQ(marks.back().first, "2024-05-08");
  for (std::size_t i = 1; i < marks.size(); ++i) {
    EXPECT_LT(marks[i - 1], marks[i]) << i;
  }
  std::vector<std::string> ticks;
  for (const ChartLabel& tick : ChartLabels(dom, "tick date")) ticks.push_back(tick.text);
  EXPECT_EQ(ticks, (std::vector<std::string>{"Jan 2024", "Feb", "Mar", "Apr", "May"}));

  // A file of no draw at all makes a valid page too.
  WriteBytes(dir / "none.csv", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n");
  const ProgramRun none = RunProgram(ZELPO_BINARY, {"history", "none.csv", "--html", "none.html"},
                                     dir.Path(), Within(60));
  ASSERT_EQ(none.status, 0) << none.err;
  ExpectValid(dir.Path(), dir / "none.html");
}

// A million draws, thirty a day from 1900 to 1991: the page draws them as runs,
// stays small, and opens in the browser with every draw counted.
TEST(HtmlPagesEndToEnd, AMillionDrawsMakeAPageTheBrowserOpens) {
  ScratchDir dir;
  WriteTheReadmesList(dir);
  constexpr int kDraws = 1'000'000;
  std::string draws = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n";
  draws.reserve(40u * kDraws);
  const int firstDay = -25567;  // 1900-01-01
  for (int i = 0; i < kDraws; ++i) {
    draws += DayText(firstDay + i / 30);
    for (int k = 0; k < 6; ++k) draws += "," + std::to_string(1 + (i * 7 + k * 8) % 49);
    draws += "\n";
  }
  WriteBytes(dir / "results.csv", draws);
  const ProgramRun text =
      RunProgram(ZELPO_BINARY, {"history", "results.csv"}, dir.Path(), Within(300));
  ASSERT_EQ(text.status, 0) << text.err;
  const ProgramRun written = RunProgram(
      ZELPO_BINARY, {"history", "results.csv", "--html", "history.html"}, dir.Path(), Within(300));
  ASSERT_EQ(written.status, 0) << written.err;
  const std::filesystem::path page = dir / "history.html";
  EXPECT_LT(std::filesystem::file_size(page), 2'000'000u);
  ExpectValid(dir.Path(), page);

  const std::string dom = Dom(dir.Path(), page);
  EXPECT_EQ(PageTableRows(dom, "summary"),
            UpToSix(TextTableRows(
                text.out, "Over " + GroupedCount(static_cast<uint64_t>(kDraws)) + " draws:")));
  const std::regex mark("<rect class=\"mark\"[^>]* data-draws=\"(\\d+)\"");
  long counted = 0;
  int marks = 0;
  for (std::sregex_iterator it(dom.begin(), dom.end(), mark), end; it != end; ++it, ++marks) {
    counted += std::stol((*it)[1]);
  }
  EXPECT_EQ(counted, kDraws);
  EXPECT_EQ(PageTableRows(dom, "runs").size(), static_cast<std::size_t>(marks));
  EXPECT_EQ(PageTableRows(dom, "draws").size(), 0u);
  std::vector<std::string> ticks;
  for (const ChartLabel& tick : ChartLabels(dom, "tick date")) ticks.push_back(tick.text);
  EXPECT_EQ(ticks.front(), "1900");
  EXPECT_EQ(ticks.back(), "1990");
}

}  // namespace
