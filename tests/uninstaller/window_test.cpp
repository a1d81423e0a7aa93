// The uninstaller's window on the headless back-end: what it shows before
// anything is removed, "Odinštalovať" removing and reporting, "Zrušiť"
// removing nothing.
#include "uninstaller/uninstaller_window.h"

#include <gtest/gtest.h>

#include "forms/headless.h"
#include "platform/cp1250.h"
#include "prepared_prefix.h"

namespace uninstaller {
namespace {

using platform::W;
using uninstaller::testing::kFullLog;
using uninstaller::testing::kFullMade;
using uninstaller::testing::Prepared;

// The constructor lays out kFullMade, but each test writes its own log before calling Open,
// because Open reads the log and plans from it.
class UninstallWindow : public ::testing::Test {
 protected:
  // backend_ is declared before app_, so it is set before app_ takes ownership of it. The raw
  // pointer stays valid for reading the messages the form shows.
  UninstallWindow() : backend_(new forms::HeadlessBackend), app_(std::unique_ptr<forms::Backend>(backend_)) {
    for (const std::string& m : kFullMade) prepared_.Make(m);
  }
  // The tests pass "1", "2" and "3", which give the Slovak, Czech and English texts.
  TUninstallForm& Open(const std::string& language) {
    const LogText log = ReadLog(prepared_.LogPath());
    RemovalPlan plan = PlanRemoval(log, prepared_.Context());
    auto& form = app_.CreateForm<TUninstallForm>(log, std::move(plan), prepared_.LogPath(), language);
    form.Show();
    return form;
  }
  Prepared prepared_;
  forms::HeadlessBackend* backend_;  // owned by app_
  forms::Application app_;
};

TEST_F(UninstallWindow, ShowsWhatWillBeRemovedAndRemovesItOnUninstall) {
  prepared_.WriteLog(kFullLog);
  TUninstallForm& form = Open("1");
  EXPECT_EQ(form.Label1.Caption, "TIVRA 1.0");
  EXPECT_EQ(form.Button1.Caption, W("Odinštalovať"));
  EXPECT_EQ(form.Button2.Caption, W("Zrušiť"));
  EXPECT_EQ(form.Label3.Caption, W("Súbory: 4"));
  EXPECT_EQ(form.Label4.Caption, W("Zástupcovia: 4"));
  EXPECT_EQ(form.Label5.Caption, W("Adresáre: 4"));
  EXPECT_EQ(form.Label6.Caption, W("Adresár: C:\\T"));
  // The uninstall button comes first of the controls that take the focus.
  EXPECT_EQ(form.Controls().front(), &form.Button1);

  // Uninstall removes everything, shows one success message, hides the window with status 0 and
  // fills the gauge.
  form.Button1.Click();
  EXPECT_EQ(backend_->Messages, std::vector<std::string>{W("Odinštalovanie bolo úspešné!")});
  EXPECT_EQ(form.ExitStatus, 0);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(prepared_.Exists("c/T"));
  EXPECT_EQ(form.Gauge1.Progress, 100);
}

TEST_F(UninstallWindow, ListsWhatIsLeftInTheResult) {
  // An extra section with a '..' line adds a skipped line, and a stray file keeps C:\T. The single
  // message lists both groups, separated by a blank line.
  prepared_.WriteLog(kFullLog + "[CopyPrg]\r\nPath9=C:\\T\\..\\x\r\n\r\n");
  prepared_.Make("c/T/tivra.exe.bak");
  TUninstallForm& form = Open("3");
  form.Button1.Click();
  ASSERT_EQ(backend_->Messages.size(), 1u);
  EXPECT_EQ(backend_->Messages[0],
            "These lines of the installation log were skipped:\n[CopyPrg] Path9=C:\\T\\..\\x\n\n"
            "These folders hold other files and were kept:\nC:\\T");
  EXPECT_EQ(form.ExitStatus, 1);
  EXPECT_TRUE(prepared_.Exists("c/T/uninstall.log"));
  EXPECT_FALSE(prepared_.Exists("c/T/tivra.exe"));
}

TEST_F(UninstallWindow, CancelRemovesNothing) {
  prepared_.WriteLog(kFullLog);
  // Cancel hides the window with status 1, shows nothing and removes nothing, the log included.
  TUninstallForm& form = Open("2");
  EXPECT_EQ(form.Button2.Caption, W("Zrušit"));
  form.Button2.Click();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.ExitStatus, 1);
  EXPECT_TRUE(backend_->Messages.empty());
  for (const char* kept : {"c/T/tivra.exe", "c/T/uninstall.log", "data/applications/Tivra 1.0.desktop"})
    EXPECT_TRUE(prepared_.Exists(kept)) << kept;
}

}  // namespace
}  // namespace uninstaller
