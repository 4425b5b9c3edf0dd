// The pages of zelpo report --html and zelpo history --html against the text
// the same commands print and against counts made here from the list itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "commands/command_line.h"
#include "commands/html_writer.h"
#include "files/draw_date.h"
#include "html_rows.h"
#include "list_fixture.h"
#include "temp_dir.h"

namespace {

// What one run leaves behind: its exit status and the texts of both output streams, kept apart so
// that a test can ask that one of them stays empty.
struct Result {
  int status = 0;
  std::string out, err;
};

// Runs the command inside the test's own process through RunCommandLine, with string streams in
// place of the terminal. The arguments come by value because the program's name has to go in front
// of them as argv[0].
Result Zelpo(std::vector<std::string> args) {
  args.insert(args.begin(), "zelpo");
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, so args must not grow or change between this loop
  // and the end of the run.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

// Reads the file byte for byte. A file that cannot be opened gives an empty string and no error,
// so a page that was not written shows up in the comparisons that follow.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Numbers = std::vector<int>;

// Five sets of 6 out of 3 7 12 15 21 30 33 41, every one holding the key
// numbers 30 and 41.
const std::vector<Numbers> kKeyedSets = {{3, 7, 12, 15, 30, 41},
                                         {3, 7, 12, 30, 33, 41},
                                         {3, 7, 21, 30, 33, 41},
                                         {3, 12, 21, 30, 33, 41},
                                         {7, 12, 15, 30, 33, 41}};

// A list file of the sets and the options that name it, for a 6/49 lottery.
struct ListFile {
  // The key line is fixed to 30 and 41, so the sets handed in have to hold both. The unnamed
  // stream closes at the end of its statement, which puts the whole list on disk before a command
  // reads it.
  explicit ListFile(const std::vector<Numbers>& sets, const std::string& name = "list.dat") {
    std::vector<std::string> lines;
    for (const Numbers& set : sets) lines.push_back(SetLine(set));
    file = dir / name;
    std::ofstream(file, std::ios::binary)
        << ListText(kDescription, kShortPool, "Key numbers are:  30  41", lines);
  }
  // Puts the options behind the test's own arguments, which keeps the command's name first. The
  // result is a new vector, so one list serves several runs.
  std::vector<std::string> Args(std::vector<std::string> args) const {
    args.insert(args.end(), {"--list", file.string(), "--pool", "49", "--draw", "6"});
    return args;
  }
  TempDir dir;
  std::filesystem::path file;
};

// The text of every element of that kind, in the order of the page.
std::vector<std::string> Elements(const std::string& html, const std::string& tag) {
  // Finds elements that hold plain text and no tags inside. The opening part also accepts longer
  // names with the same start, such as <line> for "li"; it is the closing tag right after the text
  // that turns those away.
  std::vector<std::string> texts;
  const std::regex element("<" + tag + "[^>]*>([^<]*)</" + tag + ">");
  for (std::sregex_iterator it(html.begin(), html.end(), element), end; it != end; ++it) {
    texts.push_back(HtmlUnescaped((*it)[1]));
  }
  return texts;
}

TEST(ReportPage, EveryFigureIsTheOneTheTextReportPrints) {
  const ListFile list(kKeyedSets);
  const Result text = Zelpo(list.Args({"report", "--holes", "5:5"}));
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string pageFile = (list.dir / "page.html").string();
  const Result page = Zelpo(list.Args({"report", "--holes", "5:5", "--html", pageFile}));
  ASSERT_EQ(page.status, 0) << page.err;
  // With --html the report goes to the file, and nothing may be left on standard output.
  EXPECT_EQ(page.out, "");
  const std::string html = Read(pageFile);

  // The exact counts on the bars of the list's chances: the draws whose best
  // set matches t or more, summed from the JSON's best[t].
  const Result json = Zelpo(list.Args({"report", "--json"}));
  std::smatch best;
  ASSERT_TRUE(std::regex_search(json.out, best, std::regex("\"best\":\\[([0-9,]+)\\]")));
  std::vector<unsigned long long> byBest;
  std::istringstream counts(best[1].str());
  for (std::string count; std::getline(counts, count, ',');) byBest.push_back(std::stoull(count));
  // One count for each best match from 0 to 6, so byBest[t] can be indexed by the number of
  // matches.
  ASSERT_EQ(byBest.size(), 7u);
  const std::regex bar("<rect class=\"ours\"[^>]* data-level=\"(\\d)\" data-draws=\"(\\d+)\"");
  int level = 2;
  // The bars have to come in the order 2, 3, 4, 5, 6. For level 4 the expected figure is best[4] +
  // best[5] + best[6].
  for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it, ++level) {
    unsigned long long atLeast = 0;
    for (int t = level; t <= 6; ++t) atLeast += byBest[static_cast<std::size_t>(t)];
    EXPECT_EQ(std::stoi((*it)[1]), level);
    EXPECT_EQ(std::stoull((*it)[2]), atLeast) << level;
  }
  // Starting from 2, the level ends at 7 only after five bars; a page without bars would leave it
  // at 2 and fail here.
  EXPECT_EQ(level, 7);

  const std::vector<std::string> chances = TextTableRows(text.out, "  t ");
  // The row counts are asserted before the comparison because both table readers return an empty
  // vector when they find no table, and two empty vectors are equal.
  ASSERT_EQ(chances.size(), 5u);
  EXPECT_EQ(PageTableRows(html, "chances"), chances);
  const std::vector<std::string> guarantee = TextTableRows(text.out, "  j ");
  ASSERT_EQ(guarantee.size(), 7u);
  EXPECT_EQ(PageTableRows(html, "guarantee"), guarantee);

  // The holes, one a line in the text, one an item on the page.
  std::vector<std::string> holes;
  // Cuts the text at the heading so that the rows of numbers above it are not taken for holes.
  // Without the heading, find gives npos and substr throws, which fails the test.
  const std::string holesPart = text.out.substr(text.out.find("The guarantee \"5 if 5\""));
  // Takes lines made of blanks and at least two numbers. The newline at the end is only looked at,
  // not consumed, because the next match has to start with it; otherwise every second hole would
  // be passed over.
  const std::regex holeLine("\n +((?:\\d+ +)+\\d+)(?=\n)");
  for (std::sregex_iterator it(holesPart.begin(), holesPart.end(), holeLine), end; it != end;
       ++it) {
    // The text pads its numbers into columns while the page has single blanks, so "3  7 12"
    // becomes "3 7 12".
    holes.push_back(std::regex_replace((*it)[1].str(), std::regex(" +"), " "));
  }
  ASSERT_FALSE(holes.empty());
  EXPECT_EQ(Elements(html, "li"), holes);

  const std::vector<std::string> inWords = Elements(html, "dd");
  ASSERT_EQ(inWords.size(), 4u);
  // The comparison starts at the second of the four descriptions. The newline behind the value
  // makes sure that the text holds nothing more on that line than the page does.
  EXPECT_NE(text.out.find("Sets:         " + inWords[1] + "\n"), std::string::npos) << inWords[1];
  EXPECT_NE(text.out.find("Numbers:      " + inWords[2] + "\n"), std::string::npos) << inWords[2];
  EXPECT_NE(text.out.find("Key numbers:  " + inWords[3] + "\n"), std::string::npos) << inWords[3];
}

TEST(ReportPage, TheGuaranteeIsShadedByItsShare) {
  const ListFile list(kKeyedSets);
  const std::string pageFile = (list.dir / "page.html").string();
  ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
  const std::string html = Read(pageFile);
  // Starts at the guarantee table so that shaded cells before it cannot be counted.
  const std::string table = html.substr(html.find("<table class=\"guarantee\""));
  const std::regex cell("<td class=\"s([0-5])\">([^<]*)</td>");
  std::map<int, int> shades;
  for (std::sregex_iterator it(table.begin(), table.end(), cell), end; it != end; ++it) {
    const int shade = std::stoi((*it)[1]);
    const std::string share = (*it)[2];
    ++shades[shade];
    if (share == "0%" || share == "-") {
      EXPECT_EQ(shade, 0) << share;
    } else if (share == "100%") {
      EXPECT_EQ(shade, 5) << share;
    } else {
      // The shares between the ends fall into quarters: 30% gives 1 + 1 = 2, 80% gives 1 + 3 = 4,
      // and 0.4% still gives 1, apart from the 0 of an empty share. stod stops at the percent
      // sign.
      EXPECT_EQ(shade, std::clamp(1 + static_cast<int>(std::stod(share) / 25), 1, 4)) << share;
    }
  }
  // Seven rows of five levels, and more than the two ends among them.
  int cells = 0;
  for (const auto& [shade, count] : shades) cells += count;
  EXPECT_EQ(cells, 35);
  EXPECT_GT(shades.size(), 3u);
}

TEST(ReportPage, OneBarForEachNumberOfThePoolAsHighAsItsSets) {
  const ListFile list(kKeyedSets);
  const std::string pageFile = (list.dir / "page.html").string();
  ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
  const std::string html = Read(pageFile);
  // Counted from the sets themselves: 30 and 41 stand in all five, 3, 7, 12 and 33 in four, 15 and
  // 21 in two.
  std::map<int, int> holding;
  for (const Numbers& set : kKeyedSets) {
    for (int n : set) ++holding[n];
  }
  const std::regex bar(
      "<rect class=\"(number(?: key)?)\"[^>]* data-number=\"(\\d+)\" "
      "data-sets=\"(\\d+)\"");
  int next = 1;
  for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it, ++next) {
    const int n = std::stoi((*it)[2]);
    EXPECT_EQ(n, next);
    // A number that stands in no set gets a fresh 0 from the map, so its bar must be there too and
    // say 0.
    EXPECT_EQ(std::stoi((*it)[3]), holding[n]) << n;
    EXPECT_EQ((*it)[1] == "number key", n == 30 || n == 41) << n;
  }
  EXPECT_EQ(next - 1, 49);
  // 30 places of the 5 sets go to the 6 numbers that are not key numbers.
  EXPECT_NE(html.find("an even share of the sets among the numbers that are not key numbers: "
                      "about 3.3 sets each."),
            std::string::npos);
  // The even share leaves the key numbers out: 20 places spread over 6 numbers make 3.33, shown as
  // 3.3 and drawn as a single line.
  EXPECT_EQ(Occurrences(html, "<line class=\"even\""), 1);
}

