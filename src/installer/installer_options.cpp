#include "installer/installer_options.h"

#include <CLI/CLI.hpp>
#include <ostream>

std::optional<int> RunInstallerOptions(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err) {
  if (argc <= 1) return std::nullopt;
  CLI::App copyzlp(
      "COPYZLP, the installer of ZELPO. Run without arguments from the master disk (the folder "
      "that\n"
      "holds zelpo, COPYZLP and zlp.dat), it copies the program to a removable medium or into a\n"
      "new folder ZELPO on a hard disk, in this terminal.",
      "COPYZLP");
  copyzlp.set_version_flag("--version", kCopyzlpVersion, "print the version and end");
  try {
    copyzlp.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return copyzlp.exit(error, out, err);
    err << "COPYZLP: " << error.what() << "\n"
        << "Usage: COPYZLP [--help | --version]\n"
        << "Run 'COPYZLP' without arguments to install ZELPO.\n";
    return 2;
  }
  // Arguments that parse and ask for nothing: there are none.
  return std::nullopt;
}
