#include "installer/copyzlp.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/disk_copy.h"
#include "screen/text_lines.h"
#include "text/text_forms.h"

namespace {
enum class Target { Quit, Floppy, HardDisk };

constexpr double kCopyListSeconds = 1.5;

void PlainText(Console& console) { console.Color(7, 0, 0); }
void Highlight(Console& console) { console.Color(0, 7, 0); }

// The texts of the screens, printed line by line as the PC prints them.
constexpr std::string_view kMasterDiskHeading =
    " This ZELPO master disk must be located in drive A: ";
constexpr std::array<std::string_view, 5> kMasterDiskLines{
    "Type <Return> or <Enter> if the above is true,",
    "",
    "",
    "If ZELPO is NOT in drive A: to avoid damage to your master disk ",
    "type <ESC> to quit and place the ZELPO disk in drive A: ",
};
constexpr std::array<std::string_view, 9> kMenuLines{
    " Type  ",
    "",
    "  F -- to copy ZELPO to a floppy diskette. ",
    "       (Must be formatted and in drive B:)",
    "",
    "  H -- to copy to a hard disk drive.  ",
    "         (Must be drive C: )",
    "",
    "  <Esc> to quit this program ",
};
constexpr std::array<std::string_view, 2> kDriveQuestion{
    "        Type the letter corresponding the hard drive location ",
    "        for ZELPO                                               ",
};
constexpr std::array<std::string_view, 3> kHardDiskExplanation{
    "     ZELPO-COPY establishes a new subdirectory on your hard",
    "  drive called 'ZELPO'.  It copies all program files to ",
    "  this directory.  To access ZELPO simply type 'CD \\ZELPO'.",
};
constexpr std::array<std::string_view, 4> kFloppyClosing{
    " Normal opertion will have the new ZELPO disk in drive A: and a ",
    " copy of the document disk in drive B: so you can access the ",
    " files.  See the README file to learn how to operate from on",
    " disk.",
};

// The block asks the user to make sure the master disk is in drive A:. A
// wrong key is echoed and the block printed again right after it.
bool StartPrompt(Machine& machine) {
  Console& console = machine.console;
  console.Cls();
  console.Locate(12, 1);
  for (;;) {
    Highlight(console);
    console.PrintLine(kMasterDiskHeading);
    console.PrintLine();
    PlainText(console);
    PrintLines(console, kMasterDiskLines);
    const std::string key = machine.keyboard.WaitKey();
    console.Print(key);
    if (key == keys::kEsc) {
      console.Cls();
      return false;
    }
    if (key == keys::kEnter) return true;
    console.Beep();
  }
}

Target Menu(Machine& machine) {
  Console& console = machine.console;
  PlainText(console);
  console.Locate(12, 1);
  PrintLines(console, kMenuLines);
  machine.keyboard.Flush();
  for (;;) {
    const std::string key = UpperKey(machine.keyboard.WaitKey());
    if (key == keys::kEsc) return Target::Quit;  // the menu stays on the screen
    if (key == "F") return Target::Floppy;
    if (key == "H") return Target::HardDisk;
    console.Beep();
    machine.keyboard.Flush();
  }
}

// Only Enter goes on; every other key beeps.
void WaitForEnter(Machine& machine) {
  machine.keyboard.Flush();
  while (machine.keyboard.WaitKey() != keys::kEnter) {
    machine.console.Beep();
    machine.keyboard.Flush();
  }
}

// Enter goes on, Esc clears the screen and quits; other keys are ignored.
bool EnterOrEsc(Machine& machine) {
  for (;;) {
    machine.keyboard.Flush();
    const std::string key = machine.keyboard.WaitKey();
    if (key == keys::kEnter) return true;
    if (key == keys::kEsc) {
      machine.console.Cls();
      return false;
    }
  }
}

bool FloppyReminder(Machine& machine) {
  Console& console = machine.console;
  console.Cls();
  console.Print(Blanks(79));
  console.Locate(10, 1);
  console.PrintLine();
  Highlight(console);
  console.PrintLine("This disk MUST be formatted  (with DOS in A: type FORMAT B:) ");
  console.PrintLine();
  PlainText(console);
  console.PrintLine("Type <ESC> now to quit and format the disk, <ENTER> to continue.");
  return EnterOrEsc(machine);
}

// The letter of the hard disk, C or D; a wrong letter redraws the screen.
char ChooseDrive(Machine& machine) {
  Console& console = machine.console;
  for (;;) {
    console.Cls();
    console.Locate(12, 1);
    console.Print(Blanks(79));
    console.Locate(8, 10);
    console.PrintLine(" This program copies ZELPO to a hard disk on either C: or D:  ");
    Highlight(console);
    PrintLinesAt(console, 11, 10, kDriveQuestion);
    PlainText(console);
    const std::string key = UpperKey(machine.keyboard.WaitKey());
    if (key == "C" || key == "D") {
      machine.keyboard.Flush();
      return key[0];
    }
    console.Beep();
  }
}

bool HardDiskExplanation(Machine& machine) {
  Console& console = machine.console;
  console.Cls();
  PrintLinesAt(console, 6, 10, kHardDiskExplanation);
  console.Locate(24, 10);
  console.Print(" Type <Enter> to continue     <Esc> to quit");
  return EnterOrEsc(machine);
}

std::optional<CopyFailure> DriveReady(const DriveTable& drives, char letter) {
  const Drive& drive = drives.Of(letter);
  if (!drive.folder.empty()) return std::nullopt;
  return CopyFailure{std::string("Drive ") + letter + ": is not ready", drive.where, drive.problem};
}

// What COPY A:\*.* does: each file's name as it is copied, then the count.
std::optional<CopyFailure> CopyDisk(Machine& machine, const DriveTable& drives,
                                    const std::filesystem::path& target,
                                    const std::string& targetDosName,
                                    std::vector<std::filesystem::path>& copied) {
  if (auto failure = DriveReady(drives, 'A')) return failure;
  Console& console = machine.console;
  auto failure = CopyMasterFiles(
      drives.Of('A').folder, target, targetDosName,
      [&console](const std::string& name) { console.PrintLine("A:\\" + name); }, copied);
  if (failure) return failure;
  console.PrintLine(PrintUsing("#########", static_cast<double>(copied.size())) +
                    " file(s) copied");
  // A copy here takes a blink, not the minute a floppy took: hold the list
  // long enough to be read before the next screen clears it.
  machine.clock.Pause(kCopyListSeconds);
  return std::nullopt;
}

std::optional<CopyFailure> ResetCopiedSettings(const std::vector<std::filesystem::path>& copied,
                                               const std::filesystem::path& target,
                                               const std::string& dosName) {
  const std::filesystem::path settings = CopiedSettingsFile(copied);
  if (settings.empty()) {
    return CopyFailure{"Cannot open the copied settings file " + dosName,
                       (target / "ZLP.DAT").string(), "the master disk holds no ZLP.DAT"};
  }
  return ResetPoolSize(settings, dosName);
}

std::optional<CopyFailure> FloppyCopy(Machine& machine, const DriveTable& drives) {
  Console& console = machine.console;
  console.Cls();
  console.Locate(2, 18);
  Highlight(console);
  console.PrintLine("Copying ZELPO from drive A: to drive B:");
  PlainText(console);
  if (auto failure = DriveReady(drives, 'B')) return failure;
  const std::filesystem::path target = drives.Of('B').folder;
  std::vector<std::filesystem::path> copied;
  if (auto failure = CopyDisk(machine, drives, target, "B:\\", copied)) return failure;
  if (auto failure = ResetCopiedSettings(copied, target, "B:ZLP.DAT")) return failure;

  console.Cls();
  PrintLinesAt(console, 10, 10, kFloppyClosing);
  console.Locate(25, 10);
  console.Print(" Type <Enter> to continue. ");
  WaitForEnter(machine);
  return std::nullopt;
}

std::optional<CopyFailure> HardDiskCopy(Machine& machine, const DriveTable& drives, char letter) {
  Console& console = machine.console;
  const std::string installDir = std::string(1, letter) + ":\\ZELPO";
  if (auto failure = DriveReady(drives, letter)) return failure;
  const std::filesystem::path target = drives.Of(letter).folder / "ZELPO";
  if (auto failure = MakeDirectory(target, installDir)) return failure;
  console.Cls();
  console.Locate(2, 18);
  Highlight(console);
  console.PrintLine(" Copying ZELPO from A: to " + installDir + " ");
  PlainText(console);
  std::vector<std::filesystem::path> copied;
  if (auto failure = CopyDisk(machine, drives, target, installDir, copied)) return failure;
  if (auto failure = ResetCopiedSettings(copied, target, installDir + "\\ZLP.DAT")) return failure;

  console.Cls();
  console.Locate(9, 1);
  console.PrintLine("  Whenever you want to use ZELPO,  at your hard drive main directory type ");
  console.PrintLine();
  console.PrintLine(Blanks(29) + "CD " + installDir.substr(2));
  console.PrintLine();
  console.PrintLine("                    Then, type 'ZELPO' to run the program.");
  console.PrintLine();
  console.Locate(24, 3);
  console.Print(" Type <Enter> to continue ");
  WaitForEnter(machine);
  console.Cls();
  return std::nullopt;
}

void Completion(Machine& machine) {
  Console& console = machine.console;
  console.Cls();
  console.Locate(22, 20);
  console.PrintLine("Copying completed - type any key to terminate");
  machine.keyboard.Flush();
  machine.keyboard.WaitKey();
  console.Cls();
}

// A text on one row from column 10: a long path keeps its end, a long reason
// its start.
constexpr std::size_t kFailureWidth = 70;
std::string PathToFit(const std::string& path) {
  if (path.size() <= kFailureWidth) return path;
  return "..." + path.substr(path.size() - (kFailureWidth - 3));
}

// Stands in for the closing instructions when the copy could not be made.
int ShowFailure(Machine& machine, const CopyFailure& failure) {
  Console& console = machine.console;
  PlainText(console);
  console.Cls();
  console.Locate(10, 10);
  Highlight(console);
  console.Print(" ZELPO could not be copied ");
  PlainText(console);
  console.Locate(12, 10);
  console.Print(failure.what.substr(0, kFailureWidth));
  console.Locate(13, 10);
  console.Print(PathToFit(failure.path));
  console.Locate(14, 10);
  console.Print(failure.reason.substr(0, kFailureWidth));
  console.Locate(24, 10);
  console.Print(" Type any key to quit ");
  machine.keyboard.Flush();
  machine.keyboard.WaitKey();
  console.Cls();
  return 1;
}
}  // namespace

int RunCopyzlp(Machine& machine, const DriveTable& drives) {
  if (!StartPrompt(machine)) return 0;
  machine.console.Cls();
  machine.console.ShowCursor(false);

  const Target target = Menu(machine);
  if (target == Target::Quit) return 0;
  char letter = 'B';
  if (target == Target::Floppy && !FloppyReminder(machine)) return 0;
  if (target == Target::HardDisk) {
    letter = ChooseDrive(machine);
    if (!HardDiskExplanation(machine)) return 0;
  }

  machine.console.Cls();
  if (machine.keyboard.Inkey() == keys::kEsc) {
    machine.console.Cls();
    return 0;
  }
  const auto failure = target == Target::Floppy ? FloppyCopy(machine, drives)
                                                : HardDiskCopy(machine, drives, letter);
  if (failure) return ShowFailure(machine, *failure);
  Completion(machine);
  return 0;
}
