// Generation runs in the generator window, headless, with the clock fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/convert.h"
#include "platform/cp1250.h"
#include "tivra/ticket_line.h"
#include "tivra_program.h"

namespace tivra {
namespace {

using platform::W;

std::vector<int> Numbers(const std::string& line) {
  std::vector<int> numbers;
  const std::string tail = LineNumbersText(line);
  size_t start = 0;
  while (start <= tail.size()) {
    const size_t comma = std::min(tail.find(',', start), tail.size());
    numbers.push_back(platform::StrToInt(tail.substr(start, comma - start)));
    start = comma + 1;
  }
  return numbers;
}

class GeneratorRun : public testing::StartedTivraTest {
 protected:
  void SetUp() override {
    StartedTivraTest::SetUp();
    program.app.SetUtcClock([] { return platform::UtcTimeOfDay{12, 34, 56, 789}; });
  }

  // Runs `inside` in the shown generator window.
  template <class F>
  void InWindow(F inside) {
    bool ran = false;
    program.InGenerator([&] {
      inside();
      ran = true;
    });
    ASSERT_TRUE(ran);
  }

  // Sets the ticket count and presses "Vytvor".
  void Generate(const std::string& tickets) {
    g.Edit1.UserSetText(tickets);
    g.Button4.Click();
  }

  // Stops the run at the given message pump of the run (1: before the first
  // ticket attempt).
  void StopAtPump(int pump, std::function<void()> before_stop = {}) {
    program.backend->Post(
        [this, before_stop] {
          if (before_stop) before_stop();
          g.BitBtn3.Click();
        },
        pump - 1);
  }

  void SetCountAndRange(int count, int range) {
    g.ComboBox2.UserSelect(count - 1);
    g.ComboBox3.UserSelect(range - 30);
  }

  const std::vector<std::string>& Lines() { return g.TextListBox1.Items.Items(); }

  // Serials 00001 to the number of lines, all generated, in order.
  void ExpectGapFreeSerials() {
    for (size_t i = 0; i < Lines().size(); ++i)
      ASSERT_EQ(Lines()[i].substr(0, 9), SerialPrefix(static_cast<int>(i + 1), '>')) << i;
  }

  void ExpectUnlocked() {
    for (forms::Control* input : g.LockedInputs()) EXPECT_TRUE(input->Enabled) << input->Name;
    EXPECT_FALSE(g.BitBtn3.Visible);
    EXPECT_FALSE(g.Running());
  }