TEST(ReportPage, AnEvenShareOfOneIsOneSet) {
  const ListFile list({{3, 7, 12, 15, 21, 30}});
  const std::string pageFile = (list.dir / "page.html").string();
  ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
  EXPECT_NE(Read(pageFile).find("not key numbers: 1 set each."), std::string::npos);
}

TEST(ReportPage, EveryChanceStandsOnOneScaleOfOneInN) {
  const ListFile list(kKeyedSets);
  const std::string pageFile = (list.dir / "page.html").string();
  ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
  ExpectChancesOnOneScale(Read(pageFile));
}

// The game's page beside its text and JSON: a bonus game and a game of a
// second pool of which two are drawn and three extras played, each with
// prizes (a symbol among them) and a price.
TEST(ReportPage, EveryTierOfTheGameIsTheOneTheTextAndTheJsonGive) {
  struct Case {
    std::vector<std::string> game;
    std::size_t tiers;
  };
  const Case cases[] = {
      {{"--game", "6/49+1", "--prizes", "6=jackpot,5+1=1000000,5=1500,4=60,3=10", "--price", "2"},
       5},
      {{"--game", "6/49+2/10", "--extras", "3,7,9", "--prizes",
        "6+2=jackpot,6=20000,5+1=1000,5=100,4+2=40,3+1=5,0+2=2", "--price", "1.50"},
       7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game[1]);
    const ListFile list(kKeyedSets);
    std::vector<std::string> report = {"report"};
    report.insert(report.end(), c.game.begin(), c.game.end());
    const Result text = Zelpo(list.Args(report));
    ASSERT_EQ(text.status, 0) << text.err;
    std::vector<std::string> asJson = report;
    asJson.push_back("--json");
    const Result json = Zelpo(list.Args(asJson));
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string pageFile = (list.dir / "page.html").string();
    report.insert(report.end(), {"--html", pageFile});
    ASSERT_EQ(Zelpo(list.Args(report)).status, 0);
    const std::string html = Read(pageFile);

    // The table of the tiers, any prize last, and what the tickets are worth.
    const std::vector<std::string> tiers = TextTableRows(text.out, "  Tier ");
    ASSERT_EQ(tiers.size(), c.tiers + 1);
    EXPECT_EQ(OneBlankApart(PageTableRows(html, "tiers")), tiers);
    std::vector<std::string> worth = TextTableRows(text.out, "What the tickets are worth");
    ASSERT_EQ(worth.size(), 3u);
    for (std::string& row : worth) row.erase(row.find(':'), 1);
    EXPECT_EQ(PageTableRows(html, "worth"), worth);
    EXPECT_NE(worth[0].find(" x jackpot + "), std::string::npos) << worth[0];

    // Each pair of bars: the tier and the figures of its row, and the list's
    // bar the exact count of draws the JSON gives.
    std::vector<std::string> draws;
    const std::regex count("\"(?:list|any)_draws\":(\\d+)");
    for (std::sregex_iterator it(json.out.begin(), json.out.end(), count), end; it != end; ++it) {
      draws.push_back((*it)[1]);
    }
    ASSERT_EQ(draws.size(), c.tiers + 1);
    const std::regex bar(
        "<rect class=\"ours tier\"[^>]* data-tier=\"([^\"]+)\" data-draws=\"(\\d+)\"");
    std::vector<std::string> pageDraws;
    for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it) {
      pageDraws.push_back((*it)[2]);
    }
    EXPECT_EQ(pageDraws, draws);
    const std::vector<TierBar> bars = TierBars(html);
    ASSERT_EQ(bars.size(), 2 * tiers.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
      const std::string& row = tiers[i / 2];
      EXPECT_EQ(row.rfind(bars[i].tier + " ", 0), 0u) << row;
      EXPECT_EQ(bars[i].kind, i % 2 == 0 ? "ours" : "random");
      EXPECT_NE(row.find(" " + bars[i].figure + " "), std::string::npos)
          << row << " against " << bars[i].figure;
    }
    ExpectTiersOnOneScale(html);
  }
}

