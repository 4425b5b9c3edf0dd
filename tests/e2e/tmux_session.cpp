#include "tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "signal_setting.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(10);
// The program reports a lone Esc after a short delay; input arriving sooner
// would make the Esc part of an Alt key.
constexpr auto kEscapeGap = std::chrono::milliseconds(80);
constexpr const char* kSession = "zelpo";

struct Output {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) != 0;)
    text.append(buffer, got);
  return text;
}

// Runs a program without a shell and collects what it writes. Into files, not
// pipes: the tmux server the first command starts keeps its copies open.
Output Run(const std::vector<std::string>& argv) {
  const SignalSetting waitedFor(SIGCHLD);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), &std::fclose);
  if (!out || !err) throw std::runtime_error("no temporary file");
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    LetEverySignalThrough();
    dup2(fileno(out.get()), STDOUT_FILENO);
    dup2(fileno(err.get()), STDERR_FILENO);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    unsetenv("TMUX");
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  Output result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadAll(out.get());
  result.err = ReadAll(err.get());
  return result;
}

std::string UniqueSocket() {
  static std::atomic<int> counter{0};
  std::random_device random;
  return "zelpo-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" +
         std::to_string(random() % 1000000);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Bytes in the UTF-8 character that starts with this byte.
std::size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

std::vector<std::string> Characters(std::string_view line) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t length = std::min(CharLength(static_cast<unsigned char>(line[i])), line.size() - i);
    characters.emplace_back(line.substr(i, length));
    i += length;
  }
  return characters;
}

void ApplySgr(TmuxCell& style, const std::string& parameters) {
  std::vector<int> codes;
  std::istringstream in(parameters);
  for (std::string part; std::getline(in, part, ';');)
    codes.push_back(part.empty() ? 0 : std::stoi(part));
  if (codes.empty()) codes.push_back(0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      style = TmuxCell{.lineDrawing = style.lineDrawing};
    } else if (code == 1) {
      style.bold = true;
    } else if (code == 5) {
      style.blink = true;
    } else if (code == 7) {
      style.reverse = true;
    } else if (code == 22) {
      style.bold = false;
    } else if (code == 25) {
      style.blink = false;
    } else if (code == 27) {
      style.reverse = false;
    } else if (code >= 30 && code <= 37) {
      style.fg = code - 30;
    } else if (code >= 40 && code <= 47) {
      style.bg = code - 40;
    } else if (code >= 90 && code <= 97) {
      style.fg = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      style.bg = code - 100 + 8;
    } else if (code == 39) {
      style.fg = -1;
    } else if (code == 49) {
      style.bg = -1;
    } else if ((code == 38 || code == 48) && i + 1 < codes.size()) {
      int& colour = code == 38 ? style.fg : style.bg;
      if (codes[i + 1] == 5 && i + 2 < codes.size()) {
        colour = codes[i + 2];
        i += 2;
      } else if (codes[i + 1] == 2 && i + 4 < codes.size()) {
        colour = -2;  // a true colour: not one the program draws with
        i += 4;
      }
    }
  }
}

// One line of capture-pane -e output, cell by cell. capture-pane writes only
// the changes from the cell before, across line ends too, so the style goes
// on from the line before.
std::vector<TmuxCell> ParseStyledLine(const std::string& line, TmuxCell& style) {
  std::vector<TmuxCell> cells;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      std::size_t end =
          line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
      if (end == std::string::npos) break;
      if (line[end] == 'm') ApplySgr(style, line.substr(i + 2, end - i - 2));
      i = end + 1;
      continue;
    }
    if (line[i] == '\x1b') {
      i += (i + 2 < line.size() && (line[i + 1] == '(' || line[i + 1] == ')')) ? 3 : 2;
      continue;
    }
    if (static_cast<unsigned char>(line[i]) < 0x20) {
      // Shift out and in: the terminal's line-drawing set.
      if (line[i] == '\x0e') style.lineDrawing = true;
      if (line[i] == '\x0f') style.lineDrawing = false;
      ++i;
      continue;
    }
    std::size_t length = std::min(CharLength(static_cast<unsigned char>(line[i])), line.size() - i);
    TmuxCell cell = style;
    cell.glyph = line.substr(i, length);
    cells.push_back(cell);
    i += length;
  }
  return cells;
}

}  // namespace

