// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/terminal_session.h"

namespace halverin::e2e {
namespace {

// Drives the program through its screens against a simulated radio: it creates a memory file,
// loads it into the radio and appends a contact to the logbook. Before typing, the test waits for
// screen text or, after the logbook commands, for a new status poll in the simulator's log.
// Results are checked in the files of the scratch directory and in the commands the simulator
// logged. The steps build on each other, since the load uses the file saved just before.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The program writes its files in the current directory: start it in a
// directory of its own.
struct ProgramInScratch {
  explicit ProgramInScratch(const std::string& logbook = "") {
    char name[] = "/tmp/halverin-e2e-filesXXXXXX";
    dir = mkdtemp(name);
    if (!logbook.empty()) std::ofstream(dir / "logbook.lgb", std::ios::binary) << logbook;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    session = std::make_unique<TerminalSession>(
        std::vector<std::string>{HALVERIN_BINARY, "--port", "1=" + sim.device()});
    std::filesystem::current_path(previous);
  }
  ~ProgramInScratch() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  TerminalSession& t() { return *session; }

  // Declared before `session`: it is ready when the constructor asks for its device, and it is
  // destroyed after the session has been reset.
  SimulatorRun sim;
  std::filesystem::path dir;
  std::unique_ptr<TerminalSession> session;
};

int Polls(const SimulatorRun& sim) {
  const std::string log = sim.Log();
  int polls = 0;
  // The step of 6 is the length of the searched text, so a match is counted once and the search
  // goes on right behind it.
  for (std::size_t at = 0; (at = log.find("SH\nIF\n", at)) != std::string::npos; at += 6) ++polls;
  return polls;
}

// Keys typed before the main display waits for its next key are thrown away
// with the type-ahead. It waits once the command's status poll has gone out
// after the prompt row was cleared: until then, nothing is sent.
bool BackAtTheKeyWait(TerminalSession& t, const SimulatorRun& sim, int polls_before) {
  // Gives up after 250 rounds of 20 ms, about five seconds.
  for (int i = 0; i < 250; ++i) {
    if (t.Row(13).find_first_not_of(' ') == std::string::npos && Polls(sim) > polls_before)
      return true;
    t.Pump(20ms);
  }
  return false;
}

// Alt-E with a call, a report of 59 and the notes, until the program waits
// for the next key again.
bool EnterContact(TerminalSession& t, const SimulatorRun& sim, const std::string& call,
                  const std::string& notes) {
  t.Send(
      "\x1b"
      "e");
  if (!t.WaitForScreenText("ENTER CALLSIGN :")) return false;
  t.Send(call + "\r");
  if (!t.WaitForScreenText("Signal Report (RST):")) return false;
  t.Send("59\r");
  if (!t.WaitForScreenText("NOTES (60 chars max):")) return false;
  const int polls = Polls(sim);
  t.Send(notes + "\r");
  return BackAtTheKeyWait(t, sim, polls);
}

TEST(Files, AMemoryFileIsWrittenLoadedIntoTheRadioAndTheLogbookAppended) {
  ProgramInScratch run;
  TerminalSession& t = run.t();
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("1");
  ASSERT_TRUE(t.WaitForText(4, 39, "VFO A")) << t.Screen();

  // Create: one channel with a note, then save.
  t.Send("u");
  ASSERT_TRUE(t.WaitForText(19, 28, "(2) Create Memory File")) << t.Screen();
  t.Send("2");
  ASSERT_TRUE(t.WaitForScreenText("FILENAME  ( .str extension will be appended ) ?")) << t.Screen();
  t.Send("dx\r");
  ASSERT_TRUE(t.WaitForScreenText("ACCEPT FILENAME")) << t.Screen();
  t.Send("y");
  ASSERT_TRUE(t.WaitForScreenText("ENTER MEMORY CHANNEL #")) << t.Screen();
  t.Send("05");
  ASSERT_TRUE(t.WaitForScreenText("ENTER FREQUENCY (use one decimal pt) :")) << t.Screen();
  t.Send("14.025\r");
  ASSERT_TRUE(t.WaitForScreenText("MODE:")) << t.Screen();
  t.Send("3");
  ASSERT_TRUE(t.WaitForScreenText("MEMORY CHANNEL LOCKOUT")) << t.Screen();
  t.Send("0");
  ASSERT_TRUE(t.WaitForScreenText("NOTES (70 chars max):")) << t.Screen();
  t.Send("DX window\r");
  ASSERT_TRUE(t.WaitForText(9, 1, "05 14.02500 CW")) << t.Screen();
  t.Send("s");
  ASSERT_TRUE(t.WaitForText(12, 28, "HALVERIN")) << t.Screen();
  const std::string file = ReadFile(run.dir / "dx.str");
  const std::string line5 = "0, ,05,00014025000,3,0,0,01, ,DX window\r\n";
  const std::string empty_slot = ", ,,,,,,, ,\r\n";
  std::string expected;
  for (int slot = 0; slot < 100; ++slot) expected += slot == 5 ? line5 : empty_slot;
  EXPECT_EQ(file, expected);

  // Load it into the radio.
  t.Send("u");
  ASSERT_TRUE(t.WaitForText(18, 28, "(1) Load Memory File")) << t.Screen();
  t.Send("1");
  ASSERT_TRUE(t.WaitForScreenText("FILENAME")) << t.Screen();
  t.Send("dx\r");
  ASSERT_TRUE(t.WaitForScreenText("ACCEPT FILENAME")) << t.Screen();
  t.Send("y");
  ASSERT_TRUE(t.WaitForScreenText("PRESS ANY KEY TO RESUME")) << t.Screen();
  t.Send("x");
  EXPECT_TRUE(run.sim.WaitForLog("MW0 050001402500030001 \n")) << run.sim.Log();
  EXPECT_TRUE(run.sim.WaitForLog("\nfr0\n")) << run.sim.Log();

  // A contact, appended to the logbook.
  ASSERT_TRUE(t.WaitForText(4, 39, "VFO A")) << t.Screen();
  ASSERT_TRUE(EnterContact(t, run.sim, "N0CALL", "first, on 20 m")) << t.Screen();
  int polls = Polls(run.sim);
  t.Send(
      "\x1b"
      "a");
  for (int i = 0; i < 100 && ReadFile(run.dir / "logbook.lgb").empty(); ++i) t.Pump(20ms);
  const std::string logbook = ReadFile(run.dir / "logbook.lgb");
  EXPECT_EQ(logbook.rfind("N0CALL, ", 0), 0u) << logbook;
  EXPECT_NE(logbook.find(",59,first  on 20 m\r\n"), std::string::npos) << logbook;

  // The file is written before Alt-A has finished.
  ASSERT_TRUE(BackAtTheKeyWait(t, run.sim, polls)) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

std::string Contact(const std::string& call) {
  return call + ", 14.195.00,USB,01-15-1995,14:30:05,59,ok\r\n";
}

// The call signs rows 4, 6, ... 20 of the listing show.
std::vector<std::string> CallsShown(TerminalSession& t) {
  std::vector<std::string> calls;
  for (int row = 4; row <= 20; row += 2) {
    std::string call = t.Text(row, 70, 11);
    call.erase(call.find_last_not_of(' ') + 1);
    if (!call.empty()) calls.push_back(call);
  }
  return calls;
}

// A DOS logbook that was extended later, with a row a spreadsheet left
// empty: Alt-D lists every contact, and the one Alt-A adds after them.
TEST(Files, AHandEditedLogbookIsListedWholeAndTheAppendedContactAfterIt) {
  const std::string before = Contact("OLD0") + Contact("OLD1") + Contact("OLD2") + "\x1A" +
                             Contact("AFT0") + ",,,,,,\r\n" + Contact("AFT1");
  ProgramInScratch run(before);
  TerminalSession& t = run.t();
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("1");
  ASSERT_TRUE(t.WaitForText(4, 39, "VFO A")) << t.Screen();
  t.Send(
      "\x1b"
      "d");
  ASSERT_TRUE(t.WaitForText(12, 70, "AFT1")) << t.Screen();
  EXPECT_TRUE(t.WaitForText(1, 69, " END OF LOG ")) << t.Screen();
  EXPECT_EQ(CallsShown(t), (std::vector<std::string>{"OLD0", "OLD1", "OLD2", "AFT0", "AFT1"}));
  int polls = Polls(run.sim);
  t.Send(" ");
  ASSERT_TRUE(BackAtTheKeyWait(t, run.sim, polls)) << t.Screen();

  ASSERT_TRUE(EnterContact(t, run.sim, "NEW1", "ok")) << t.Screen();
  polls = Polls(run.sim);
  t.Send(
      "\x1b"
      "a");
  ASSERT_TRUE(BackAtTheKeyWait(t, run.sim, polls)) << t.Screen();
  const std::string after = ReadFile(run.dir / "logbook.lgb");
  ASSERT_EQ(after.substr(0, before.size()), before) << "the bytes before are kept";
  EXPECT_EQ(after.substr(before.size()).rfind("NEW1, ", 0), 0u) << after;

  t.Send(
      "\x1b"
      "d");
  ASSERT_TRUE(t.WaitForText(14, 70, "NEW1")) << t.Screen();
  EXPECT_TRUE(t.WaitForText(1, 69, " END OF LOG ")) << t.Screen();
  EXPECT_EQ(CallsShown(t),
            (std::vector<std::string>{"OLD0", "OLD1", "OLD2", "AFT0", "AFT1", "NEW1"}));
  t.Send(" ");
  ASSERT_TRUE(t.WaitForText(4, 39, "VFO A")) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
}

// More than the listing's 200: the last page says how many more there are
// and where they all are.
TEST(Files, ALogbookOfMoreThan200ContactsSaysHowManyMoreOnTheLastPage) {
  std::string logbook;
  for (int n = 0; n < 257; ++n) logbook += Contact("C" + std::to_string(n));
  ProgramInScratch run(logbook);
  TerminalSession& t = run.t();
  ASSERT_TRUE(t.WaitForText(22, 3, " Which Comport"));
  t.Send("1");
  ASSERT_TRUE(t.WaitForText(4, 39, "VFO A")) << t.Screen();
  t.Send(
      "\x1b"
      "d");
  for (int page = 1; page <= 22; ++page) {
    ASSERT_TRUE(t.WaitForText(2, 27, " (C)ontinue   or   (A)bort"))
        << "page " << page << t.Screen();
    EXPECT_EQ(t.Text(22, 1, 20), std::string(20, ' ')) << "no note before the last page";
    t.Send("C");
    ASSERT_TRUE(t.WaitForText(4, 1, " " + std::to_string(page * 9) + " ")) << t.Screen();
  }
  // Row 22 is the last one the page's end writes.
  EXPECT_TRUE(
      t.WaitForText(22, 1, "THE FILE HOLDS 57 MORE CONTACTS: halverin --export-adif HAS THEM ALL"))
      << t.Screen();
  EXPECT_TRUE(t.WaitForText(1, 69, " END OF LOG ")) << t.Screen();
  EXPECT_EQ(CallsShown(t), (std::vector<std::string>{"C198", "C199"}));
  t.Send(" ");
  ASSERT_TRUE(t.WaitForText(4, 39, "VFO A")) << t.Screen();
  t.Send("q");
  EXPECT_EQ(t.WaitForExit(), 0);
  EXPECT_EQ(ReadFile(run.dir / "logbook.lgb"), logbook) << "the file is only read";
}

}  // namespace
}  // namespace halverin::e2e
