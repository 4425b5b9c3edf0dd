// The pages of zelpo report --html and zelpo history --html as a user gets
// them: written by the master disk's zelpo, valid to tidy, and opened in a
// real browser (headless Chromium, with a profile folder of its own), whose
// screenshot shows the charts and whose document holds every bar and figure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "html_rows.h"
#include "list_fixture.h"
#include "scratch_dir.h"

namespace {

struct Finished {
  int status = -1;  // the exit status; -1 when it was stopped or killed
  std::string out, err;
};

// The program on its own in a process group of its own, in dir, its output
// in files beside the test's; stopped by its process id (and its group's,
// for the helpers a browser starts) when it runs longer than the time given.
// It runs on the real clock: a browser has no use for a faked one.
Finished RunFor(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& dir, int seconds,
                const std::vector<std::string>& environment = {}) {
  const TempDir streams;
  const std::string outFile = (streams / "out").string(), errFile = (streams / "err").string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    for (const char* faked : {"LD_PRELOAD", "FAKETIME", "FAKETIME_SHARED"}) unsetenv(faked);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (chdir(dir.c_str()) != 0 || in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  Finished run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(-child, SIGKILL);
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << program << " still ran after " << seconds << " s and was stopped";
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The helpers of a browser that ended leave with it; any left are stopped.
  kill(-child, SIGKILL);
  run.status = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(outFile);
  run.err = ReadBytes(errFile);
  return run;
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
Finished Chromium(const std::filesystem::path& scratch, const std::vector<std::string>& what,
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
  return RunFor(chromium, args, scratch, 120,
                {"HOME=" + scratch.string(), "XDG_CONFIG_HOME=" + (scratch / "config").string(),
                 "XDG_CACHE_HOME=" + (scratch / "cache").string()});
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
  const Finished run = Chromium(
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
  const Finished run = Chromium(scratch, {"--dump-dom"}, page);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// tidy's warnings and errors about the page; none for a valid one.
void ExpectValid(const std::filesystem::path& scratch, const std::filesystem::path& page) {
  const std::string tidy = OnPath("tidy");
  ASSERT_FALSE(tidy.empty()) << "no tidy on PATH (Debian's tidy package; make test installs it)";
  const Finished run = RunFor(tidy, {"-q", "-e", "-utf8", page.string()}, scratch, 60);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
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

TEST(HtmlPagesEndToEnd, TheReportPageIsValidAndShowsEveryNumberAndFigureInABrowser) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  WriteBytes(dir / "DRW-SIX.DAT",
             ListText(kDescription, PoolLine({3, 7, 12, 15, 19, 21, 26, 30, 33, 38, 41, 47}), "",
                      EveryFortySixth()));
  const Finished text = RunFor(ZELPO_BINARY, {"report", "--holes", "4:5"}, dir.Path(), 60);
  ASSERT_EQ(text.status, 0) << text.err;
  ASSERT_NE(text.out.find("  4+      1 in 73.1       1.37%"), std::string::npos) << text.out;
  const Finished written =
      RunFor(ZELPO_BINARY, {"report", "--holes", "4:5", "--html", "report.html"}, dir.Path(), 60);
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
}

TEST(HtmlPagesEndToEnd, TheHistoryPageIsValidAndShowsOneMarkADrawInABrowser) {
  ScratchDir dir;
  WriteBytes(dir / "zlp.dat", kSettings49);
  WriteBytes(dir / "DRW-SIX.DAT",
             ListText(kDescription, PoolLine({3, 7, 12, 15, 19, 21, 26, 30, 33, 38, 41, 47}), "",
                      EveryFortySixth()));
  std::string draws = "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n";
  for (int i = 0; i < 120; ++i) {
    std::set<int> drawn;
    for (int k = 0; drawn.size() < 6; ++k) drawn.insert(1 + (i * 13 + k * (7 + i % 5)) % 49);
    draws += "2024-" + std::to_string(1 + i / 28) + "-" + std::to_string(1 + i % 28);
    for (int n : drawn) draws += "," + std::to_string(n);
    draws += "\n";
    if (i == 40) draws += "2024-2-13,1,2,3,x\n";
  }
  WriteBytes(dir / "results.csv", draws);
  const Finished text = RunFor(ZELPO_BINARY, {"history", "results.csv"}, dir.Path(), 60);
  EXPECT_EQ(text.status, 1);
  const Finished written =
      RunFor(ZELPO_BINARY, {"history", "results.csv", "--html", "history.html"}, dir.Path(), 60);
  EXPECT_EQ(written.status, 1);
  EXPECT_EQ(written.err, text.err);
  EXPECT_NE(written.err.find("line 43 skipped"), std::string::npos) << written.err;
  const std::filesystem::path page = dir / "history.html";
  ExpectValid(dir.Path(), page);
  ExpectAPicture(dir.Path(), page);

  const std::string dom = Dom(dir.Path(), page);
  EXPECT_EQ(Occurrences(dom, "<rect class=\"mark\""), 120);
  EXPECT_EQ(PageTableRows(dom, "draws").size(), 120u);
  EXPECT_EQ(PageTableRows(dom, "summary"), TextTableRows(text.out, "Over 120 draws:"));
  EXPECT_NE(dom.find("Line 43: "), std::string::npos);

  // A file of no draw at all makes a valid page too.
  WriteBytes(dir / "none.csv", "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n");
  const Finished none =
      RunFor(ZELPO_BINARY, {"history", "none.csv", "--html", "none.html"}, dir.Path(), 60);
  ASSERT_EQ(none.status, 0) << none.err;
  ExpectValid(dir.Path(), dir / "none.html");
}

}  // namespace