  TForm2& g = program.Generator();
  // The report's save button of the draw-check panel, when the window has
  // none of its own yet.
  forms::BitBtn report_save_{g, "BitBtn2", &g.Panel1};
  forms::Control& ReportSave() { return *g.FindControl("BitBtn2"); }
};

TEST_F(GeneratorRun, DefaultRunMakesHundredOneNumberTickets) {
  InWindow([&] { g.Button4.Click(); });
  ASSERT_EQ(Lines().size(), 100u);
  ExpectGapFreeSerials();
  EXPECT_EQ(Lines().back().substr(0, 5), "00100");
  for (const std::string& line : Lines()) {
    const std::vector<int> numbers = Numbers(line);
    ASSERT_EQ(numbers.size(), 1u) << line;
    EXPECT_TRUE(numbers[0] >= 1 && numbers[0] <= 80) << line;
  }
  EXPECT_EQ(g.DrawBound, 81);
  EXPECT_EQ(g.Gauge1.MaxValue, 100);
  EXPECT_EQ(g.Gauge1.Progress, 100);
  ExpectUnlocked();
  EXPECT_TRUE(program.backend->Messages.empty());
}

// The clock seeds the run: a fixed time of day gives these exact lines.
TEST_F(GeneratorRun, FixedClockGivesExactLines) {
  InWindow([&] {
    g.ComboBox1.UserSelect(1);  // "Loto 6-49": count 6, range 49
    Generate("3");
  });
  EXPECT_EQ(Lines(), (std::vector<std::string>{"00001>   1,13,17,22,24,34",
                                               "00002>   4,5,8,25,40,48",
                                               "00003>   7,9,13,31,46,49"}));
}

TEST_F(GeneratorRun, InvalidCountEmptiesTheListSilently) {
  for (const char* tickets : {"0", "30001", "abc", "", "-5", "99999999999"}) {
    SCOPED_TRACE(tickets);
    InWindow([&] {
      g.Gauge1.MaxValue = 40;
      g.Gauge1.Progress = 17;
      g.TextListBox1.Items.Add("00001>   5");
      g.ComboBox3.UserSelect(5);
      Generate(tickets);
      EXPECT_TRUE(Lines().empty());
      EXPECT_EQ(g.Gauge1.MaxValue, 40);
      EXPECT_EQ(g.Gauge1.Progress, 17);
      EXPECT_EQ(g.DrawBound, 36);
      ExpectUnlocked();
    });
  }
  EXPECT_TRUE(program.backend->Messages.empty());
}

TEST_F(GeneratorRun, ThirtyThousandTickets) {
  InWindow([&] {
    SetCountAndRange(10, 100);
    g.CheckBox1.Click();
    Generate("30000");
  });
  ASSERT_EQ(Lines().size(), 30000u);
  ExpectGapFreeSerials();
  EXPECT_EQ(Lines().back().substr(0, 9), "30000>   ");
  std::set<std::string> tails;
  for (const std::string& line : Lines()) tails.insert(LineNumbersText(line));
  EXPECT_EQ(tails.size(), 30000u);
}

// Loto 6-49 with duplicate control off and on: six ascending distinct
// numbers from 1 to 49 on every line; with the control on no tail repeats.
TEST_F(GeneratorRun, LotoTicketsAreAscendingDistinctAndInRange) {
  for (bool duplicate_control : {false, true}) {
    SCOPED_TRACE(duplicate_control ? "duplicate control" : "no duplicate control");
    InWindow([&] {
      g.ComboBox1.UserSelect(1);
      g.CheckBox1.Checked = duplicate_control;
      Generate("3000");
    });
    ASSERT_EQ(Lines().size(), 3000u);
    std::set<std::string> tails;
    for (const std::string& line : Lines()) {
      const std::vector<int> numbers = Numbers(line);
      ASSERT_EQ(numbers.size(), 6u) << line;
      ASSERT_TRUE(std::is_sorted(numbers.begin(), numbers.end()) &&
                  std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end())
          << line;
      ASSERT_TRUE(numbers.front() >= 1 && numbers.back() <= 49) << line;
      tails.insert(LineNumbersText(line));
    }
    if (duplicate_control) {
      EXPECT_EQ(tails.size(), 3000u);
    }
  }
}

// Count 1 from 30 with duplicate control: the 30 numbers once each; then the
// run keeps drawing, the gauge standing at 31, until the stop button.
TEST_F(GeneratorRun, NoNewTicketLeftKeepsDrawingUntilStop) {
  struct {
    size_t lines = 0;
    int progress = 0;
    bool running = false, stop_visible = false;
  } late;
  InWindow([&] {
    SetCountAndRange(1, 30);
    g.CheckBox1.Click();
    StopAtPump(5000, [&] {
      late = {Lines().size(), g.Gauge1.Progress, g.Running(), g.BitBtn3.Visible};
    });
    Generate("100");
  });
  EXPECT_EQ(late.lines, 30u);
  EXPECT_EQ(late.progress, 31);
  EXPECT_TRUE(late.running);
  EXPECT_TRUE(late.stop_visible);
  ASSERT_EQ(Lines().size(), 30u);
  ExpectGapFreeSerials();
  std::set<int> numbers;
  for (const std::string& line : Lines()) numbers.insert(Numbers(line).at(0));
  EXPECT_EQ(numbers.size(), 30u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 30);
  ExpectUnlocked();
}

TEST_F(GeneratorRun, StopAfterTheSeventhTicket) {
  InWindow([&] {
    StopAtPump(8);
    Generate("100");
  });
  ASSERT_EQ(Lines().size(), 7u);
  ExpectGapFreeSerials();
  EXPECT_EQ(g.Gauge1.Progress, 8);
  ExpectUnlocked();
}

// During a run the lock holds every listed input and the report's save
// button, and leaves the ticket count, the duplicate control and the stop
// button usable; afterwards all but the report's save button are free.
TEST_F(GeneratorRun, InputLockDuringAndAfterARun) {
  std::vector<std::string> enabled_during;
  bool report_save_during = true, usable_during = false;
  InWindow([&] {
    ReportSave().Enabled = true;
    StopAtPump(3, [&] {
      for (forms::Control* input : g.LockedInputs())
        if (input->Enabled) enabled_during.push_back(input->Name);
      report_save_during = ReportSave().Enabled;
      usable_during = g.Edit1.Reachable() && g.CheckBox1.Reachable() && g.BitBtn3.Reachable() &&
                      g.TextListBox1.Reachable() && g.Edit23.Reachable();
    });
    Generate("100");
  });
  EXPECT_TRUE(enabled_during.empty()) << enabled_during.front();
  EXPECT_FALSE(report_save_during);
  EXPECT_TRUE(usable_during);
  ExpectUnlocked();
  EXPECT_FALSE(ReportSave().Enabled);
}

// An own ticket added to the list during a run counts for the duplicate
// control from the next ticket on: with 29 of the 30 numbers already in the
// list, the run can make only the 30th.
TEST_F(GeneratorRun, OwnTicketsDuringARunCountAsDuplicates) {
  InWindow([&] {
    SetCountAndRange(1, 30);
    g.CheckBox1.Checked = true;
    program.backend->Post([&] {
      for (int x = 1; x <= 29; ++x) g.TextListBox1.Items.Add(TicketLine("", '*', {x}));
    });
    StopAtPump(3000);
    Generate("100");
  });
  ASSERT_EQ(Lines().size(), 30u);
  EXPECT_EQ(Lines().back(), "00001>   30");
}

// The duplicate control is read for every ticket: ticking it during a run
// takes effect from the next ticket.
TEST_F(GeneratorRun, DuplicateControlIsReadForEveryTicket) {
  InWindow([&] {
    SetCountAndRange(1, 30);
    program.backend->Post([&] { g.CheckBox1.Click(); }, 59);
    StopAtPump(3000);
    Generate("200");
  });
  std::set<std::string> later;
  for (size_t i = 60; i < Lines().size(); ++i) {
    EXPECT_TRUE(later.insert(LineNumbersText(Lines()[i])).second) << Lines()[i];
    for (size_t j = 0; j < 59; ++j) EXPECT_NE(LineNumbersText(Lines()[j]), LineNumbersText(Lines()[i]));
  }
  EXPECT_LT(Lines().size(), 200u);
}

// Closing the window during a run stops the run first; the window then
// closes with the lock released.
TEST_F(GeneratorRun, ClosingTheWindowStopsTheRunThenCloses) {
  bool visible_while_closing = false;
  InWindow([&] {
    program.backend->Post(
        [&] {
          g.UserClose();
          visible_while_closing = g.Visible();
        },
        9);
    Generate("30000");
  });
  EXPECT_TRUE(visible_while_closing);  // not closed under the running run
  EXPECT_EQ(Lines().size(), 9u);       // closed at the 10th ticket's pump
  ExpectGapFreeSerials();
  EXPECT_FALSE(g.Visible());
  ExpectUnlocked();
  EXPECT_TRUE(program.Menu().Visible());
}

class FilterRun : public GeneratorRun {
 protected:
  void Fill(const std::vector<forms::Edit*>& fields, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < fields.size(); ++i) fields[i]->UserSetText(i < texts.size() ? texts[i] : "");
  }
  // Chooses a filter; for a filter with a panel, fills its fields and closes it.
  void ChooseFilter(NumberFilter filter, const std::vector<std::string>& texts = {}) {
    g.ComboBox4.UserSelect(static_cast<int>(filter));
    if (filter == NumberFilter::Forbidden) {
      Fill(g.ForbiddenFields(), texts);
      g.Button9.Click();
    } else if (filter == NumberFilter::Sure) {
      Fill(g.SureFields(), texts);
      g.Button12.Click();
    }
  }
  std::set<int> AllNumbers() {
    std::set<int> all;
    for (const std::string& line : Lines())
      for (int x : Numbers(line)) all.insert(x);
    return all;
  }
};

TEST_F(FilterRun, ForbiddenOneToTwentyLeaveTwentyOneToThirty) {
  std::vector<std::string> forbidden;
  for (int x = 1; x <= 20; ++x) forbidden.push_back(std::to_string(x));
  InWindow([&] {
    SetCountAndRange(10, 30);
    ChooseFilter(NumberFilter::Forbidden, forbidden);
    Generate("50");
  });
  ASSERT_EQ(Lines().size(), 50u);
  for (const std::string& line : Lines()) EXPECT_EQ(LineNumbersText(line), "21,22,23,24,25,26,27,28,29,30");
}

// Letters, 0 and numbers beyond the range forbid nothing; the other fields
// still forbid theirs.
TEST_F(FilterRun, ForbiddenFieldsCountOnlyTheirOwnIntegers) {
  std::vector<std::string> forbidden{"abc", "0", "150"};
  for (int x = 1; x <= 17; ++x) forbidden.push_back(std::to_string(x));
  InWindow([&] {
    SetCountAndRange(10, 30);
    ChooseFilter(NumberFilter::Forbidden, forbidden);
    Generate("200");
  });
  ASSERT_EQ(Lines().size(), 200u);
  std::set<int> expected;
  for (int x = 18; x <= 30; ++x) expected.insert(x);
  EXPECT_EQ(AllNumbers(), expected);
}

TEST_F(FilterRun, EvenAndOddFilters) {
  for (NumberFilter filter : {NumberFilter::Even, NumberFilter::Odd}) {
    SCOPED_TRACE(static_cast<int>(filter));
    InWindow([&] {
      SetCountAndRange(10, 35);
      ChooseFilter(filter);
      Generate("300");
    });
    const std::set<int> all = AllNumbers();
    std::set<int> expected;
    for (int x = filter == NumberFilter::Even ? 2 : 1; x <= 35; x += 2) expected.insert(x);
    EXPECT_EQ(all, expected);
  }
}

TEST_F(FilterRun, SureNumbersOnEveryTicket) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    int count;
    std::vector<int> on_every;  // sure numbers on every ticket
    int sure_number_count;
  };
  const Case cases[] = {
      {"seven and twelve", {"7", "12"}, 6, {7, 12}, 2},
      {"a gap ends them", {"7", "", "12"}, 6, {7}, 1},
      {"a word is drawn", {"x", "9"}, 6, {}, 1},
      {"count below them", {"7", "12", "20"}, 2, {7, 12}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InWindow([&] {
      SetCountAndRange(c.count, 49);
      ChooseFilter(NumberFilter::Sure, c.fields);
      Generate("300");
    });
    ASSERT_EQ(Lines().size(), 300u);
    EXPECT_EQ(g.SureNumberCount, c.sure_number_count);
    std::map<int, int> lines_holding;
    for (const std::string& line : Lines()) {
      const std::vector<int> numbers = Numbers(line);
      ASSERT_EQ(numbers.size(), static_cast<size_t>(c.count));
      ASSERT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
      for (int x : numbers) ++lines_holding[x];
    }
    for (int x : c.on_every) EXPECT_EQ(lines_holding[x], 300) << x;
    // Numbers that take no part are not on every ticket.
    for (int x : {9, 12, 20}) {
      if (std::find(c.on_every.begin(), c.on_every.end(), x) == c.on_every.end()) {
        EXPECT_LT(lines_holding[x], 300) << x;
      }
    }
  }
}

