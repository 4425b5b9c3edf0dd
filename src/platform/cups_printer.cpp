// The first parallel printer is the user's default print queue. Every status
// check, job and cancel opens its own connection with a time limit of ours:
// the library's default connection waits about a minute on a scheduler that
// does not answer.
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
// library itself would choose it; every read and write also gives up after
// the time limit, so that a scheduler that stops in the middle of a job
// cannot hold the screen.
Connection Connect() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kAnswerMilliseconds, nullptr);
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

// The job being sent: its connection, the queue and the scheduler's number.
struct CupsJob {
  Connection http;
  Destination dest;
  DestinationInfo info;
  int id = 0;
};

namespace {
// Cancels the job that could not be completed; one the scheduler did not
// answer for is kept for the next try.
void CancelUncancelled(http_t* http, std::unique_ptr<CupsJob>& uncancelled) {
  if (!uncancelled) return;
  const ipp_status_t answer = cupsCancelDestJob(http, uncancelled->dest.get(), uncancelled->id);
  // A scheduler that has ended the job already leaves nothing to cancel.
  if (answer == IPP_STATUS_OK || answer == IPP_STATUS_ERROR_NOT_POSSIBLE ||
      answer == IPP_STATUS_ERROR_NOT_FOUND) {
    uncancelled.reset();
  }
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
  // The scheduler answers again: a job cut short while it did not can now
  // be cancelled.
  CancelUncancelled(http.get(), uncancelled_);
  if (StateOf(*dest) == kPrinterStopped) return kNotPrinting;
  if (!OptionIs(*dest, "printer-is-accepting-jobs", "true")) return kNotPrinting;
  return kReady;
}

CupsPrinter::CupsPrinter() = default;
CupsPrinter::~CupsPrinter() { CancelJob(); }

bool CupsPrinter::BeginJob() {
  CancelJob();
  auto job = std::make_unique<CupsJob>();
  job->http = Connect();
  if (!job->http) return false;
  job->dest = DefaultDestination(job->http.get());
  if (!job->dest) return false;
  job->info.reset(cupsCopyDestInfo(job->http.get(), job->dest.get()));
  if (!job->info) return false;
  if (cupsCreateDestJob(job->http.get(), job->dest.get(), job->info.get(), &job->id, "zelpo", 0,
                        nullptr) != IPP_STATUS_OK) {
    return false;
  }
  job_ = std::move(job);
  // Plain text: a raw queue passes the bytes on unchanged, any other queue
  // sends them through its text filter.
  if (cupsStartDestDocument(job_->http.get(), job_->dest.get(), job_->info.get(), job_->id, "zelpo",
                            CUPS_FORMAT_TEXT, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
    CancelJob();
    return false;
  }
  return true;
}

bool CupsPrinter::SendPiece(std::string_view bytes) {
  if (!job_) return false;
  return cupsWriteRequestData(job_->http.get(), bytes.data(), bytes.size()) == HTTP_STATUS_CONTINUE;
}

bool CupsPrinter::EndJob() {
  if (!job_) return false;
  // The scheduler's answer says whether it took the whole document.
  if (cupsFinishDestDocument(job_->http.get(), job_->dest.get(), job_->info.get()) >
      IPP_STATUS_OK_EVENTS_COMPLETE) {
    return false;
  }
  job_.reset();
  return true;
}

void CupsPrinter::CancelJob() {
  if (!job_) return;
  // A scheduler that has just let the time limit pass would let it pass
  // once more: its job is cancelled at the next status check instead.
  const int error = httpError(job_->http.get());
  const bool answering = error != ETIMEDOUT && error != EAGAIN;
  // The job's own connection may be stuck in the middle of the document:
  // the cancel goes over a new one, with the same time limit.
  job_->http.reset();
  uncancelled_ = std::move(job_);
  if (!answering) return;
  if (Connection http = Connect()) CancelUncancelled(http.get(), uncancelled_);
}
