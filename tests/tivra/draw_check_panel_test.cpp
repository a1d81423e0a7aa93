/*
 * Tests the draw-check panel of the generator window. The fixture fills the list, chooses a game,
 * opens the panel, types the draw 1 to 20 and a stake, and presses the check button, all inside
 * one `Inside` call; it then returns the `RichEdit1` lines. The report has a header with the
 * ticket size, the range, the cost and the date, then tallies per hit count, and for game 0 the
 * winnings, refunds and a total. Other tests check `HitClassLists`, the progress gauge, the button
 * locking and saving the report to a file.
 */
#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "platform/cp1250.h"
#include "platform/files.h"

namespace tivra {
namespace {

using platform::W;
using Lines = std::vector<std::string>;

// `ReportDateTime` returns this fixed value, so every header line can be compared exactly.
const std::string kWhen = "24.12.2024 18:30:05";
// The report frames its tallies between two lines of 54 dashes.
const std::string kSeparator(54, '-');

// Ten 6-number tickets against the draw 1 to 20: positions 1 and 7 have 3
// hits, 4 has 6, 3 and 9 have 1, 6 has 2, and 2, 5, 8, 10 none.
const Lines kTenTickets{
    "00001>   1,2,3,41,42,43",    "00002>   21,22,23,24,25,26", "00003>   1,22,23,24,25,26",
    "00004>   7,8,9,10,11,12",    "00005>   31,32,33,34,35,36", "00006>   1,2,33,34,35,36",
    "00007>   4,5,6,44,45,46",    "00008>   51,52,53,54,55,56", "00009>   13,52,53,54,55,56",
    "00010>   61,62,63,64,65,66"};

class DrawCheckPanel : public testing::GeneratorWindowFixture {
 protected:
  // The date hook is set in the constructor, so it is in place before any test opens the panel.
  DrawCheckPanel() { g.ReportDateTime = [] { return kWhen; }; }

  // Opens the panel, types the draw (1 to 20 unless given) and the stake,
  // runs the check; the report lines are returned.
  Lines Check(const Lines& list, int game, const std::string& stake,
              const std::function<void()>& before = {}) {
    Lines report;
    Inside([&] {
      SetList(list);
      // Game index 0 adds winnings, refunds and a total; index 1 shows tallies only.
      g.ComboBox1.ItemIndex = game;
      g.Button3.Click();
      // The twenty draw fields in order. `Edit12` is left out because it holds the stake.
      forms::Edit* fields[] = {&g.Edit2,  &g.Edit3,  &g.Edit4,  &g.Edit5,  &g.Edit6,
                               &g.Edit7,  &g.Edit8,  &g.Edit9,  &g.Edit10, &g.Edit11,
                               &g.Edit13, &g.Edit14, &g.Edit15, &g.Edit16, &g.Edit17,
                               &g.Edit18, &g.Edit19, &g.Edit20, &g.Edit21, &g.Edit22};
      // Field i gets i + 1, so the draw is 1 to 20.
      for (int i = 0; i < 20; ++i) fields[i]->UserSetText(std::to_string(i + 1));
      g.Edit12.UserSetText(stake);
      // `before` runs after the typing, so it can overwrite draw fields or tick boxes before the
      // check.
      if (before) before();
      g.Button5.Click();
      report = g.RichEdit1.Lines.Items();
      // `inside_after` runs inside the same `Inside` call after the report is read, so tests can
      // work on the panel while it is still open.
      inside_after();
    });
    return report;
  }
  std::function<void()> inside_after = [] {};
};

// Cost is 10 tickets × stake 10 = 100. Two 3-hit tickets win 20, the 6-hit ticket wins 2000, and
// the four tickets with no hit get 4 × 10 = 40 back, so the total is 20 + 2000 + 40 = 2060.
TEST_F(DrawCheckPanel, KenoTenSixNumberTicketsWithStakeTen) {
  g.DrawBound = 81;
  const Lines report = Check(kTenTickets, 0, "10");
  EXPECT_EQ(report, (Lines{W("Počet čísel: 6 z 80 >> náklady : 100  Dátum:") + kWhen,
                           kSeparator,
                           W("3 čísla: 2  vyhra: 20"),
                           W("4 čísla: 0  vyhra: 0"),
                           W("5 čísla: 0  vyhra: 0"),
                           W("6 čísla: 1  vyhra: 2000"),
                           W("Tikety bez čísla: 4  vratené: 40"),
                           "Spolu: 2060",
                           kSeparator}));
  // `HitClassLists` is indexed by hit count and holds the ticket positions, each followed by a
  // comma.
  EXPECT_EQ(g.HitClassLists[3], "1,7,");
  EXPECT_EQ(g.HitClassLists[0], "2,5,8,10,");
  // The gauge ends at the number of tickets checked.
  EXPECT_EQ(g.Gauge2.Progress, 10);
  EXPECT_TRUE(g.BitBtn1.Enabled && g.BitBtn2.Enabled);
  EXPECT_TRUE(backend.Messages.empty());
}

// Game 1 counts every hit class from 1 to 6: positions 3 and 9 give "1 číslo: 2" and position 6
// gives "2 čísla: 1". It shows no money lines.
TEST_F(DrawCheckPanel, AnotherGameShowsTalliesOnly) {
  g.DrawBound = 50;
  const Lines report = Check(kTenTickets, 1, "10");
  EXPECT_EQ(report, (Lines{W("Počet čísel: 6 z 49 >> náklady : 100  Dátum:") + kWhen,
                           kSeparator, W("1 číslo: 2"), W("2 čísla: 1"), W("3 čísla: 2"),
                           W("4 čísla: 0"), W("5 čísla: 0"), W("6 čísla: 1"),
                           W("Tikety bez čísla: 4"), kSeparator}));
}

// An empty list gives ticket size 0 and cost 0. Stake 0 keeps all the counts but makes every
// amount 0.
TEST_F(DrawCheckPanel, EmptyListAndZeroStake) {
  g.DrawBound = 81;
  EXPECT_EQ(Check({}, 0, "10"),
            (Lines{W("Počet čísel: 0 z 80 >> náklady : 0  Dátum:") + kWhen, kSeparator,
                   W("Tikety bez čísla: 0  vratené: 0"), "Spolu: 0", kSeparator}));
  const Lines report = Check(kTenTickets, 0, "0");
  ASSERT_EQ(report.size(), 9u);
  EXPECT_EQ(report[2], W("3 čísla: 2  vyhra: 0"));
  EXPECT_EQ(report[5], W("6 čísla: 1  vyhra: 0"));
  EXPECT_EQ(report[7], "Spolu: 0");
}

// Before any generation run the header shows the range the window is set to.
TEST_F(DrawCheckPanel, HeaderBeforeAnyRunShowsTheRangeChoice) {
  // No `DrawBound` is set, yet the header shows "z 80"; the cost is one ticket × stake 1.
  const Lines report = Check({"00001*   3"}, 3, "1");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0], W("Počet čísel: 1 z 80 >> náklady : 1  Dátum:") + kWhen);
}

