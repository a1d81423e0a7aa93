// With the clock fixed, a generation run and a draw check write the same
// ticket list and report on every build: the files kept in data/fixed_clock
// are what the Linux build writes here, headless, and what tivra.exe writes
// in its real windows under Wine (tests/win32/gui), so the builds agree byte
// for byte.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "tivra_program.h"

namespace tivra {
namespace {

const std::string kReferenceFolder = TIVRA_FIXED_CLOCK_DIR;

class FixedClockFiles : public testing::StartedTivraTest {};

TEST_F(FixedClockFiles, KenoListAndDrawReportAreTheReferenceFiles) {
  program.app.SetUtcClock([] { return platform::UtcTimeOfDay{12, 34, 56, 789}; });
  TForm2& g = program.Generator();
  g.ReportDateTime = [] { return std::string("13.12.2026 10:00:00"); };
  const std::string list = folder.Path() + "/keno.txt";
  const std::string report = folder.Path() + "/report.txt";
  program.backend->AnswerFileDialog(list);
  program.backend->AnswerFileDialog(report);
  program.InGenerator([&] {
    // Keno 10 with ten numbers, 100 tickets, duplicate control on.
    g.ComboBox1.UserSelect(0);
    g.ComboBox2.UserSelect(9);
    g.Edit1.UserSetText("100");
    g.CheckBox1.Click();
    g.Button4.Click();
    g.Button1.Click();  // Uložiť
    // The draw 1 to 20, stake 10, checked and the report saved.
    g.Button3.Click();
    forms::Edit* fields[] = {&g.Edit2,  &g.Edit3,  &g.Edit4,  &g.Edit5,  &g.Edit6,
                             &g.Edit7,  &g.Edit8,  &g.Edit9,  &g.Edit10, &g.Edit11,
                             &g.Edit13, &g.Edit14, &g.Edit15, &g.Edit16, &g.Edit17,
                             &g.Edit18, &g.Edit19, &g.Edit20, &g.Edit21, &g.Edit22};
    for (int i = 0; i < 20; ++i) fields[i]->UserSetText(std::to_string(i + 1));
    g.Edit12.UserSetText("10");
    g.Button5.Click();
    g.BitBtn2.Click();
  });
  EXPECT_TRUE(program.backend->Messages.empty());
  EXPECT_EQ(platform::ReadFileBytes(list),
            platform::ReadFileBytes(kReferenceFolder + "/keno.txt"));
  EXPECT_EQ(platform::ReadFileBytes(report),
            platform::ReadFileBytes(kReferenceFolder + "/report.txt"));
}

}  // namespace
}  // namespace tivra
