#include "commands/init_command.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "commands/command_line.h"
#include "commands/subcommand_rules.h"
#include "files/disk_copy.h"
#include "files/settings_file.h"
#include "signals/signal_watch.h"
#include "text/shown_text.h"
#include "text/text_forms.h"

namespace {

// "cannot copy README to d (d/README): Permission denied"; the path only
// where the words do not end with it.
std::string FailureText(const CopyFailure& failure) {
  std::string text = failure.what;
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (!text.ends_with(failure.path)) text += " (" + failure.path + ")";
  return text + ": " + failure.reason;
}

// Any entry of that name counts, a broken link or a folder too: whatever
// stands there, the folder is someone's and is not written over.
bool Holds(const std::filesystem::path& folder, const char* name) {
  std::error_code error;
  return std::filesystem::symlink_status(folder / name, error).type() !=
         std::filesystem::file_type::not_found;
}

}  // namespace

int RunInit(const std::filesystem::path& folder, const std::filesystem::path& master,
            std::ostream& out, std::ostream& err) {
  const std::string name = folder.string();
  if (!Holds(master, kSettingsFileName)) {
    return WorkFailed(err, "init",
                      "this zelpo runs from " + master.string() +
                          ", which holds no zlp.dat: it is no master disk, and nothing was copied");
  }
  if (Holds(folder, kSettingsFileName)) {
    return WorkFailed(err, "init",
                      name +
                          " already holds a zlp.dat: nothing was copied; start ZELPO there, "
                          "or name another folder");
  }
  if (auto failure = MakeDirectory(folder, name))
    return WorkFailed(err, "init", FailureText(*failure));
  // The folder stays ours while it is filled; the zlp.dat looked for again
  // under the lock is then sure to be none of another copy's.
  const Outcome<std::unique_ptr<FolderLock>> held = HoldFolderOf(folder / kSettingsFileName);
  if (!held) return WorkFailed(err, "init", held.Reason() + "; nothing was copied");
  if (Holds(folder, kSettingsFileName)) {
    return WorkFailed(err, "init", name + " already holds a zlp.dat: nothing was copied");
  }
  // The copy takes a blink: a signal meanwhile lets it end, so that no
  // temporary file stays behind, and is then told.
  const SignalWatch watch;
  std::vector<std::filesystem::path> copied;
  if (auto failure = CopyMasterFiles(
          master, folder, name, [](const std::string&) {}, copied)) {
    return WorkFailed(err, "init", FailureText(*failure));
  }
  const std::filesystem::path settings = CopiedSettingsFile(copied);
  if (settings.empty()) {
    return WorkFailed(err, "init", "no zlp.dat was copied from " + master.string());
  }
  if (auto failure = ResetPoolSize(settings, name)) {
    return WorkFailed(err, "init", FailureText(*failure));
  }
  if (watch.Interrupted()) {
    Tell(err, "init", "stopped by a signal, once ZELPO was copied to " + name);
    return 128 + watch.Signal();
  }
  out << WrapAtWords("zelpo init: ZELPO copied from " + EscapedText(master.string()) + " to " +
                     EscapedText(name) + " (" + Plural(copied.size(), "file", "files") +
                     "); start it there: cd " + EscapedText(name) + " && ./zelpo")
      << '\n';
  return out ? 0 : 1;
}

Subcommand AddInitCommand(CLI::App& zelpo) {
  auto folder = std::make_shared<std::string>(".");
  CLI::App* command = zelpo.add_subcommand(
      "init",
      "make a ZELPO folder of your own from the master disk this zelpo runs from, as COPYZLP "
      "does: its programs, README, manual pages and zlp.dat, the pool size not yet set");
  command
      ->add_option("folder", *folder,
                   "the folder to make or fill (the current folder unless named); one that "
                   "already holds a zlp.dat is refused")
      ->type_name("DIR");
  return {command, [folder](std::ostream& out, std::ostream& err) {
            std::string reason;
            const std::filesystem::path master = ProgramFolder(reason);
            if (master.empty()) {
              return WorkFailed(err, "init", "the master disk cannot be found: " + reason);
            }
            return RunInit(*folder, master, out, err);
          }};
}
