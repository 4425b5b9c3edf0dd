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
#include "html_rows.h"
#include "list_fixture.h"
#include "temp_dir.h"

namespace {

struct Result {
  int status = 0;
  std::string out, err;
};

Result Zelpo(std::vector<std::string> args) {
  args.insert(args.begin(), "zelpo");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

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
  explicit ListFile(const std::vector<Numbers>& sets, const std::string& name = "list.dat") {
    std::vector<std::string> lines;
    for (const Numbers& set : sets) lines.push_back(SetLine(set));
    file = dir / name;
    std::ofstream(file, std::ios::binary)
        << ListText(kDescription, kShortPool, "Key numbers are:  30  41", lines);
  }
  std::vector<std::string> Args(std::vector<std::string> args) const {
    args.insert(args.end(), {"--list", file.string(), "--pool", "49", "--draw", "6"});
    return args;
  }
  TempDir dir;
  std::filesystem::path file;
};

// The text of every element of that kind, in the order of the page.
std::vector<std::string> Elements(const std::string& html, const std::string& tag) {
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
  ASSERT_EQ(byBest.size(), 7u);
  const std::regex bar("<rect class=\"ours\"[^>]* data-level=\"(\\d)\" data-draws=\"(\\d+)\"");
  int level = 2;
  for (std::sregex_iterator it(html.begin(), html.end(), bar), end; it != end; ++it, ++level) {
    unsigned long long atLeast = 0;
    for (int t = level; t <= 6; ++t) atLeast += byBest[static_cast<std::size_t>(t)];
    EXPECT_EQ(std::stoi((*it)[1]), level);
    EXPECT_EQ(std::stoull((*it)[2]), atLeast) << level;
  }
  EXPECT_EQ(level, 7);

  const std::vector<std::string> chances = TextTableRows(text.out, "  t ");
  ASSERT_EQ(chances.size(), 5u);
  EXPECT_EQ(PageTableRows(html, "chances"), chances);
  const std::vector<std::string> guarantee = TextTableRows(text.out, "  j ");
  ASSERT_EQ(guarantee.size(), 7u);
  EXPECT_EQ(PageTableRows(html, "guarantee"), guarantee);

  // The holes, one a line in the text, one an item on the page.
  std::vector<std::string> holes;
  const std::string holesPart = text.out.substr(text.out.find("The guarantee \"5 if 5\""));
  const std::regex holeLine("\n +((?:\\d+ +)+\\d+)(?=\n)");
  for (std::sregex_iterator it(holesPart.begin(), holesPart.end(), holeLine), end; it != end;
       ++it) {
    holes.push_back(std::regex_replace((*it)[1].str(), std::regex(" +"), " "));
  }
  ASSERT_FALSE(holes.empty());
  EXPECT_EQ(Elements(html, "li"), holes);

  const std::vector<std::string> inWords = Elements(html, "dd");
  ASSERT_EQ(inWords.size(), 4u);
  EXPECT_NE(text.out.find("Sets:         " + inWords[1] + "\n"), std::string::npos) << inWords[1];
  EXPECT_NE(text.out.find("Numbers:      " + inWords[2] + "\n"), std::string::npos) << inWords[2];
  EXPECT_NE(text.out.find("Key numbers:  " + inWords[3] + "\n"), std::string::npos) << inWords[3];
}

TEST(ReportPage, TheGuaranteeIsShadedByItsShare) {
  const ListFile list(kKeyedSets);
  const std::string pageFile = (list.dir / "page.html").string();
  ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
  const std::string html = Read(pageFile);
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
    EXPECT_EQ(std::stoi((*it)[3]), holding[n]) << n;
    EXPECT_EQ((*it)[1] == "number key", n == 30 || n == 41) << n;
  }
  EXPECT_EQ(next - 1, 49);
  // 30 places of the 5 sets go to the 6 numbers that are not key numbers.
  EXPECT_NE(html.find("an even share of the sets among the numbers that are not key numbers: "
                      "about 3.3 sets each."),
            std::string::npos);
  EXPECT_EQ(Occurrences(html, "<line class=\"even\""), 1);
}

TEST(ReportPage, NamesAndTextStandOnThePageAsText) {
  const ListFile list(kKeyedSets, "a<b>&\"c'.dat");
  const std::string pageFile = (list.dir / "page.html").string();
  ASSERT_EQ(Zelpo(list.Args({"report", "--html", pageFile})).status, 0);
  const std::string html = Read(pageFile);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_EQ(html.find("&\""), std::string::npos);
  EXPECT_EQ(Occurrences(html, "a&lt;b&gt;&amp;&quot;c&#39;.dat"), 2);  // title and heading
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
  HtmlWriter failing([&](std::string_view) { return !std::exchange(firstPiece, false); });
  for (int i = 0; i < 40'000; ++i) failing.Text("x&y ");
  EXPECT_FALSE(failing.Finish());
}

// A draw file whose best matches are known: line 4 holds no draw.
TEST(HistoryPage, OneMarkForEachDrawInFileOrderAndTheSummaryOfTheText) {
  const ListFile list(kKeyedSets);
  const std::vector<std::pair<std::string, int>> draws = {
      {"2024-01-06,3,7,12,15,30,41", 6}, {"2024-01-13,1,2,4,5,6,8", 0},
      {"2024-01-20,1,2,3", -1},          {"2024-01-27,3,7,12,15,2,4", 4},
      {"2024-02-03,30,41,1,2,4,5", 2},   {"2024-02-10,3,12,21,33,41,1", 5}};
  std::string file = "Date,Balls\n";
  for (const auto& [line, best] : draws) file += line + "\n";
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
    expectedRows.push_back(std::to_string(bests.size()) + " " + std::to_string(i + 2) + " " +
                           std::to_string(draws[i].second));
  }
  EXPECT_EQ(PageTableRows(html, "draws"), expectedRows);

  // The marks run left to right, and the higher the best, the higher the mark.
  const std::regex mark("<rect class=\"mark\" x=\"([0-9.]+)\" y=\"([0-9.]+)\"");
  std::vector<std::pair<double, double>> marks;
  for (std::sregex_iterator it(html.begin(), html.end(), mark), end; it != end; ++it) {
    marks.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  }
  ASSERT_EQ(marks.size(), bests.size());
  for (std::size_t i = 1; i < marks.size(); ++i) {
    EXPECT_LT(marks[i - 1].first, marks[i].first);
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_EQ(marks[i].second<marks[j].second, bests[i]> bests[j]) << i << " " << j;
      EXPECT_EQ(marks[i].second == marks[j].second, bests[i] == bests[j]) << i << " " << j;
    }
  }

  EXPECT_EQ(PageTableRows(html, "summary"), TextTableRows(text.out, "Over 5 draws:"));
  EXPECT_EQ(Elements(html, "li"),
            std::vector<std::string>{
                "Line 4: holds only 3 numbers in its drawn-number columns, a draw has 6"});
}

}  // namespace

// A history longer than one batch of the streamed reading leaves a mark for
// every draw, and a file full of bad lines keeps only the first reasons.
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
  const std::regex mark("<rect class=\"mark\"");
  EXPECT_EQ(std::distance(std::sregex_iterator(html.begin(), html.end(), mark), {}), kDraws);
  std::vector<std::string> items = Elements(html, "li");
  std::erase_if(items, [](const std::string& item) { return item.rfind("Line ", 0) != 0; });
  EXPECT_EQ(items.size(), 1000u);
  EXPECT_NE(html.find("And 2 lines more"), std::string::npos);
  EXPECT_NE(html.find(std::to_string(kBad) + " lines skipped"), std::string::npos);
}
