/*
 * Runs the disk installer, RunCopyzlp, on temporary folders set up as drives A: to D:, feeds it
 * scripted keys and checks its screens, beeps, exit status and the files it leaves. A test builds
 * a Rig, queues keys and runs either to the end or until the keys run out, when the last screen is
 * still up. The keyboard and the clock put copies of the screen into one shared store, so that a
 * screen since cleared can still be looked up there. That store reads the machine's video memory
 * through a pointer, which the Rig has to set before a run. ResetPoolSize is also called directly,
 * without a Rig.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "file_size_limit.h"
#include "files/disk_copy.h"
#include "installer/copyzlp.h"
#include "test_machine.h"
#include "text/text_forms.h"
#include "video_text.h"

namespace fs = std::filesystem;

namespace {
// Scripted keys that keep a copy of the screen each time the installer looks
// at the keyboard, so that screens cleared before the next wait can be read.
class WatchedKeys : public KeySource {
 public:
  // The screen is kept before the key is taken, so the copy shows what the user saw when pressing
  // it.
  std::string Take() override {
    Keep();
    return script.Take();
  }
  std::string Wait() override {
    Keep();
    return script.Wait();
  }

  ScriptedKeys script;
  // Null until the Rig's constructor sets it; Keep reads through it without a check, so no key may
  // be asked for earlier.
  const VideoMemory* video = nullptr;
  std::vector<VideoMemory> screens;

  // Compares with the last kept screen only: a loop that polls an unchanged screen adds one copy,
  // while a screen that comes back after another is kept again. The copies therefore stay in the
  // order of showing.
  void Keep() {
    if (!screens.empty() &&
        std::memcmp(screens.back().Data(), video->Data(), VideoMemory::kPageBytes) == 0)
      return;
    screens.push_back(*video);
  }
};

// A pause shows the screen to the user too.
class WatchedClock : public VirtualClock {
 public:
  explicit WatchedClock(WatchedKeys& keys) : keys_(keys) {}
  void Sleep(double seconds) override {
    keys_.Keep();
    VirtualClock::Sleep(seconds);
  }

 private:
  // A reference, so the keys must outlive the clock; the Rig declares them first.
  WatchedKeys& keys_;
};

// The comma inside "a,b" is there to catch a reset that splits the line at each comma. Between
// these two lines only the first field differs, " 49" against "0".
const std::string kSettings = "\" 49\",\" 6\",\"a,b\",\" 1\",\"x\",\"\"\r\n";
const std::string kResetSettings = "\"0\",\" 6\",\"a,b\",\" 1\",\"x\",\"\"\r\n";
// The length is given because a string built from the literal alone would end at its first zero
// byte. The 11 bytes are the 7 letters, the bytes 0, 1 and 255, and the literal's own closing
// zero. A copy made as text would not come out equal.
const std::string kProgram = std::string("program\0\x01\xff", 11);

// A file that cannot be opened gives an empty string, which the failure cases rely on where the
// master has no zlp.dat to compare.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

// The names and contents of the regular files of a folder.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  // Keyed by name, so comparing two folders also shows a file too many, such as a temporary one
  // left behind. Subfolders are passed over and need a check of their own.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadAll(entry.path());
  }
  return files;
}

// Rows are compared at their full 80 columns, so remains of an earlier screen to the right of the
// text fail the test too.
std::string Line(const std::string& text) { return PadTo(text, 80); }
// The text as it stands from the column on, the rest of the row blank.
std::string At(int column, const std::string& text) {
  // Columns count from 1: At(10, text) puts nine blanks before the text.
  return Line(Blanks(static_cast<std::size_t>(column - 1)) + text);
}
}  // namespace

// A master disk, a floppy and two hard disks in temporary folders, and a
// machine to run the installer on.
struct Rig {
  Rig() {
    for (const fs::path& folder : {master, floppy, home, opt}) fs::create_directories(folder);
    Write(master / "zelpo", kProgram);
    // Mode 0750, unlike what a newly written file gets, so that a copy that does not carry the
    // permissions over is noticed.
    fs::permissions(master / "zelpo",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    Write(master / "COPYZLP", "installer");
    Write(master / "README", "read me\r\n");
    Write(master / "zlp.dat", kSettings);
    // A subfolder on the master, to show that only files of its top level are copied.
    fs::create_directory(master / "extras");
    Write(master / "extras" / "notes", "not on the top folder");
    drives.Set('A', Drive::At(master));
    drives.Set('B', Drive::At(floppy));
    drives.Set('C', Drive::At(home));
    drives.Set('D', Drive::At(opt));
    // This points into the Rig's own machine, so a Rig must stay where it was built and not be
    // copied.
    keys.video = &machine.video;
  }

  // Each key waits until the installer waits for one (a flush cannot take it).
  void Keys(const std::vector<std::string>& script) {
    // A key added to the script without the barrier counts as typed ahead: the installer can meet
    // it when it merely looks at the keyboard before copying.
    for (const auto& key : script) keys.script.Add({kBarrier, key});
  }
  // The run stops where the keys run out; the screen is left as it was then.
  void RunUntilKeysRunOut() { EXPECT_THROW(RunCopyzlp(machine, drives), KeysExhausted); }
  // The status is 0 after a finished copy and also when the user quits with Esc; a copy that
  // failed gives 1.
  int Run() { return RunCopyzlp(machine, drives); }

  std::string Row(int row) const { return RowText(machine.video, 0, row); }
  uint8_t Attr(int row, int column) const { return machine.video.AttrAt(0, row, column); }
  int Beeps() const { return machine.console.BeepCount(); }
  // Looks at the characters only; colours left on a blank screen do not count.
  bool ScreenIsBlank() const {
    for (int row = 1; row <= 25; ++row) {
      if (Row(row) != Blanks(80)) return false;
    }
    return true;
  }
  // The first kept screen that shows the text on the row.
  const VideoMemory* ScreenWith(int row, const std::string& text) const {
    // The pointer returned leads into keys.screens, so it is good only until another screen is
    // kept; null when no kept screen matches.
    for (const auto& screen : keys.screens) {
      if (RowText(screen, 0, row).find(text) != std::string::npos) return &screen;
    }
    return nullptr;
  }
  // Finds text that stands within one row, on screens that were up at a look at the keyboard or at
  // a pause.
  bool EverShown(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (ScreenWith(row, text)) return true;
    }
    return false;
  }

  // The order of these members matters, as they are built from top to bottom: the paths need root,
  // the clock needs keys, and the machine needs keys, clock, printer and master.
  TempDir root;
  fs::path master = root.Path() / "master";
  fs::path floppy = root.Path() / "floppy";
  fs::path home = root.Path() / "home";
  fs::path opt = root.Path() / "opt";
  WatchedKeys keys;
  WatchedClock clock{keys};
  CapturePrinter printer;
  Machine machine{keys, clock, printer, master};
  DriveTable drives;
};

constexpr uint8_t kPlain = MakeAttribute(7, 0);
constexpr uint8_t kHighlight = MakeAttribute(0, 7);

const std::string kPromptTitle = " This ZELPO master disk must be located in drive A: ";
const std::string kMenuFloppy = "  F -- to copy ZELPO to a floppy diskette. ";
const std::string kFloppyReminder = "This disk MUST be formatted  (with DOS in A: type FORMAT B:) ";
const std::string kDriveQuestion = " This program copies ZELPO to a hard disk on either C: or D:  ";
const std::string kExplanation = "     ZELPO-COPY establishes a new subdirectory on your hard";
const std::string kCompleted = "Copying completed - type any key to terminate";

TEST(Installer, StartPromptBlock) {
  Rig r;
  r.RunUntilKeysRunOut();
  EXPECT_EQ(r.Row(11), Blanks(80));
  EXPECT_EQ(r.Row(12), Line(kPromptTitle));
  EXPECT_EQ(r.Row(13), Blanks(80));
  EXPECT_EQ(r.Row(14), Line("Type <Return> or <Enter> if the above is true,"));
  EXPECT_EQ(r.Row(15) + r.Row(16), Blanks(160));
  EXPECT_EQ(r.Row(17), Line("If ZELPO is NOT in drive A: to avoid damage to your master disk "));
  EXPECT_EQ(r.Row(18), Line("type <ESC> to quit and place the ZELPO disk in drive A: "));
  EXPECT_EQ(r.Attr(12, 1), kHighlight);
  // With its leading and closing blanks the title is 52 characters long, so the highlight must
  // cover column 52 and end there.
  EXPECT_EQ(r.Attr(12, 52), kHighlight);
  EXPECT_EQ(r.Attr(12, 53), kPlain);
  EXPECT_EQ(r.Attr(14, 1), kPlain);
  EXPECT_EQ(r.machine.console.Row(), 19);
  EXPECT_EQ(r.machine.console.Column(), 1);
  EXPECT_TRUE(r.machine.console.CursorVisible());
}

TEST(Installer, EscAtTheStartPromptClearsAndEnds) {
  Rig r;
  r.Keys({keys::kEsc});
  EXPECT_EQ(r.Run(), 0);
  EXPECT_TRUE(r.ScreenIsBlank());
  EXPECT_EQ(r.Beeps(), 0);
}

TEST(Installer, WrongKeyAtTheStartPromptIsEchoedAndTheBlockPrintedAgain) {
  Rig r;
  r.Keys({"x", "?"});
  r.RunUntilKeysRunOut();
  EXPECT_EQ(r.Beeps(), 2);
  // Each block starts right after the echoed key; the blocks have scrolled
  // the first one up eight rows.
  EXPECT_EQ(r.Row(4), Line(kPromptTitle));
  // Each block moves the cursor down 7 rows, from 12 to 19, so the three titles belong on rows 12,
  // 19 and 26 and the cursor ends on 33. That is 8 past row 25, and after scrolling the titles
  // stand on 4, 11 and 18.
  EXPECT_EQ(r.Row(11), Line("x" + kPromptTitle));
  EXPECT_EQ(r.Row(18), Line("?" + kPromptTitle));
  // The echoed key keeps the plain colours; the highlight starts with the title in column 2.
  EXPECT_EQ(r.Attr(18, 1), kPlain);
  EXPECT_EQ(r.Attr(18, 2), kHighlight);
  EXPECT_EQ(r.Row(20), Line("Type <Return> or <Enter> if the above is true,"));
  EXPECT_EQ(r.Row(23), Line("If ZELPO is NOT in drive A: to avoid damage to your master disk "));
  EXPECT_EQ(r.Row(24), Line("type <ESC> to quit and place the ZELPO disk in drive A: "));
  EXPECT_EQ(r.Row(25), Blanks(80));
}

TEST(Installer, EnterShowsTheMenu) {
  Rig r;
  r.Keys({"z", keys::kEnter});
  r.RunUntilKeysRunOut();
  EXPECT_EQ(r.Beeps(), 1);
  EXPECT_FALSE(r.machine.console.CursorVisible());
  const std::vector<std::string> menu = {" Type  ",
                                         "",
                                         kMenuFloppy,
                                         "       (Must be formatted and in drive B:)",
                                         "",
                                         "  H -- to copy to a hard disk drive.  ",
                                         "         (Must be drive C: )",
                                         "",
                                         "  <Esc> to quit this program "};
  for (int row = 1; row <= 25; ++row) {
    // The menu's nine lines fill rows 12 to 20; each other row must be blank, which also shows
    // that the start prompt and the echoed "z" are gone.
    const bool inMenu = row >= 12 && row < 12 + static_cast<int>(menu.size());
    EXPECT_EQ(r.Row(row), inMenu ? Line(menu[static_cast<std::size_t>(row - 12)]) : Blanks(80))
        << row;
  }
  EXPECT_EQ(r.Attr(12, 1), kPlain);
}

TEST(Installer, EscAtTheMenuEndsWithoutClearing) {
  Rig r;
  r.Keys({keys::kEnter, keys::kEsc});
  EXPECT_EQ(r.Run(), 0);
  // Unlike Esc at the start prompt, this one leaves the menu standing on the screen.
  EXPECT_EQ(r.Row(14), Line(kMenuFloppy));
  EXPECT_EQ(r.Beeps(), 0);
}

TEST(Installer, MenuTakesFAndHInEitherCaseAndBeepsAtOtherKeys) {
  struct Case {
    std::string key;
    int row;
    std::string text;
  } cases[] = {{"f", 11, kFloppyReminder},
               {"F", 11, kFloppyReminder},
               {"h", 8, kDriveQuestion},
               {"H", 8, kDriveQuestion}};
  for (const auto& c : cases) {
    Rig r;
    // The first Enter leaves the start prompt. The four keys after it are wrong ones at the menu,
    // the second Enter among them, which makes the 4 beeps; c.key must still work after them.
    r.Keys({keys::kEnter, "g", keys::kUp, "5", keys::kEnter, c.key});
    r.RunUntilKeysRunOut();
    EXPECT_EQ(r.Beeps(), 4) << c.key;  // an extended key beeps once
    // Searched for within the row, as the two screens start their text in different columns, 1 and
    // 10.
    EXPECT_NE(r.Row(c.row).find(c.text), std::string::npos) << c.key;
  }
}

TEST(Installer, FloppyReminder) {
  Rig r;
  r.Keys({keys::kEnter, "f"});
  r.RunUntilKeysRunOut();
  EXPECT_EQ(r.Row(1), Blanks(80));
  EXPECT_EQ(r.Row(11), Line(kFloppyReminder));
  EXPECT_EQ(r.Row(12), Blanks(80));
  EXPECT_EQ(r.Row(13), Line("Type <ESC> now to quit and format the disk, <ENTER> to continue."));
  EXPECT_EQ(r.Attr(11, 1), kHighlight);
  EXPECT_EQ(r.Attr(11, 61), kHighlight);
  EXPECT_EQ(r.Attr(11, 62), kPlain);
  EXPECT_EQ(r.Attr(13, 1), kPlain);
}

TEST(Installer, DriveChoice) {
  Rig r;
  r.Keys({keys::kEnter, "h"});
  r.RunUntilKeysRunOut();
  EXPECT_EQ(r.Row(8), At(10, kDriveQuestion));
  EXPECT_EQ(r.Row(11), At(10, "        Type the letter corresponding the hard drive location "));
  EXPECT_EQ(r.Row(12), At(10, "        for ZELPO                                               "));
  EXPECT_EQ(r.Attr(8, 10), kPlain);
  EXPECT_EQ(r.Attr(12, 9), kPlain);
  EXPECT_EQ(r.Attr(11, 10), kHighlight);
  // The highlight runs on through the closing blanks: the word ZELPO ends in column 26, the
  // coloured field in column 73.
  EXPECT_EQ(r.Attr(12, 73), kHighlight);
  EXPECT_EQ(r.Attr(12, 74), kPlain);
  // The console must be back to plain colours after the highlighted lines, or what is printed next
  // would take them over.
  EXPECT_EQ(r.machine.console.Attribute(), kPlain);
  EXPECT_EQ(r.machine.console.Border(), 0);
}

TEST(Installer, WrongDriveLetterBeepsAndRedraws) {
  Rig r;
  // "A" is a drive the table knows, yet no hard disk to choose, so it beeps just like "e".
  r.Keys({keys::kEnter, "h", "e", "A"});
  r.RunUntilKeysRunOut();
  EXPECT_EQ(r.Beeps(), 2);
  // The question is on the same row as before, so the redrawing neither scrolls the screen nor
  // echoes the wrong letters.
  EXPECT_EQ(r.Row(8), At(10, kDriveQuestion));
  EXPECT_EQ(r.Row(12).substr(0, 9), Blanks(9));
}

TEST(Installer, HardDiskExplanation) {
  Rig r;
  r.Keys({keys::kEnter, "h", "c"});
  r.RunUntilKeysRunOut();
  EXPECT_EQ(r.Row(6), At(10, kExplanation));
  EXPECT_EQ(r.Row(7), At(10, "  drive called 'ZELPO'.  It copies all program files to "));
  EXPECT_EQ(r.Row(8), At(10, "  this directory.  To access ZELPO simply type 'CD \\ZELPO'."));
  EXPECT_EQ(r.Row(24), At(10, " Type <Enter> to continue     <Esc> to quit"));
  EXPECT_EQ(r.machine.console.Row(), 24);
}

TEST(Installer, WarningScreensIgnoreOtherKeysAndEscClears) {
  const std::vector<std::string> cases[] = {
      {keys::kEnter, "f", "x", keys::kUp, " ", keys::kEsc},
      {keys::kEnter, "h", "d", "x", keys::kUp, " ", keys::kEsc},
  };
  for (const auto& script : cases) {
    Rig r;
    r.Keys(script);
    EXPECT_EQ(r.Run(), 0);
    EXPECT_EQ(r.Beeps(), 0);
    EXPECT_TRUE(r.ScreenIsBlank());
    EXPECT_TRUE(fs::is_empty(r.floppy));
    // Quitting at the warning must leave the disk as it was, without even an empty ZELPO
    // directory.
    EXPECT_TRUE(fs::is_empty(r.opt));
  }
}

TEST(Installer, EscTypedAheadOfTheCopyEndsBeforeCopying) {
  const std::vector<std::string> cases[] = {
      {keys::kEnter, "f", keys::kEnter},
      {keys::kEnter, "h", "c", keys::kEnter},
  };
  for (const auto& script : cases) {
    Rig r;
    r.Keys(script);
    r.keys.script.Add({keys::kEsc});  // typed while the last screen was still up
    EXPECT_EQ(r.Run(), 0);
    EXPECT_TRUE(r.ScreenIsBlank());
    // Shows that the Esc was really taken by the look at the keyboard before the copy, and not
    // left in the queue.
    EXPECT_TRUE(r.keys.script.Empty());
    EXPECT_TRUE(fs::is_empty(r.floppy));
    EXPECT_TRUE(fs::is_empty(r.home));
  }
}

TEST(Installer, HardDiskCopyToEitherDrive) {
  struct Case {
    std::string letter;
    // A pointer to a member, because the table is built before the Rig whose folder it names.
    fs::path Rig::*disk;
    std::string title;
  } cases[] = {{"c", &Rig::home, " Copying ZELPO from A: to C:\\ZELPO "},
               {"D", &Rig::opt, " Copying ZELPO from A: to D:\\ZELPO "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    Rig r;
    const auto masterBefore = FilesOf(r.master);
    // A key typed ahead that is not Esc does not stop the copy.
    r.Keys({keys::kEnter, "h", c.letter, keys::kEnter});
    r.keys.script.Add({"q"});
    // The first "x" is the wrong key that beeps on the closing instructions, Enter leaves them,
    // and the last "x" is the "any key" that ends the program.
    r.Keys({"x", keys::kEnter, "x"});
    EXPECT_EQ(r.Run(), 0);
    EXPECT_EQ(r.Beeps(), 1);  // the wrong key on the closing instructions
    EXPECT_TRUE(r.ScreenIsBlank());
    EXPECT_TRUE(r.keys.script.Empty());

    auto expected = masterBefore;
    expected["zlp.dat"] = kResetSettings;
    // The member pointer is applied before the slash, so this is the ZELPO folder on the disk the
    // case names.
    const fs::path installed = r.*c.disk / "ZELPO";
    EXPECT_EQ(FilesOf(installed), expected);
    EXPECT_FALSE(fs::exists(installed / "extras"));
    EXPECT_EQ(fs::status(installed / "zelpo").permissions(),
              fs::status(r.master / "zelpo").permissions());
    EXPECT_EQ(FilesOf(r.master), masterBefore);

    // Later screens have replaced this one by the time the run ends, so it is looked up among the
    // kept copies.
    const VideoMemory* copying = r.ScreenWith(2, c.title);
    ASSERT_NE(copying, nullptr);
    EXPECT_EQ(RowText(*copying, 0, 2), At(18, c.title));
    EXPECT_EQ(copying->AttrAt(0, 2, 18), kHighlight);
    // A title of n characters that starts in column 18 ends in column 17 + n; these have 35, so
    // the last is column 52.
    EXPECT_EQ(copying->AttrAt(0, 2, 17 + static_cast<int>(c.title.size())), kHighlight);
    // The settings file is listed and counted like the others; the extras folder is not.
    const char* shown[] = {"A:\\COPYZLP", "A:\\README", "A:\\zelpo", "A:\\zlp.dat",
                           "        4 file(s) copied"};
    for (int row = 3; row <= 7; ++row) {
      EXPECT_EQ(RowText(*copying, 0, row), Line(shown[row - 3]));
      EXPECT_EQ(copying->AttrAt(0, row, 1), kPlain);
    }

    const VideoMemory* closing = r.ScreenWith(9, "Whenever you want to use ZELPO");
    ASSERT_NE(closing, nullptr);
    const char* rows[] = {
        "  Whenever you want to use ZELPO,  at your hard drive main directory type ",
        "",
        "                             CD \\ZELPO",
        "",
        "                    Then, type 'ZELPO' to run the program.",
        ""};
    for (int row = 9; row <= 14; ++row) EXPECT_EQ(RowText(*closing, 0, row), Line(rows[row - 9]));
    EXPECT_EQ(RowText(*closing, 0, 24), At(3, " Type <Enter> to continue "));

    const VideoMemory* done = r.ScreenWith(22, kCompleted);
    ASSERT_NE(done, nullptr);
    for (int row = 1; row <= 25; ++row) {
      // Nothing but the closing line may be left, so the instructions must have been cleared
      // first.
      EXPECT_EQ(RowText(*done, 0, row), row == 22 ? At(20, kCompleted) : Blanks(80));
    }
  }
}

TEST(Installer, FloppyCopyFindsTheSettingsFileWhateverItsCase) {
  Rig r;
  fs::rename(r.master / "zlp.dat", r.master / "ZLP.DAT");
  const auto masterBefore = FilesOf(r.master);
  r.Keys({keys::kEnter, "f", keys::kEnter, "x", keys::kEnter, "x"});
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(r.Beeps(), 1);

  auto expected = masterBefore;
  // The copy keeps the name as the master spells it, and the reset has to find it under that
  // spelling.
  expected["ZLP.DAT"] = kResetSettings;
  // On a floppy the files go straight to the top level, with no ZELPO directory around them.
  EXPECT_EQ(FilesOf(r.floppy), expected);
  EXPECT_EQ(FilesOf(r.master), masterBefore);

  const std::string title = "Copying ZELPO from drive A: to drive B:";
  const VideoMemory* copying = r.ScreenWith(2, title);
  ASSERT_NE(copying, nullptr);
  EXPECT_EQ(RowText(*copying, 0, 2), At(18, title));
  EXPECT_EQ(copying->AttrAt(0, 2, 18), kHighlight);
  EXPECT_EQ(RowText(*copying, 0, 3), Line("A:\\COPYZLP"));
  EXPECT_EQ(RowText(*copying, 0, 7), Line("        4 file(s) copied"));

  const VideoMemory* closing = r.ScreenWith(10, "Normal opertion");
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(RowText(*closing, 0, 10),
            At(10, " Normal opertion will have the new ZELPO disk in drive A: and a "));
  EXPECT_EQ(RowText(*closing, 0, 11),
            At(10, " copy of the document disk in drive B: so you can access the "));
  EXPECT_EQ(RowText(*closing, 0, 12),
            At(10, " files.  See the README file to learn how to operate from on"));
  EXPECT_EQ(RowText(*closing, 0, 13), At(10, " disk."));
  // The floppy's prompt stands on row 25 from column 10 and ends in a full stop; the hard disk's
  // is on row 24 from column 3 without one.
  EXPECT_EQ(RowText(*closing, 0, 25), At(10, " Type <Enter> to continue. "));
  EXPECT_NE(r.ScreenWith(22, kCompleted), nullptr);
}

TEST(Installer, SecondRunReplacesTheEarlierCopies) {
  Rig r;
  const fs::path installed = r.home / "ZELPO";
  fs::create_directory(installed);
  // Longer than the new file, so that writing over it without cutting it off would leave a tail.
  Write(installed / "README", "an older README that is longer than the new one");
  // Differs from the master in more than the first field: the result must be the master's line
  // with that field reset, not the older line.
  Write(installed / "zlp.dat", "\" 55\",\" 5\",\"\",\" 0\",\"\",\"\"\r\n");
  Write(installed / "zelpo", "old");
  r.Keys({keys::kEnter, "h", "c", keys::kEnter, keys::kEnter, "x"});
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(ReadAll(installed / "README"), "read me\r\n");
  EXPECT_EQ(ReadAll(installed / "zelpo"), kProgram);
  EXPECT_EQ(ReadAll(installed / "zlp.dat"), kResetSettings);
  EXPECT_EQ(ReadAll(r.master / "zlp.dat"), kSettings);
}

TEST(Installer, CopyOfAReadOnlyMasterFileCanBeReplacedByTheNextRun) {
  Rig r;
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(r.master / "README", readOnly);
  r.Keys({keys::kEnter, "h", "c", keys::kEnter, keys::kEnter, "x"});
  EXPECT_EQ(r.Run(), 0);
  // The mode goes from 0444 to 0644: the copy takes the master's permissions, with writing by the
  // owner added.
  EXPECT_EQ(fs::status(r.home / "ZELPO" / "README").permissions(),
            readOnly | fs::perms::owner_write);
}

TEST(Installer, FailedCopyShowsWhatAndWhyInsteadOfTheClosingInstructions) {
  const std::vector<std::string> toC = {keys::kEnter, "h", "c", keys::kEnter};
  struct Case {
    const char* name;
    // Runs on the new Rig before any key is queued and sets up the obstacle. The path it returns
    // is expected on row 13, between what failed and the reason.
    std::function<std::string(Rig&)> prepare;  // gives the path the screen shows
    std::vector<std::string> keys;
    std::string what;
    std::string reason;
  } cases[] = {
      {"no medium in B:",
       [](Rig& r) {
         r.drives.Set('B', Drive::Missing("/media/ann/ or /run/media/ann/",
                                          "no removable medium is mounted there"));
         return std::string("/media/ann/ or /run/media/ann/");
       },
       {keys::kEnter, "f", keys::kEnter},
       "Drive B: is not ready",
       "no removable medium is mounted there"},
      {"the directory cannot be made",
       [](Rig& r) {
         Write(r.home / "ZELPO", "a file in the way");
         return (r.home / "ZELPO").string();
       },
       toC, "Cannot create the directory C:\\ZELPO", "File exists"},
      {"a file cannot be copied",
       [](Rig& r) {
         fs::create_directories(r.home / "ZELPO" / "README");
         return (r.home / "ZELPO" / "README").string();
       },
       toC, "Cannot copy README to C:\\ZELPO", "Is a directory"},
      {"no settings file to reset",
       [](Rig& r) {
         // The other files can still be copied; the failure comes at the reset. With no such file
         // to take a spelling from, the screen names it ZLP.DAT.
         fs::remove(r.master / "zlp.dat");
         return (r.home / "ZELPO" / "ZLP.DAT").string();
       },
       toC, "Cannot open the copied settings file C:\\ZELPO\\ZLP.DAT",
       "the master disk holds no ZLP.DAT"},
      {"no temporary copy fits beside the older one",
       [](Rig& r) {
         // A disk so deep that the copies' names fit but not the names of the
         // temporary files beside them.
         fs::path deep = r.opt;
         // Each turn adds a slash and a name, at most 200 letters long, until the path has exactly
         // 4074 characters: with 300 to go, 151 are added, then 149. ZELPO/COPYZLP brings it to
         // 4088, within the 4095 that Linux allows, but a temporary name 8 or more characters
         // longer no longer fits.
         for (std::size_t need; (need = 4074 - deep.string().size()) > 0;) {
           deep /= std::string(need - 1 <= 200 ? need - 1 : 150, 'd');
         }
         fs::create_directories(deep);
         r.drives.Set('D', Drive::At(deep));
         return (deep / "ZELPO" / "COPYZLP").string();
       },
       {keys::kEnter, "h", "d", keys::kEnter},
       "Cannot copy COPYZLP to D:\\ZELPO",
       "File name too long"},
      {"the target is the master disk",
       [](Rig& r) {
         fs::rename(r.master, r.home / "ZELPO");
         // Kept up to date because the checks after the run read the settings through r.master.
         r.master = r.home / "ZELPO";
         r.drives.Set('A', Drive::At(r.master));
         return r.master.string();
       },
       toC, "Cannot copy to C:\\ZELPO", "it is the master disk itself"},
      {"an older copy links to the master's own file",
       [](Rig& r) {
         fs::create_directory(r.home / "ZELPO");
         fs::create_symlink(r.master / "zlp.dat", r.home / "ZELPO" / "zlp.dat");
         return (r.home / "ZELPO" / "zlp.dat").string();
       },
       toC, "Cannot copy zlp.dat to C:\\ZELPO", "the file cannot be copied onto itself"},
      {"an older copy is a link into the master disk",
       [](Rig& r) {
         fs::create_directory(r.home / "ZELPO");
         // The link leads to a different file of the master, so a test for copying a file onto
         // itself would not catch it; writing through it would spoil the master's settings.
         fs::create_symlink(r.master / "zlp.dat", r.home / "ZELPO" / "README");
         return (r.home / "ZELPO" / "README").string();
       },
       toC, "Cannot copy README to C:\\ZELPO", "it is a link into the master disk"},
      {"the target folder leads into the master disk",
       [](Rig& r) {
         // The whole target is refused here, before any single file is named, because the ZELPO
         // folder itself lies inside the master.
         fs::create_directory_symlink(r.master / "extras", r.home / "ZELPO");
         return (r.home / "ZELPO").string();
       },
       toC, "Cannot copy to C:\\ZELPO", "it leads into the master disk"},
      {"the master disk cannot be found",
       [](Rig& r) {
         // Drive A: is reported only once the copy begins; the menu and the reminder come up
         // without it.
         r.drives.Set('A', Drive::Missing("/proc/self/exe", "No such file or directory"));
         return std::string("/proc/self/exe");
       },
       {keys::kEnter, "f", keys::kEnter},
       "Drive A: is not ready",
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    const std::string path = c.prepare(r);
    // Read after prepare, which may have moved or removed the file; a removed one reads as empty
    // both times.
    const std::string settingsBefore = ReadAll(r.master / "zlp.dat");
    r.Keys(c.keys);
    // The failure screen waits for one key of any kind before it clears.
    r.Keys({"x"});
    EXPECT_EQ(r.Run(), 1);
    EXPECT_TRUE(r.ScreenIsBlank());
    EXPECT_TRUE(r.keys.script.Empty());
    EXPECT_FALSE(r.EverShown("Copying completed"));
    EXPECT_FALSE(r.EverShown("Whenever you want to use ZELPO"));
    EXPECT_FALSE(r.EverShown("Normal opertion"));
    EXPECT_EQ(ReadAll(r.master / "zlp.dat"), settingsBefore);

    const VideoMemory* failed = r.ScreenWith(10, " ZELPO could not be copied ");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(RowText(*failed, 0, 10), At(10, " ZELPO could not be copied "));
    EXPECT_EQ(failed->AttrAt(0, 10, 10), kHighlight);
    EXPECT_EQ(RowText(*failed, 0, 12), At(10, c.what));
    // A path over 70 characters is shown by its end: three dots and the last 67 make 70, which
    // fill columns 10 to 79. Of a path of 4088 characters the first 4021 are dropped.
    const std::string shownPath = path.size() <= 70 ? path : "..." + path.substr(path.size() - 67);
    EXPECT_EQ(RowText(*failed, 0, 13), At(10, shownPath));
    EXPECT_EQ(RowText(*failed, 0, 14), At(10, c.reason));
    EXPECT_EQ(RowText(*failed, 0, 24), At(10, " Type any key to quit "));
    EXPECT_EQ(failed->AttrAt(0, 12, 10), kPlain);
  }
}

TEST(Installer, OnlyTheProgramsFilesAreCopiedAndTheListInTheTargetStays) {
  Rig r;
  Write(r.master / "zelpo.1", "a manual page");
  for (const char* leftover :
       {"DRW-SIX.DAT", "DRW-SIX.DAT.new-Ab12Cd", "zlp.dat.new-Xy34Zw", "notes.txt"}) {
    // A list, two temporary files and a stranger's notes: none of them may reach the target, so
    // taking every file on the top level would be wrong.
    Write(r.master / leftover, "made by a run on the master disk");
  }
  const fs::path installed = r.home / "ZELPO";
  fs::create_directory(installed);
  Write(installed / "DRW-SIX.DAT", "the user's own list");
  r.Keys({keys::kEnter, "h", "c", keys::kEnter, keys::kEnter, "x"});
  EXPECT_EQ(r.Run(), 0);
  EXPECT_EQ(FilesOf(installed),
            (std::map<std::string, std::string>{{"COPYZLP", "installer"},
                                                {"DRW-SIX.DAT", "the user's own list"},
                                                {"README", "read me\r\n"},
                                                {"zelpo", kProgram},
                                                {"zelpo.1", "a manual page"},
                                                {"zlp.dat", kResetSettings}}));
  const VideoMemory* copying = r.ScreenWith(8, "file(s) copied");
  ASSERT_NE(copying, nullptr);
  // The names start on row 3 in sorted order, which puts zelpo.1 between zelpo on row 5 and
  // zlp.dat on row 7; the count follows on row 8.
  EXPECT_EQ(RowText(*copying, 0, 6), Line("A:\\zelpo.1"));
  EXPECT_EQ(RowText(*copying, 0, 8), Line("        5 file(s) copied"));
}

TEST(Installer, AnOlderCopyThatIsALinkIsReplacedNotWrittenThrough) {
  Rig r;
  const fs::path installed = r.home / "ZELPO";
  fs::create_directory(installed);
  Write(r.root / "elsewhere", "not the installer's");
  // This link leads outside the master disk, so the copy goes ahead, whereas a link into the
  // master is refused. It must take the place of the link and leave the file behind it alone.
  fs::create_symlink(r.root / "elsewhere", installed / "README");
  r.Keys({keys::kEnter, "h", "c", keys::kEnter, keys::kEnter, "x"});
  EXPECT_EQ(r.Run(), 0);
  EXPECT_FALSE(fs::is_symlink(installed / "README"));
  EXPECT_EQ(ReadAll(installed / "README"), "read me\r\n");
  EXPECT_EQ(ReadAll(r.root / "elsewhere"), "not the installer's");
}

TEST(Installer, AFullDiskLeavesEveryOlderCopyWholeAndNoTemporaryFile) {
  Rig r;
  const std::string program(100'000, 'p');
  Write(r.master / "zelpo", program);
  const fs::path installed = r.home / "ZELPO";
  fs::create_directory(installed);
  const std::map<std::string, std::string> old = {
      {"COPYZLP", "old installer"},
      {"README", "old README"},
      {"zelpo", "old program, whole"},
      {"zlp.dat", "\" 55\",\" 5\",\"\",\" 0\",\"\",\"\"\r\n"}};
  for (const auto& [name, content] : old) Write(installed / name, content);
  r.Keys({keys::kEnter, "h", "c", keys::kEnter, "x"});
  {
    // Room for the small files, not for the program.
    FileSizeLimit full(1000);
    EXPECT_EQ(r.Run(), 1);
  }
  auto expected = old;
  expected["COPYZLP"] = "installer";  // copied whole before the disk was full
  expected["README"] = "read me\r\n";
  // zelpo keeps its old content, so the new one cannot have been written straight over it. zlp.dat
  // comes after it and is not reached, and a temporary file left behind would make the two maps
  // differ.
  EXPECT_EQ(FilesOf(installed), expected);
  const VideoMemory* failed = r.ScreenWith(10, " ZELPO could not be copied ");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(RowText(*failed, 0, 12), At(10, "Cannot copy zelpo to C:\\ZELPO"));
  // The reason is the system's own text for a file over the size limit, which the test uses to
  // bring on the failure of a full disk.
  EXPECT_EQ(RowText(*failed, 0, 14), At(10, "File too large"));
}

TEST(Installer, ASettingsFileThatCannotBeReplacedIsReportedWithTheReason) {
  TempDir root;
  // So deep that the file fits but no temporary file beside it does.
  fs::path deep = root.Path();
  // Ends at exactly 4080 characters, as long as the deep ZELPO folder in the failure cases.
  // "/zlp.dat" makes 4088, which still fits into Linux's 4095; a temporary name 8 or more
  // characters longer does not.
  for (std::size_t need; (need = 4080 - deep.string().size()) > 0;) {
    deep /= std::string(need - 1 <= 200 ? need - 1 : 150, 'd');
  }
  fs::create_directories(deep);
  Write(deep / "zlp.dat", kSettings);
  // The first argument is the file to change, the second the name by which the message calls it.
  // The result is empty when the reset worked.
  const auto failure = ResetPoolSize(deep / "zlp.dat", "D:\\ZELPO\\ZLP.DAT");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->what, "Cannot write the copied settings file D:\\ZELPO\\ZLP.DAT");
  EXPECT_EQ(failure->reason, "File name too long");
  // The old line must still be whole: when no temporary file can be made, the settings are not to
  // be written in place instead.
  EXPECT_EQ(ReadAll(deep / "zlp.dat"), kSettings);
}
