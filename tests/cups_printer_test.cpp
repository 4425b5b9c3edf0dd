#include "platform/cups_printer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <cstdio>

#include "list_fixture.h"
#include "main/screens.h"
#include "private_cupsd.h"
#include "test_machine.h"

namespace {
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
        FAIL() << "no job was captured within 10 s: " << PrivateCupsd::ReadFile(cupsd.Root() / "log/error_log");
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
  ASSERT_TRUE(printer.Submit(bytes));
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
  std::ofstream(dir.Path() / "DRW-SIX.DAT", std::ios::binary) << ListText(kDescription, kShortPool, "", Sets(70));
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
  EXPECT_FALSE(printer.Submit("x\r\n\f"));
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
  EXPECT_FALSE(printer.Submit("x"));
}

TEST(CupsPrinter, NoPrintServiceIsNoPrinter) {
  TempDir dir;
  UsePrintService service((dir.Path() / "cups.sock").string());
  CupsPrinter printer;
  EXPECT_EQ(printer.Status(), Printer::kNoPrinter);
  EXPECT_FALSE(printer.Submit("x"));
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
