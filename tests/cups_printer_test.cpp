#include "platform/cups_printer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>

#include "list_fixture.h"
#include "main/screens.h"
#include "private_cupsd.h"
#include "test_machine.h"
#include "video_text.h"

namespace {
// The bytes as one print-out; true when the printer took them all.
bool Print(Printer& printer, const std::string& bytes) {
  PrintJob job(printer);
  job.Text(bytes);
  return job.Finish();
}

class CupsPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateCupsd::Installed()) GTEST_SKIP() << "cupsd, lpadmin or lpstat is not installed";
    ASSERT_TRUE(cupsd.Start()) << cupsd.Problem();
    ASSERT_TRUE(cupsd.AddDefaultQueue()) << cupsd.Problem();
    service.emplace(cupsd.Socket());
  }

  // The one job the queue received, once the scheduler says it has ended.
  void Capture(std::string& job) {
    if (!cupsd.WaitForCapturedJob(10)) {
      FAIL() << "no job was captured within 10 s: "
             << PrivateCupsd::ReadFile(cupsd.Root() / "log/error_log");
    }
    auto jobs = cupsd.CapturedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    job = jobs.front();
  }

  PrivateCupsd cupsd;
  std::optional<UsePrintService> service;
  CupsPrinter printer;
};
}  // namespace

TEST_F(CupsPrinterTest, TheDefaultQueueIsReadyAndGetsTheBytesUnchanged) {
  EXPECT_EQ(printer.Status(), Printer::kReady);
  std::string bytes = "\r\n   1  2  3\r\n\f";
  for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
  ASSERT_TRUE(Print(printer, bytes));
  std::string job;
  Capture(job);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(job, bytes);
}

TEST_F(CupsPrinterTest, APrintedListReachesTheQueueAsOneJob) {
  ScriptedKeys keys;
  VirtualClock clock;
  TempDir dir;
  Machine machine(keys, clock, printer, dir.Path());
  std::ofstream(dir.Path() / "DRW-SIX.DAT", std::ios::binary)
      << ListText(kDescription, kShortPool, "", Sets(70));
  ProgramState state;
  EXPECT_EQ(PrintList(state, machine), Next::MainMenu);

  TestMachine capture;
  capture.WriteFile("DRW-SIX.DAT", ListText(kDescription, kShortPool, "", Sets(70)));
  PrintList(state, capture.machine);
  ASSERT_EQ(capture.printer.jobs.size(), 1u);
  std::string job;
  Capture(job);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_EQ(job, capture.printer.jobs.front());
}

namespace {
// The real printer, whose scheduler hangs or goes away right after the job's
// first piece has been sent.
class FailingAfterFirstPiece : public Printer {
 public:
  FailingAfterFirstPiece(CupsPrinter& printer, std::function<bool()> fail)
      : printer_(printer), fail_(std::move(fail)) {}
  int Status() override { return printer_.Status(); }
  bool BeginJob() override { return printer_.BeginJob(); }
  bool SendPiece(std::string_view bytes) override {
    const bool sent = printer_.SendPiece(bytes);
    if (!failed) failed = fail_();
    return sent;
  }
  bool EndJob() override { return printer_.EndJob(); }
  void CancelJob() override { printer_.CancelJob(); }

  bool failed = false;