// Sure numbers that could never be accepted: the run does not start, the
// list is kept and the player is told.
TEST_F(FilterRun, ImpossibleSureNumbersRefuseTheRun) {
  const std::vector<std::vector<std::string>> refused{{"50"}, {"0"}, {"7", "7"}, {"12", "20", "49", "50"}};
  for (const auto& fields : refused) {
    SCOPED_TRACE(fields.back());
    InWindow([&] {
      SetCountAndRange(6, 49);
      ChooseFilter(NumberFilter::Sure, fields);
      g.TextListBox1.Items.Add("00001>   1,2,3,4,5,6");
      Generate("10");
      EXPECT_EQ(Lines(), std::vector<std::string>{"00001>   1,2,3,4,5,6"});
      ExpectUnlocked();
    });
  }
  EXPECT_EQ(program.backend->Messages,
            std::vector<std::string>(refused.size(), W("Tutovky musia byť rôzne čísla od 1 do 49.")));
  // A repeated sure number beyond the ticket's count takes no part.
  InWindow([&] {
    SetCountAndRange(1, 49);
    ChooseFilter(NumberFilter::Sure, {"7", "7"});
    Generate("5");
  });
  EXPECT_EQ(Lines().size(), 5u);
  EXPECT_EQ(program.backend->Messages.size(), refused.size());
}