// The sets of 6 out of 1..10 and 49: 36 places among 11 numbers, an even
// share of 3.27 sets; 49, the pool's highest number, is in 3 of them.
const std::vector<Numbers> kElevenNumbers = {{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 49},
                                             {2, 3, 4, 5, 6, 7}, {1, 2, 8, 9, 10, 49},
                                             {3, 4, 5, 6, 7, 8}, {1, 2, 3, 9, 10, 49}};

TEST(ReportPage, TheSetsOfEachNumberHaveTicksAndTheEvenShareRounded) {
  const std::pair<const std::vector<Numbers>*, std::string> cases[] = {
      {&kKeyedSets, "about 3.3"}, {&kElevenNumbers, "about 3.3"}};
  for (const auto& [sets, evenShare] : cases) {
    const ListFile list(*sets);
    const std::string pageFile = (list.dir / "page.html").string();
    ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
    const std::string html = Read(pageFile);
    SCOPED_TRACE(evenShare);
    ExpectTicksOfTheSets(html, evenShare);
    EXPECT_NE(html.find("not key numbers: " + evenShare + " sets each."), std::string::npos);
    std::map<int, int> holding;
    for (const Numbers& set : *sets) {
      for (int n : set) ++holding[n];
    }
    std::vector<std::string> rows;
    for (int n = 1; n <= 49; ++n) {
      rows.push_back(std::to_string(n) + " " + std::to_string(holding[n]) +
                     (n == 30 || n == 41 ? " key" : " "));
    }
    EXPECT_EQ(PageTableRows(html, "numbers"), rows);
    EXPECT_NE(html.find("data-number=\"49\" data-sets=\"" + std::to_string(holding[49]) + "\""),
              std::string::npos);
  }
}