// The boxes are ticked 0, 3, 5, but the sections come out 3 then 0 after the nine standard lines.
// Class 5 has no tickets and adds no line.
TEST_F(DrawCheckPanel, TickedClassesFollowInOrderThreeThenZero) {
  g.DrawBound = 81;
  const Lines report = Check(kTenTickets, 0, "10", [&] {
    g.CheckBox13.Click();  // 0 hits
    g.CheckBox5.Click();   // 3 hits
    g.CheckBox7.Click();   // 5 hits: no such tickets, no lines
  });
  ASSERT_EQ(report.size(), 13u);
  EXPECT_EQ(report[8], kSeparator);
  EXPECT_EQ(report[9], W("---- 3  číslo ----------------------------------------"));
  EXPECT_EQ(report[10], "1,7,");
  EXPECT_EQ(report[11], W("---- 0  číslo ----------------------------------------"));
  EXPECT_EQ(report[12], "2,5,8,10,");
}

// Only 2, 2 and 6 are typed. Each 3-number ticket matches once, so the repeated 2 is not counted
// twice. The cost is 2 tickets × 2 = 4.
TEST_F(DrawCheckPanel, PartlyEmptyDrawMatchesOnlyTypedNumbers) {
  g.DrawBound = 81;
  Lines report = Check({"00001>   1,2,3", "00002>   4,5,6"}, 1, "2", [&] {
    g.Button6.Click();  // "Vymazať" empties all twenty fields
    g.Edit2.Text = "2";
    g.Edit13.Text = "2";
    g.Edit22.Text = "6";
  });
  EXPECT_EQ(report, (Lines{W("Počet čísel: 3 z 80 >> náklady : 4  Dátum:") + kWhen, kSeparator,
                           W("1 číslo: 2"), W("2 čísla: 0"), W("3 čísla: 0"),
                           W("Tikety bez čísla: 0"), kSeparator}));
}

// A non-number in one draw field gives a message and a zero report, though the cost still shows
// 100.
TEST_F(DrawCheckPanel, BadDrawFieldIsNamedAndNothingCounted) {
  g.DrawBound = 81;
  const Lines report = Check(kTenTickets, 0, "10", [&] { g.Edit9.Text = "x"; });
  EXPECT_EQ(backend.Messages, Lines{W("Niektorá číslo je nekorektné")});
  EXPECT_EQ(report, (Lines{W("Počet čísel: 0 z 80 >> náklady : 100  Dátum:") + kWhen, kSeparator,
                           W("Tikety bez čísla: 0  vratené: 0"), "Spolu: 0", kSeparator}));
}

