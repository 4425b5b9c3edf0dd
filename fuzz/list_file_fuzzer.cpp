// The list reader and the set-line positions take any bytes a user may have
// put into DRW-SIX.DAT.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/list_file.h"
#include "wheel/set_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  char name[] = "/tmp/zelpo-fuzz-list-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < size) {
    ssize_t wrote = write(fd, data + done, size - done);
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  close(fd);
  {
    ListReader reader(name);
    std::string text;
    while (reader.ReadLine(text)) {
      const auto positions = SetPositions(text);
      for (const auto& position : positions) {
        if (position.size() > 4) __builtin_trap();
      }
    }
  }
  unlink(name);
  return 0;
}