// A share of exactly a quarter, a half or three quarters of the draws is
// shaded as the quarter it begins.
TEST(ReportPage, AShareOfExactlyAQuarterTakesTheHigherShade) {
  struct Case {
    std::vector<Numbers> sets;
    std::string share, shade;
  };
  const Case cases[] = {
      // 7 of the 28 sixes of 1..8: 6 if 6 in a quarter of the draws with 6.
      {{{1, 2, 3, 4, 5, 6},
        {1, 2, 3, 4, 5, 7},
        {1, 2, 3, 4, 5, 8},
        {1, 2, 3, 4, 6, 7},
        {1, 2, 3, 4, 6, 8},
        {1, 2, 3, 4, 7, 8},
        {1, 2, 3, 5, 6, 7}},
       "25.00%",
       "s2"},
      // 35 of the 70 fours of 1..8 are within a set.
      {{{1, 2, 3, 5, 6, 7}, {1, 3, 5, 6, 7, 8}, {1, 3, 4, 5, 6, 7}}, "50.00%", "s3"},
      // 27 of the 36 pairs of 1..9 are within a set.
      {{{1, 5, 6, 7, 8, 9}, {2, 3, 4, 5, 6, 9}}, "75.00%", "s4"}};
  for (const Case& c : cases) {
    const ListFile list(c.sets);
    const std::string pageFile = (list.dir / "page.html").string();
    ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
    const std::string html = Read(pageFile);
    const std::regex cell("<td class=\"(s[0-5])\">" +
                          std::regex_replace(c.share, std::regex("\\."), "\\.") + "</td>");
    int cells = 0;
    for (std::sregex_iterator it(html.begin(), html.end(), cell), end; it != end; ++it, ++cells) {
      EXPECT_EQ((*it)[1], c.shade) << c.share;
    }
    EXPECT_GT(cells, 0) << c.share;
  }
}