 private:
  CupsPrinter& printer_;
  std::function<bool()> fail_;
};

// PrintList of a list of megabytes of print-out, far more than the connection
// holds unread, with the "Printer Problem" box closed by one key.
struct LongPrintOut {
  explicit LongPrintOut(Printer& printer) : machine(keys, clock, printer, dir.Path()) {
    std::ofstream(dir.Path() / "DRW-SIX.DAT", std::ios::binary)
        << ListText(kDescription, kShortPool, "", Sets(100'000));
  }
  std::string ProblemRow() const { return RowText(machine.video, 0, 11).substr(18, 44); }

  ScriptedKeys keys{{"x"}};
  VirtualClock clock;
  TempDir dir;
  Machine machine;
  ProgramState state;
};
}  // namespace

TEST_F(CupsPrinterTest, AServiceThatHangsMidJobGetsTheProblemBoxAndTheJobIsCancelled) {
  FailingAfterFirstPiece hanging(printer, [this] { return cupsd.Pause(); });
  LongPrintOut run(hanging);
  auto printing = std::async(std::launch::async, [&] { return PrintList(run.state, run.machine); });
  // The print-out must give up while the scheduler is still hung; the outer
  // limit only keeps a failing test from waiting for ever.
  const bool gaveUp = printing.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  ASSERT_TRUE(hanging.failed);
  ASSERT_TRUE(cupsd.Resume());
  ASSERT_TRUE(gaveUp) << "the print-out waited on the hung scheduler";
  EXPECT_EQ(printing.get(), Next::MainMenu);
  EXPECT_EQ(run.ProblemRow(), " Printer Problem: Correct and type any key. ");
  EXPECT_TRUE(run.keys.Empty());

  // Once the scheduler answers again (the status check of the next
  // print-out), the job that was cut short is cancelled, not left waiting
  // for the rest of its document.
  EXPECT_EQ(printer.Status(), Printer::kReady);
  std::optional<std::vector<int>> states;
  const bool cancelled = WaitUntil(
      [&] {
        states = cupsd.JobStates();
        return states && states->size() == 1 && states->front() == IPP_JSTATE_CANCELED;
      },
      20);
  EXPECT_TRUE(cancelled) << (states && !states->empty()
                                 ? "job state " + std::to_string(states->front())
                                 : std::string("no job"));
  EXPECT_TRUE(cupsd.CapturedJobs().empty());
}

TEST_F(CupsPrinterTest, AServiceThatGoesAwayMidJobGetsTheProblemBox) {
  FailingAfterFirstPiece leaving(printer, [this] {
    cupsd.Stop();
    return true;
  });
  LongPrintOut run(leaving);
  EXPECT_EQ(PrintList(run.state, run.machine), Next::MainMenu);
  EXPECT_TRUE(leaving.failed);
  EXPECT_EQ(run.ProblemRow(), " Printer Problem: Correct and type any key. ");
}

TEST_F(CupsPrinterTest, AStoppedQueueIsNotReady) {
  ASSERT_TRUE(cupsd.Admin("cupsdisable"));
  const int status = printer.Status();
  EXPECT_NE(status, Printer::kReady);
  EXPECT_NE(status, Printer::kNoPrinter) << "the queue is there";
  ASSERT_TRUE(cupsd.Admin("cupsenable"));
  EXPECT_EQ(printer.Status(), Printer::kReady);
}

TEST_F(CupsPrinterTest, AQueueThatRejectsJobsIsNotReadyAndRefusesThePrintOut) {
  ASSERT_TRUE(cupsd.Admin("cupsreject"));
  EXPECT_NE(printer.Status(), Printer::kReady);
  EXPECT_FALSE(Print(printer, "x\r\n\f"));
}

TEST_F(CupsPrinterTest, PrinterChoosesTheQueueAsForEveryProgram) {
  ASSERT_TRUE(cupsd.AddQueue("other"));
  ASSERT_TRUE(cupsd.Admin("cupsdisable", "other"));
  EXPECT_EQ(printer.Status(), Printer::kReady);
  {
    ScopedEnv chosen("PRINTER", "other");
    EXPECT_NE(printer.Status(), Printer::kReady);
  }
  ScopedEnv chosen("LPDEST", "other");
  EXPECT_NE(printer.Status(), Printer::kReady);
}

TEST_F(CupsPrinterTest, NoDefaultQueueIsNoPrinter) {
  ASSERT_EQ(RunProgram({"/usr/sbin/lpadmin", "-h", cupsd.Socket(), "-x", PrivateCupsd::kQueue}), 0);
  EXPECT_EQ(printer.Status(), Printer::kNoPrinter);
  EXPECT_FALSE(Print(printer, "x"));
}

TEST(CupsPrinter, NoPrintServiceIsNoPrinter) {
  TempDir dir;
  UsePrintService service((dir.Path() / "cups.sock").string());
  CupsPrinter printer;
  EXPECT_EQ(printer.Status(), Printer::kNoPrinter);
  EXPECT_FALSE(Print(printer, "x"));
}

TEST(CupsPrinter, AServiceThatDoesNotAnswerIsNotReadyWithinSeconds) {
  TempDir dir;
  const std::string path = (dir.Path() / "cups.sock").string();
  // A socket that takes connections into its backlog and never answers.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 8), 0);

  // The status comes back after our own time limit of a few seconds, not
  // the library's minute; the user waits in front of a silent screen.
  UsePrintService service(path);
  CupsPrinter printer;
  const auto start = std::chrono::steady_clock::now();
  const int status = printer.Status();
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
  std::printf("A print service that does not answer is given up after %.1f s.\n", waited.count());
  EXPECT_NE(status, Printer::kReady);
  EXPECT_NE(status, Printer::kNoPrinter) << "a service is there; it is busy";
  EXPECT_LT(waited.count(), 5.0);
  ::close(listener);
}
