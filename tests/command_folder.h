// A folder as ZELPO keeps it, made the current one, and the command line run
// in it as a user runs it, for the tests of what every subcommand keeps to.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "list_fixture.h"
#include "temp_dir.h"

inline const std::string kSettings49 = "\" 49\",\" 6\",\"\",\" 1\",\"\",\"\"\r\n";

// A folder as ZELPO keeps it, the current one while the fixture lives.
class CommandFolder {
 public:
  CommandFolder() : before_(std::filesystem::current_path()) {
    Write("zlp.dat", kSettings49);
    Write("DRW-SIX.DAT", ListText(kDescription, kShortPool, "", Sets(5)));
    Write("bad.DAT", ListText(kDescription, kShortPool, "", {"  1  2  3  4  5 99"}));
    Write("results.csv", "3,7,12,15,21,30\n1,2,3,4,5,6\n");
    std::filesystem::current_path(dir_.Path());
  }
  ~CommandFolder() { std::filesystem::current_path(before_); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

 private:
  TempDir dir_;
  std::filesystem::path before_;
};

struct Ran {
  int status = 0;
  std::string out, err;
};

inline Ran Zelpo(const std::vector<std::string>& args, std::ostream* output = nullptr) {
  std::vector<const char*> argv{"zelpo"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  Ran run;
  run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(),
                              output != nullptr ? *output : out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}