TEST(ReportPage, TheTitleIsTheListInWordsAndTheFileIsInTheSmallPrint) {
  const std::pair<std::vector<Numbers>, std::string> cases[] = {
      {kKeyedSets, "5 sets of 6 from 8 numbers, a 6/49 lottery, with the guarantees "},
      {{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6, 7}, {3, 5, 6, 7, 8, 9}},
       "3 sets of 5 to 6 from 9 numbers, a 6/49 lottery, with the guarantees "},
  };
  for (const auto& [sets, title] : cases) {
    const ListFile list(sets, "mine.dat");
    const Result text = Zelpo(list.Args({"report"}));
    ASSERT_EQ(text.status, 0) << text.err;
    // The guarantees: for each best match the list is sure of, the least
    // j of the drawn numbers among its numbers that make it sure.
    std::vector<std::string> kept;
    int sure = 1;
    for (const std::string& row : TextTableRows(text.out, "  j ")) {
      std::istringstream figures(row);
      std::string j, draws, sureOf;
      figures >> j >> draws >> sureOf;
      if (sureOf != "-" && std::stoi(sureOf) > sure) {
        sure = std::stoi(sureOf);
        kept.push_back(sureOf + " if " + j);
      }
    }
    ASSERT_GE(kept.size(), 2u) << text.out;
    std::string expected = title;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      expected += (i == 0 ? "" : i + 1 == kept.size() ? " and " : ", ") + kept[i];
    }
    const std::string pageFile = (list.dir / "page.html").string();
    ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
    const std::string html = Read(pageFile);
    EXPECT_EQ(Elements(html, "title").front(), expected);  // the head's, before every chart's
    EXPECT_EQ(Elements(html, "h1"), std::vector<std::string>{expected});
    EXPECT_NE(html.find("<p class=\"file\">The list " + list.file.string() +
                        ", for 6 numbers drawn from 1 to 49"),
              std::string::npos);
  }
}

TEST(ReportPage, NamesAndTextStandOnThePageAsText) {
  const ListFile list(kKeyedSets, "a<b>&\"c'.dat");
  const std::string pageFile = (list.dir / "page.html").string();
  ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
  const std::string html = Read(pageFile);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("&\""), std::string::npos);
  EXPECT_EQ(Occurrences(html, "a&lt;b&gt;&amp;&quot;c&#39;.dat"), 1);  // in the small print
}

TEST(ReportPage, APageThatCannotBeWrittenIsAnError) {
  const ListFile list(kKeyedSets);
  std::filesystem::create_directory(list.dir / "folder.html");
  std::ofstream(list.dir / "draws.csv") << "3,7,12,15,30,41\n";
  const std::pair<std::string, std::string> failures[] = {
      {"no/such/page.html", "No such file or directory"},
      {"folder.html", "it is a folder, not a plain file"}};
  for (const auto& [name, reason] : failures) {
    const std::string target = (list.dir / name).string();
    for (const char* command : {"report", "history"}) {
      std::vector<std::string> args = {command, "--html", target};
      if (std::string(command) == "history") args.push_back((list.dir / "draws.csv").string());
      const Result result = Zelpo(list.Args(args));
      EXPECT_EQ(result.status, 1) << command << " " << name;
      EXPECT_EQ(result.out, "");
      EXPECT_TRUE(result.err.ends_with(" " + target + ": " + reason + "\n")) << result.err;
      EXPECT_EQ(Occurrences(result.err, "zelpo " + std::string(command) + ": cannot "), 1)
          << result.err;
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(list.dir / "folder.html"));
}

TEST(ReportPage, APageNeverReplacesAFileTheCommandReads) {
  const ListFile list(kKeyedSets);
  const std::string listBytes = Read(list.file);
  const std::string draws = (list.dir / "draws.csv").string();
  std::ofstream(draws) << "3,7,12,15,30,41\n";
  // The list by another name, through a link, is the list all the same.
  std::filesystem::create_symlink(list.file, list.dir / "page.html");
  // The page's target stands last in each run and the command first, which the checks below use
  // for their messages. The history command reads two files, the list and the draws, so both are
  // tried as a target.
  const std::vector<std::vector<std::string>> runs = {
      {"report", "--html", list.file.string()},
      {"report", "--html", (list.dir / "page.html").string()},
      {"history", draws, "--html", list.file.string()},
      {"history", draws, "--html", draws}};
  for (const std::vector<std::string>& run : runs) {
    const Result result = Zelpo(list.Args(run));
    EXPECT_EQ(result.status, 1) << run.back();
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(": that is a file the " + run[0] + " reads; name another file\n"),
              std::string::npos)
        << result.err;
  }
  EXPECT_EQ(Read(list.file), listBytes);
  EXPECT_EQ(Read(draws), "3,7,12,15,30,41\n");
}

