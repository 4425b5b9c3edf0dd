// The first parallel printer is the user's default print queue. Every call
// opens its own connection with a time limit of ours: the library's default
// connection waits about a minute on a scheduler that does not answer.
#include "platform/cups_printer.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int kAnswerMilliseconds = 3000;
constexpr int kPrinterStopped = 5;  // printer-state of a paused queue
// What the PC's status port would read for a printer that is switched on
// but cannot print (a stopped queue or one refusing jobs) and for one that
// stays busy (a scheduler that does not answer in time).
constexpr int kNotPrinting = 24;
constexpr int kBusy = 144;

struct CloseConnection {
  void operator()(http_t* http) const { httpClose(http); }
};
struct FreeDestination {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct FreeDestinationInfo {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Connection = std::unique_ptr<http_t, CloseConnection>;
using Destination = std::unique_ptr<cups_dest_t, FreeDestination>;
using DestinationInfo = std::unique_ptr<cups_dinfo_t, FreeDestinationInfo>;

// The scheduler named by CUPS_SERVER or the client configuration, as the
// library itself would choose it; reads and writes also give up after the
// time limit.
Connection Connect() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                              1, kAnswerMilliseconds, nullptr);
  if (http != nullptr) httpSetTimeout(http, kAnswerMilliseconds / 1000.0, nullptr, nullptr);
  return Connection(http);
}

// The default destination (PRINTER and LPDEST choose it, as for every user
// program), or null.
Destination DefaultDestination(http_t* http) {
  return Destination(cupsGetNamedDest(http, nullptr, nullptr));
}

bool OptionIs(const cups_dest_t& dest, const char* name, const char* value) {
  const char* actual = cupsGetOption(name, dest.num_options, dest.options);
  return actual != nullptr && std::strcmp(actual, value) == 0;
}

int StateOf(const cups_dest_t& dest) {
  const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
  return state == nullptr ? 0 : std::atoi(state);
}
}  // namespace

int CupsPrinter::Status() {
  Connection http = Connect();
  if (!http) return kNoPrinter;
  Destination dest = DefaultDestination(http.get());
  if (!dest) {
    // No default queue, or a scheduler that took the connection but never answered.
    return httpError(http.get()) == ETIMEDOUT ? kBusy : kNoPrinter;
  }
  if (StateOf(*dest) == kPrinterStopped) return kNotPrinting;
  if (!OptionIs(*dest, "printer-is-accepting-jobs", "true")) return kNotPrinting;
  return kReady;
}

bool CupsPrinter::Submit(const std::string& bytes) {
  Connection http = Connect();
  if (!http) return false;
  Destination dest = DefaultDestination(http.get());
  if (!dest) return false;
  DestinationInfo info(cupsCopyDestInfo(http.get(), dest.get()));
  if (!info) return false;

  int jobId = 0;
  if (cupsCreateDestJob(http.get(), dest.get(), info.get(), &jobId, "zelpo", 0, nullptr) !=
      IPP_STATUS_OK) {
    return false;
  }
  // Plain text: a raw queue passes the bytes on unchanged, any other queue
  // sends them through its text filter.
  bool sent = false;
  if (cupsStartDestDocument(http.get(), dest.get(), info.get(), jobId, "zelpo", CUPS_FORMAT_TEXT, 0,
                            nullptr, 1) == HTTP_STATUS_CONTINUE) {
    const bool written =
        cupsWriteRequestData(http.get(), bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
    // Finish in any case, so that the scheduler's answer is read.
    const bool finished =
        cupsFinishDestDocument(http.get(), dest.get(), info.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    sent = written && finished;
  }
  if (!sent) cupsCancelDestJob(http.get(), dest.get(), jobId);
  return sent;
}