TmuxSession::TmuxSession(TmuxOptions options)
    : socket_(UniqueSocket()), columns_(options.columns), rows_(options.rows) {
  if (options.command.empty()) throw std::invalid_argument("TmuxSession needs a command");
  std::string pattern = (std::filesystem::temp_directory_path() / "zelpo-tmux-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  configDir_ = pattern;
  const auto config = configDir_ / "tmux.conf";
  std::ofstream(config) << "set -g default-terminal \"" << options.term << "\"\n"
                        << "set -g remain-on-exit on\n"
                        // no "Pane is dead" line: the screen stays as the program left it
                        << "set -g remain-on-exit-format \"\"\n"
                        << "set -g status off\n"
                        << "set -s escape-time 0\n";

  // env(1) sets the environment and then becomes the program, so the pane's
  // PID is the program's own.
  std::vector<std::string> command = {"env", "-u", "TMUX", "-u", "LINES", "-u", "COLUMNS"};
  if (!options.env.contains("LC_ALL")) command.insert(command.end(), {"-u", "LC_ALL"});
  if (!options.env.contains("LC_CTYPE")) command.insert(command.end(), {"-u", "LC_CTYPE"});
  command.push_back("TERM=" + options.term);
  command.push_back("LANG=" + options.lang);
  for (const auto& [name, value] : options.env) command.push_back(name + "=" + value);
  command.insert(command.end(), options.command.begin(), options.command.end());

  std::vector<std::string> arguments = {"-f",          config.string(),
                                        "new-session", "-d",
                                        "-s",          kSession,
                                        "-x",          std::to_string(options.columns),
                                        "-y",          std::to_string(options.rows),
                                        "-c",          options.dir.string()};
  arguments.insert(arguments.end(), command.begin(), command.end());
  std::vector<std::string> argv = {"tmux", "-L", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  Output started = Run(argv);
  if (started.status != 0) {
    std::filesystem::remove_all(configDir_);
    throw std::runtime_error("tmux did not start: " + started.err);
  }
  socketPath_ = Tmux({"display-message", "-p", "#{socket_path}"});
  while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
}

TmuxSession::~TmuxSession() {
  Run({"tmux", "-L", socket_, "kill-server"});
  // kill-server leaves the socket file behind.
  std::error_code ignored;
  if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ignored);
  std::filesystem::remove_all(configDir_, ignored);
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
  std::vector<std::string> argv = {"tmux", "-L", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  Output result = Run(argv);
  if (result.status != 0)
    throw std::runtime_error("tmux " + arguments.front() + " failed: " + result.err);
  return result.out;
}

void TmuxSession::Send(std::string_view text) {
  Tmux({"send-keys", "-t", kSession, "-l", std::string(text)});
}

void TmuxSession::PressKeys(const std::vector<std::string>& names) {
  // Keys up to and including an Escape go in one command, then a pause.
  std::vector<std::string> batch = {"send-keys", "-t", kSession};
  for (const auto& name : names) {
    batch.push_back(name);
    if (name == "Escape" || name == "Esc" || name == "C-[") {
      Tmux(batch);
      std::this_thread::sleep_for(kEscapeGap);
      batch.resize(3);
    }
  }
  if (batch.size() > 3) Tmux(batch);
}

std::vector<std::string> TmuxSession::Screen() {
  std::vector<std::string> lines = Lines(Tmux({"capture-pane", "-p", "-N", "-t", kSession}));
  lines.resize(static_cast<std::size_t>(rows_));
  // Cells never written come back short.
  for (auto& line : lines) {
    const auto width = static_cast<std::size_t>(columns_);
    const std::size_t characters = Characters(line).size();
    if (characters < width) line.append(width - characters, ' ');
  }
  return lines;
}

std::string TmuxSession::Row(int row) {
  std::vector<std::string> lines = Screen();
  if (row < 1 || row > static_cast<int>(lines.size())) return {};
  return lines[static_cast<std::size_t>(row - 1)];
}

std::string TmuxSession::Text(int row, int column, int length) {
  std::vector<std::string> characters = Characters(Row(row));
  std::string text;
  for (int i = column - 1; i < column - 1 + length; ++i) {
    text += (i >= 0 && i < static_cast<int>(characters.size()))
                ? characters[static_cast<std::size_t>(i)]
                : std::string(" ");
  }
  return text;
}

bool TmuxSession::Contains(std::string_view text) {
  for (const auto& line : Screen()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string TmuxSession::ScreenWithEscapes() {
  return Tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession});
}

std::vector<std::vector<TmuxCell>> TmuxSession::Cells() {
  std::vector<std::vector<TmuxCell>> rows;
  TmuxCell style;
  for (const auto& line : Lines(ScreenWithEscapes())) rows.push_back(ParseStyledLine(line, style));
  rows.resize(static_cast<std::size_t>(rows_));
  return rows;
}

TmuxCell TmuxSession::Cell(int row, int column) {
  std::vector<std::vector<TmuxCell>> rows = Cells();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const auto& cells = rows[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(column - 1)];
}

std::string TmuxSession::Dump() {
  std::string dump;
  for (const auto& line : Screen()) dump += "|" + line + "|\n";
  return dump;
}

testing::AssertionResult TmuxSession::WaitUntil(const std::function<bool()>& condition,
                                                std::string_view what,
                                                std::chrono::milliseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  while (!condition()) {
    if (SteadyClock::now() > deadline) {
      return testing::AssertionFailure()
             << what << " did not happen within " << limit.count() << " ms; the screen:\n"
             << Dump();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult TmuxSession::WaitFor(std::string_view text,
                                              std::chrono::milliseconds limit) {
  return WaitUntil([&] { return Contains(text); },
                   "the screen showing \"" + std::string(text) + "\"", limit);
}

testing::AssertionResult TmuxSession::WaitForGone(std::string_view text,
                                                  std::chrono::milliseconds limit) {
  return WaitUntil([&] { return !Contains(text); },
                   "\"" + std::string(text) + "\" leaving the screen", limit);
}

testing::AssertionResult TmuxSession::WaitForExit(std::chrono::milliseconds limit) {
  return WaitUntil([&] { return Exited(); }, "the program ending", limit);
}

std::string TmuxSession::Display(std::string_view format) {
  std::string value = Tmux({"display-message", "-p", "-t", kSession, std::string(format)});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

int TmuxSession::Pid() { return std::stoi(Display("#{pane_pid}")); }
// The pane dies when the program closes its terminal, before tmux has
// collected how it ended; only then has it exited. tmux sometimes misses the
// child's end while clients come and go; the end of a child of its own makes
// it collect every ended child.
bool TmuxSession::Exited() {
  const std::string state = Display("#{pane_dead}:#{pane_dead_status}#{pane_dead_signal}");
  if (state == "1:") Tmux({"run-shell", "true"});
  return state.starts_with("1:") && state.size() > 2;
}

int TmuxSession::ExitStatus() {
  std::string status = Display("#{pane_dead_status}");
  if (!status.empty()) return std::stoi(status);
  std::string signal = Display("#{pane_dead_signal}");
  return signal.empty() ? -1 : 128 + std::stoi(signal);
}

void TmuxSession::Signal(int number) { kill(Pid(), number); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux(
      {"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
  columns_ = columns;
  rows_ = rows;
}

bool TmuxSession::AlternateScreen() { return Display("#{alternate_on}") == "1"; }
bool TmuxSession::CursorVisible() { return Display("#{cursor_flag}") == "1"; }
int TmuxSession::CursorRow() { return std::stoi(Display("#{cursor_y}")) + 1; }
int TmuxSession::CursorColumn() { return std::stoi(Display("#{cursor_x}")) + 1; }