TEST(HtmlWriter, HandsOnEveryPieceAndKeepsAFailure) {
  std::string received;
  int pieces = 0;
  // The receiver counts its calls. The cells come to 268,890 bytes, so more than one piece means
  // that the writer hands text on along the way and does not gather it all for the end.
  HtmlWriter whole([&](std::string_view piece) {
    received += piece;
    ++pieces;
    return true;
  });
  std::string sent;
  for (int i = 0; i < 20'000; ++i) {
    whole.Element("td", std::to_string(i));
    sent += "<td>" + std::to_string(i) + "</td>";
  }
  EXPECT_TRUE(whole.Finish());
  EXPECT_EQ(received, sent);
  EXPECT_GT(pieces, 1);

  bool firstPiece = true;
  // exchange gives true the first time and false afterwards, so the receiver refuses the first
  // piece and accepts the later ones. Finish must still report the failure, which means the writer
  // has to remember it.
  HtmlWriter failing([&](std::string_view) { return !std::exchange(firstPiece, false); });
  for (int i = 0; i < 40'000; ++i) failing.Text("x&y ");
  EXPECT_FALSE(failing.Finish());
}

// The text's summary has a column for every level up to 7; a page of a
// 6-number game has none past 6.
std::vector<std::string> UpToSix(std::vector<std::string> rows) {
  for (std::string& row : rows) row.erase(row.rfind(' '));
  return rows;
}

// The marks of the draw chart in the order of the page: where each stands
// across and up, and its date.
struct DrawMark {
  double x = 0, y = 0, centre = 0;
  std::string date;
};
std::vector<DrawMark> DrawMarks(const std::string& html) {
  std::vector<DrawMark> marks;
  const std::regex mark(
      "<rect class=\"mark\" x=\"([0-9.]+)\" y=\"([0-9.]+)\" width=\"([0-9.]+)\"[^>]*?"
      "(?: data-date=\"([0-9-]+)\")?>");
  for (std::sregex_iterator it(html.begin(), html.end(), mark), end; it != end; ++it) {
    const double x = std::stod((*it)[1]);
    marks.push_back({x, std::stod((*it)[2]), x + std::stod((*it)[3]) / 2, (*it)[4]});
  }
  return marks;
}

// A draw file whose best matches are known, newest draw first: line 5 holds
// no draw.
TEST(HistoryPage, OneMarkForEachDrawInDateOrderAndTheSummaryOfTheText) {
  const ListFile list(kKeyedSets);
  const std::vector<std::pair<std::string, int>> draws = {
      {"2024-01-06,3,7,12,15,30,41", 6}, {"2024-01-13,1,2,4,5,6,8", 0},
      {"2024-01-20,1,2,3", -1},          {"2024-01-27,3,7,12,15,2,4", 4},
      {"2024-02-03,30,41,1,2,4,5", 2},   {"2024-02-10,3,12,21,33,41,1", 5}};
  std::string file = "Date,Balls\n";
  for (auto draw = draws.rbegin(); draw != draws.rend(); ++draw) file += draw->first + "\n";
  std::ofstream(list.dir / "draws.csv") << file;
  const std::string drawsFile = (list.dir / "draws.csv").string();
  const Result text = Zelpo(list.Args({"history", drawsFile}));
  const std::string pageFile = (list.dir / "history.html").string();
  const Result page = Zelpo(list.Args({"history", drawsFile, "--html", pageFile}));
  EXPECT_EQ(page.status, 1);
  EXPECT_EQ(page.out, "");
  EXPECT_EQ(page.err, text.err);
  const std::string html = Read(pageFile);

  std::vector<std::string> expectedRows;
  std::vector<int> bests;
  for (std::size_t i = 0; i < draws.size(); ++i) {
    if (draws[i].second < 0) continue;
    bests.push_back(draws[i].second);
    expectedRows.push_back(std::to_string(bests.size()) + " " +
                           std::to_string(draws.size() + 1 - i) + " " +
                           draws[i].first.substr(0, 10) + " " + std::to_string(draws[i].second));
  }
  EXPECT_EQ(PageTableRows(html, "draws"), expectedRows);

  // The marks run left to right by date, as far apart as their days, and the
  // higher the best, the higher the mark.
  const std::vector<DrawMark> marks = DrawMarks(html);
  ASSERT_EQ(marks.size(), bests.size());
  const double week = (marks.back().x - marks.front().x) / 5;
  EXPECT_NEAR(marks[1].x - marks[0].x, week, 0.1);
  EXPECT_NEAR(marks[2].x - marks[1].x, 2 * week, 0.1);
  for (std::size_t i = 1; i < marks.size(); ++i) {
    EXPECT_LT(marks[i - 1].date, marks[i].date);
    EXPECT_LT(marks[i - 1].x, marks[i].x);
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_EQ(marks[i].y<marks[j].y, bests[i]> bests[j]) << i << " " << j;
      EXPECT_EQ(marks[i].y == marks[j].y, bests[i] == bests[j]) << i << " " << j;
    }
  }

  EXPECT_EQ(PageTableRows(html, "summary"), UpToSix(TextTableRows(text.out, "Over 5 draws:")));
  EXPECT_EQ(html.find("data-level=\"7\""), std::string::npos);
  EXPECT_EQ(Elements(html, "li"),
            std::vector<std::string>{
                "Line 5: holds only 3 numbers in its drawn-number columns, a draw has 6"});
  EXPECT_EQ(
      Elements(html, "h1"),
      std::vector<std::string>{"5 sets of 6 from 8 numbers, a 6/49 lottery, over 5 past draws"});
  EXPECT_NE(html.find("<p class=\"file\">The list " + list.file.string() + " over the draws of " +
                      drawsFile + ": 5 draws checked, 1 line skipped.</p>"),
            std::string::npos);
}

