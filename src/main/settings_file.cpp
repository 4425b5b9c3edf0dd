#include "main/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "screen/text_forms.h"

std::array<std::string, 6> ParseSettingsFields(const std::string& content) {
  std::array<std::string, 6> fields;
  std::size_t at = 0;
  const std::size_t size = content.size();
  auto isLineEnd = [](char ch) { return ch == '\r' || ch == '\n'; };
  for (auto& field : fields) {
    while (at < size && (content[at] == ' ' || isLineEnd(content[at]))) ++at;
    if (at >= size) break;
    if (content[at] == '"') {
      std::size_t close = content.find('"', at + 1);
      if (close == std::string::npos) close = size;
      field = content.substr(at + 1, close - at - 1);
      at = close + 1;
      while (at < size && content[at] != ',' && !isLineEnd(content[at])) ++at;
    } else {
      std::size_t end = at;
      while (end < size && content[end] != ',' && !isLineEnd(content[end])) ++end;
      field = TrimBlanks(std::string_view(content).substr(at, end - at));
      at = end;
    }
    if (at < size && content[at] == ',') ++at;
  }
  return fields;
}

std::string FormatSettingsFields(const std::array<std::string, 6>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += '"' + fields[i] + '"';
  }
  return line + "\r\n";
}

bool ReplaceFileAtomically(const std::filesystem::path& file, const std::string& content) {
  std::string pattern = (file.parent_path() / (file.filename().string() + ".new-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return false;
  // Keep the mode of the file being replaced, else the mode of a new file.
  struct stat old {};
  if (::stat(file.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < content.size()) {
    ssize_t wrote = ::write(fd, content.data() + done, content.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    ok = wrote > 0;
    if (ok) done += static_cast<std::size_t>(wrote);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(pattern.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(pattern.c_str());
  return ok;
}

// Placeholders until the settings of a run land.
bool ReadSettings(ProgramState&, const std::filesystem::path&) { return true; }
bool WriteSettings(const ProgramState&, const std::filesystem::path&) { return true; }