// An empty or non-integer stake leaves the report empty and shows no message, yet the tickets are
// still classified.
TEST_F(DrawCheckPanel, StakeEmptyOrNoIntegerGivesNoReport) {
  for (const char* stake : {"", "desať"}) {
    SCOPED_TRACE(stake);
    EXPECT_TRUE(Check(kTenTickets, 0, W(stake)).empty());
    EXPECT_EQ(g.HitClassLists[0], "2,5,8,10,");  // counted all the same
    EXPECT_TRUE(backend.Messages.empty());
  }
}

// Tickets 1 and 2 are classified, with 2 hits and 0 hits. Ticket 3 stops the check with a
// conversion message at progress 3, so ticket 4 is never read. The panel buttons stay enabled.
TEST_F(DrawCheckPanel, MalformedLineStopsTheCheckThere) {
  bool buttons_enabled = false;
  inside_after = [&] { buttons_enabled = g.BitBtn1.Enabled && g.BitBtn2.Enabled; };
  const Lines report =
      Check({"00001>   1,2", "00002>   30,31", "00003>   1,x,3", "00004>   5"}, 0, "10");
  EXPECT_TRUE(report.empty());
  EXPECT_EQ(backend.Messages, Lines{"'x' is not a valid integer value"});
  EXPECT_EQ(g.Gauge2.Progress, 3);
  EXPECT_EQ(g.HitClassLists[2], "1,");
  EXPECT_EQ(g.HitClassLists[0], "2,");
  EXPECT_TRUE(buttons_enabled);
}

// Opening the panel disables the list buttons; `BitBtn1` closes it and enables them again,
// including `ComboBox1`.
TEST_F(DrawCheckPanel, PanelLocksTheListButtonsUntilClosed) {
  struct Seen {
    bool locked = false, panel = false, unlocked = false, hidden = false;
  } seen;
  Inside([&] {
    g.Button3.Click();
    seen.panel = g.Panel1.Visible;
    seen.locked = !g.Button1.Enabled && !g.Button2.Enabled && !g.Button3.Enabled &&
                  !g.Button4.Enabled && !g.Button7.Enabled;
    g.BitBtn1.Click();
    seen.hidden = !g.Panel1.Visible;
    seen.unlocked = g.Button1.Enabled && g.Button2.Enabled && g.Button3.Enabled &&
                    g.Button4.Enabled && g.Button7.Enabled && g.ComboBox1.Enabled;
  });
  EXPECT_TRUE(seen.panel && seen.locked && seen.hidden && seen.unlocked);
}

// `EnableInputs` gives back every locked input except the report-save button, which only a check
// that produces a report enables.
TEST_F(DrawCheckPanel, LockTakesTheReportSaveButtonWhichOnlyACheckGivesBack) {
  g.DisableInputs();
  for (forms::Control* c : g.LockedInputs()) EXPECT_FALSE(c->Enabled) << c->Name;
  EXPECT_FALSE(g.BitBtn2.Enabled);
  g.EnableInputs();
  for (forms::Control* c : g.LockedInputs()) EXPECT_TRUE(c->Enabled) << c->Name;
  EXPECT_FALSE(g.BitBtn2.Enabled);
  Check({}, 0, "1");
  EXPECT_TRUE(g.BitBtn2.Enabled);
}

// The dialog answer has no extension and the saved name gets ".txt" once. The file holds the
// report read before `CheckBox5` was ticked, each line ending in CRLF.
TEST_F(DrawCheckPanel, ReportIsSavedIntoVysledkyWithOneTxtEnding) {
  g.DrawBound = 81;
  const std::string vysledky = ProgramFolder() + "vysledky";
  backend.AnswerFileDialog(vysledky + "/vysledok");  // the dialog adds ".txt"
  Lines report;
  inside_after = [&] {
    g.CheckBox5.Checked = true;
    g.BitBtn2.Click();
  };
  report = Check(kTenTickets, 0, "10");
  std::string expected;
  for (const std::string& line : report) expected += line + "\r\n";
  EXPECT_TRUE(backend.Messages.empty());
  EXPECT_EQ(platform::ReadFileBytes(vysledky + "/vysledok.txt"), expected);
  EXPECT_FALSE(platform::FileExists(vysledky + "/vysledok.txt.txt"));
  ASSERT_EQ(backend.FileDialogs.size(), 1u);
  EXPECT_EQ(backend.FileDialogs[0].InitialDir, vysledky);
  EXPECT_EQ(backend.FileDialogs[0].Filter, W("Textové súbory|*.txt"));
}

}  // namespace
}  // namespace tivra