// Dates the numbers leave open are read the way in which the file steps
// from draw to draw least; a file with an undated draw is drawn in its own
// order.
TEST(HistoryPage, TheDatesOfTheFileDecideTheOrderOfTheMarks) {
  struct Case {
    std::vector<std::string> dates;  // in the order of the file
    std::vector<std::string> marks;  // the dates of the marks, left to right
  };
  const Case cases[] = {
      {{"03/02/2027", "02/02/2027", "01/02/2027"}, {"2027-02-01", "2027-02-02", "2027-02-03"}},
      {{"02/03/2027", "02/02/2027", "02/01/2027"}, {"2027-02-01", "2027-02-02", "2027-02-03"}},
      {{"12/31/2026", "01/07/2027", "01/14/2027"}, {"2026-12-31", "2027-01-07", "2027-01-14"}},
      {{"Sat 16 Jan 2027", "Sat 09 Jan 2027", "Sat 02 Jan 2027"},
       {"2027-01-02", "2027-01-09", "2027-01-16"}},
      {{"2027-01-16", "", "2027-01-02"}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    const ListFile list(kKeyedSets);
    std::string file = "Date;N1;N2;N3;N4;N5;N6\n";
    for (const std::string& date : c.dates) file += date + ";3;7;12;15;30;41\n";
    std::ofstream(list.dir / "draws.csv") << file;
    const std::string pageFile = (list.dir / "history.html").string();
    const Result page =
        Zelpo(list.Args({"history", (list.dir / "draws.csv").string(), "--html", pageFile}));
    ASSERT_EQ(page.status, 0) << page.err;
    const std::string html = Read(pageFile);
    std::vector<std::string> dates;
    for (const DrawMark& mark : DrawMarks(html)) dates.push_back(mark.date);
    EXPECT_EQ(dates, c.marks) << c.dates[0];
    EXPECT_NE(html.find(c.marks[0].empty() ? "the draws in the order of the file"
                                           : "the draws in date order"),
              std::string::npos);
  }
}

// The ticks under the draws: months or years as the time spanned leaves
// room, each where a draw of its day stands; the ends for a short span.
TEST(HistoryPage, DatedDrawsHaveDatedTicks) {
  struct Case {
    int year, month, day;  // the first draw's date
    int draws, everyDays;  // and so many more, one every so many days
    std::vector<std::string> ticks;
  };
  const Case cases[] = {
      {2024, 1, 6, 60, 7, {"Apr 2024", "Jul", "Oct", "Jan 2025"}},
      {2024, 1, 6, 20, 7, {"Feb 2024", "Mar", "Apr", "May"}},
      {2024, 1, 6, 30, 7, {"Feb 2024", "Mar", "Apr", "May", "Jun", "Jul"}},
      {2000,
       1,
       1,
       500,
       7,
       {"2000", "2001", "2002", "2003", "2004", "2005", "2006", "2007", "2008", "2009"}},
      {2024, 3, 5, 10, 1, {"2024-03-05", "2024-03-14"}},
  };
  for (const Case& c : cases) {
    const ListFile list(kKeyedSets);
    std::string file = "Date,N1,N2,N3,N4,N5,N6\n";
    const std::int32_t first = *DayNumber(c.year, c.month, c.day);
    for (int i = 0; i < c.draws; ++i) {
      file += DayText(first + c.everyDays * i) + ",1,2,3,4,5," + std::to_string(6 + i % 40) + "\n";
    }
    std::ofstream(list.dir / "draws.csv") << file;
    const std::string pageFile = (list.dir / "history.html").string();
    ASSERT_EQ(
        Zelpo(list.Args({"history", (list.dir / "draws.csv").string(), "--html", pageFile})).status,
        0);
    const std::string html = Read(pageFile);
    const std::vector<ChartLabel> ticks = ChartLabels(html, "tick date");
    std::vector<std::string> labels;
    for (const ChartLabel& tick : ticks) labels.push_back(tick.text);
    EXPECT_EQ(labels, c.ticks);
    // A tick stands where a draw of its day would: the first of its month,
    // or of January of its year.
    const std::vector<DrawMark> marks = DrawMarks(html);
    ASSERT_EQ(marks.size(), static_cast<std::size_t>(c.draws));
    const double perDay = (marks.back().x - marks.front().x) / (c.everyDays * (c.draws - 1));
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    int year = 0;
    for (const ChartLabel& tick : ticks) {
      std::smatch parts;
      std::int32_t day = 0;
      if (std::regex_match(tick.text, parts, std::regex("(\\d+)-(\\d+)-(\\d+)"))) {
        day = *DayNumber(std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]));
      } else if (std::regex_match(tick.text, parts, std::regex("(\\d{4})"))) {
        day = *DayNumber(std::stoi(parts[1]), 1, 1);
      } else {
        ASSERT_TRUE(
            std::regex_match(tick.text, parts, std::regex("([A-Z][a-z]{2})(?: (\\d{4}))?")));
        if (parts[2].matched) year = std::stoi(parts[2]);
        day = *DayNumber(year, static_cast<int>(months.find(parts[1].str()) / 3) + 1, 1);
      }
      EXPECT_NEAR(tick.x, marks.front().centre + perDay * (day - first), 0.2) << tick.text;
    }
  }
}