// A whole run from a fixed clock, line by line: the random source, the
// filter, the ascending text, the serials and the duplicate control all show
// in it, so a failure names the first line that changed and how.
TEST_F(FilterRun, FixedClockRunReadsLineByLine) {
  const std::vector<std::string> expected{
      "00001>   11,15",
      "00002>   3,21",
      "00003>   15,25",
      "00004>   5,29",
      "00005>   5,19",
      "00006>   19,27",
      "00007>   17,21",
      "00008>   11,19",
      "00009>   1,13",
      "00010>   23,27",
      "00011>   19,21",
      "00012>   1,27",
      "00013>   7,29",
      "00014>   1,9",
      "00015>   3,13",
      "00016>   21,27",
      "00017>   3,29",
      "00018>   9,13",
      "00019>   7,25",
      "00020>   5,17",
  };
  InWindow([&] {
    SetCountAndRange(2, 30);  // 105 pairs of odd numbers: duplicates come early
    ChooseFilter(NumberFilter::Odd);
    g.CheckBox1.Checked = true;
    Generate("20");
    ChooseFilter(NumberFilter::None);
  });
  for (size_t i = 0; i < std::max(Lines().size(), expected.size()); ++i) {
    EXPECT_EQ(i < Lines().size() ? Lines()[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
        << "line " << i + 1;
  }
}

// Whole runs from a fixed clock, pinned by a digest of their lines: every
// setting a run reads (count, range, filter and its fields, duplicate control)
// gives exactly the lines it always gave.
TEST_F(FilterRun, FixedClockRunsArePinned) {
  const auto digest = [](const std::vector<std::string>& lines) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a over the lines, each ended by "\n"
    for (const std::string& line : lines)
      for (const char c : line + "\n") h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  };
  std::vector<std::string> one_to_seventeen{"abc"};
  for (int x = 1; x <= 17; ++x) one_to_seventeen.push_back(std::to_string(x));
  struct Case {
    const char* name;
    int count, range;
    NumberFilter filter;
    std::vector<std::string> fields;
    bool duplicate_control;
    const char* tickets;
    uint64_t digest;
  };
  const Case cases[] = {
      {"ten of a hundred", 10, 100, NumberFilter::None, {}, true, "30000", 0xbfb022230288cd28ull},
      {"one of eighty", 1, 80, NumberFilter::None, {}, false, "100", 0x6aac8d0ac8fcd04ull},
      {"two of thirty, many duplicates", 2, 30, NumberFilter::None, {}, true, "400", 0xd14cf77d95440e34ull},
      {"six of 49", 6, 49, NumberFilter::None, {}, true, "3000", 0x9b4ef6774eb71358ull},
      {"forbidden", 10, 30, NumberFilter::Forbidden, one_to_seventeen, true, "200", 0xd3b4af342f07b12ull},
      {"sure numbers", 6, 49, NumberFilter::Sure, {"x", "9", "8", "44"}, true, "1000", 0x9da61986c154966cull},
      {"even", 10, 35, NumberFilter::Even, {}, false, "300", 0x36455a923f76e369ull},
      {"odd", 3, 35, NumberFilter::Odd, {}, true, "300", 0xe3ebdf1ec0eb2069ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InWindow([&] {
      SetCountAndRange(c.count, c.range);
      ChooseFilter(c.filter, c.fields);
      g.CheckBox1.Checked = c.duplicate_control;
      Generate(c.tickets);
      ChooseFilter(NumberFilter::None);
    });
    ASSERT_EQ(Lines().size(), static_cast<size_t>(std::stoi(c.tickets)));
    EXPECT_EQ(digest(Lines()), c.digest) << "0x" << std::hex << digest(Lines());
  }
}

// The filter's fields are read again after any pump that handled
// something: forbidden numbers changed during a run count from the next
// ticket on.
TEST_F(FilterRun, FilterFieldsChangedDuringARunCountFromTheNextTicket) {
  std::vector<std::string> forbidden;
  for (int x = 1; x <= 20; ++x) forbidden.push_back(std::to_string(x));
  InWindow([&] {
    SetCountAndRange(10, 30);
    ChooseFilter(NumberFilter::Forbidden, forbidden);
    program.backend->Post([&] { g.Edit34.Text = ""; }, 99);  // 1 is no longer forbidden
    Generate("300");
  });
  ASSERT_EQ(Lines().size(), 300u);
  for (size_t i = 0; i < 99; ++i) ASSERT_EQ(LineNumbersText(Lines()[i]), "21,22,23,24,25,26,27,28,29,30") << i;
  for (size_t i = 99; i < Lines().size(); ++i) {
    const std::vector<int> numbers = Numbers(Lines()[i]);
    ASSERT_TRUE(numbers.front() == 1 || numbers.front() == 21) << Lines()[i];
  }
  EXPECT_NE(LineNumbersText(Lines()[99]), "21,22,23,24,25,26,27,28,29,30");
}

// Opening a panel locks the window; closing it releases the lock and keeps
// the filter and the fields; only "Zmazať" empties them.
TEST_F(FilterRun, PanelsOpenCloseAndClear) {
  struct PanelCase {
    NumberFilter filter;
    forms::Panel& panel;
    forms::Panel& other;
    std::vector<forms::Edit*> fields;
    forms::Button& close;
    forms::Button& clear;
  };
  PanelCase cases[] = {
      {NumberFilter::Forbidden, g.Panel2, g.Panel3, g.ForbiddenFields(), g.Button9, g.Button11},
      {NumberFilter::Sure, g.Panel3, g.Panel2, g.SureFields(), g.Button12, g.Button13},
  };
  for (PanelCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.filter));
    InWindow([&] {
      g.ComboBox4.UserSelect(static_cast<int>(c.filter));
      EXPECT_TRUE(c.panel.Visible);
      EXPECT_FALSE(c.other.Visible);
      EXPECT_FALSE(g.ComboBox4.Enabled);
      EXPECT_FALSE(g.Button4.Enabled);
      for (size_t i = 0; i < c.fields.size(); ++i) c.fields[i]->UserSetText(std::to_string(i + 3));
      c.close.Click();
      EXPECT_FALSE(c.panel.Visible);
      ExpectUnlocked();
      EXPECT_EQ(g.ComboBox4.ItemIndex, static_cast<int>(c.filter));
      Generate("3");  // a run leaves the fields alone
      g.ComboBox4.UserSelect(0);
      ExpectUnlocked();
      g.ComboBox4.UserSelect(static_cast<int>(NumberFilter::Even));
      EXPECT_FALSE(g.Panel2.Visible || g.Panel3.Visible);
      g.ComboBox4.UserSelect(static_cast<int>(c.filter));
      EXPECT_TRUE(c.panel.Visible);
      for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(c.fields[i]->Text, std::to_string(i + 3));
      c.clear.Click();
      for (forms::Edit* field : c.fields) EXPECT_EQ(field->Text, "");
      EXPECT_TRUE(c.panel.Visible);
      c.close.Click();
    });
  }
}

}  // namespace
}  // namespace tivra