TEST(HistoryPage, TheLinesSkippedAreCountedInWords) {
  const ListFile list(kKeyedSets);
  const std::pair<const char*, const char*> cases[] = {
      {"3 7 12 15 30 41\n", "1 draw checked, 0 lines skipped."},
      {"3 7 12 15 30 41\n1 2 3\n", "1 draw checked, 1 line skipped."},
      {"3 7 12 15 30 41\n1 2 3\n4 5 6\n3 7 12 15 30 33\n", "2 draws checked, 2 lines skipped."},
  };
  for (const auto& [draws, said] : cases) {
    std::ofstream(list.dir / "draws.txt") << draws;
    const std::string pageFile = (list.dir / "history.html").string();
    Zelpo(list.Args({"history", (list.dir / "draws.txt").string(), "--html", pageFile}));
    const std::vector<std::string> paragraphs = Elements(Read(pageFile), "p");
    // The small print under the title ends with the counts.
    const std::string ending = std::string(": ") + said;
    EXPECT_TRUE(std::any_of(paragraphs.begin(), paragraphs.end(), [&](const std::string& p) {
      return p.ends_with(ending);
    })) << said;
  }
}

}  // namespace

// A history longer than one batch of the streamed reading counts every draw
// in its marks, and a file full of bad lines keeps only the first reasons.
TEST(HistoryPage, EveryBatchLeavesItsMarksAndSkippedLinesStayBounded) {
  const ListFile list(kKeyedSets);
  std::string file = "Date,Balls\n";
  constexpr int kDraws = 70'000, kBad = 1'002;
  for (int i = 0; i < kDraws; ++i)
    file += "2024-01-06,3,7,12,15,30," + std::to_string(42 - i % 3) + "\n";
  for (int i = 0; i < kBad; ++i) file += "2024-01-06,1,2\n";
  std::ofstream(list.dir / "draws.csv") << file;
  const std::string pageFile = (list.dir / "history.html").string();
  const Result page =
      Zelpo(list.Args({"history", (list.dir / "draws.csv").string(), "--html", pageFile}));
  EXPECT_EQ(page.status, 1);  // lines were skipped
  const std::string html = Read(pageFile);
  // So many draws are drawn as runs, which hold every draw between them.
  const std::regex mark("<rect class=\"mark\"[^>]* data-draws=\"(\\d+)\" data-best=\"(\\d)\"");
  int draws = 0, marks = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), mark), end; it != end; ++it, ++marks) {
    draws += std::stoi((*it)[1]);
    EXPECT_EQ((*it)[2], "6");  // 3 7 12 15 30 41 on every third line
  }
  EXPECT_EQ(draws, kDraws);
  EXPECT_GE(marks, 1);
  EXPECT_LE(marks, 360);
  EXPECT_EQ(PageTableRows(html, "draws").size(), 0u);
  EXPECT_EQ(PageTableRows(html, "runs").size(), static_cast<std::size_t>(marks));
  std::vector<std::string> items = Elements(html, "li");
  std::erase_if(items, [](const std::string& item) { return item.rfind("Line ", 0) != 0; });
  EXPECT_EQ(items.size(), 1000u);
  EXPECT_NE(html.find("And 2 lines more"), std::string::npos);
  EXPECT_NE(html.find(std::to_string(kBad) + " lines skipped"), std::string::npos);
}
