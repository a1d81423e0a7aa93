// TForm1: the installation step. The session runs the installer
// (setup/install/installer.h); the wizard maps its progress to the progress
// panel, the gauges and the messages, and ends the setup with the
// language's success or failure message.
#include <exception>

#include "platform/convert.h"
#include "setup/install/installer.h"
#include "setup/progress/setup_stopped.h"
#include "setup/wizard/wizard_window.h"

namespace setup {

namespace {

constexpr forms::TColor kBlue = 0x0000FF;

// The installer's reports on the wizard's panels.
class WizardInstallProgress : public InstallProgress {
 public:
  // Lives only as a local in InstallFiles, so the form it references outlives it.
  explicit WizardInstallProgress(TForm1& form) : form_(form) {}

  // Undoes the narrow layout of ShowSpaceShort (48 and 58 wide, one gauge) by restoring the 89 and
  // 100 widths with both gauges; Panel6 is shown again only when show_gauges is true.
  void GaugesPrepared(bool show_gauges) override {
    form_.Panel6.Visible = false;
    form_.GroupBox6.Width = 89;
    form_.Panel6.Width = 100;
    form_.Image2.Visible = form_.Image3.Visible = form_.Gauge2.Visible = true;
    if (show_gauges) {
      form_.Gauge1.ForeColor = kBlue;
      form_.PlacePanel(form_.Panel6);
      form_.Panel6.Visible = true;
    }
    form_.Gauge2.Progress = 0;
    form_.PlacePanel(form_.Panel1);
  }
  void LogOpened(const std::string& header_line) override {
    // The default-location variant shows the log's header as the caption.
    if (form_.InstallVariant == InstallTarget::DefaultLocation) form_.Caption = header_line;
    form_.Panel1.Visible = true;
    form_.Label1.Visible = true;
    form_.Label29.Visible = form_.Label31.Visible = false;
    form_.Label2.SetBounds(16, 40, 313, 16);
    form_.Label20.SetBounds(250, 20, 90, 16);
  }
  void EntryStarted(const EntryStart& entry) override {
    form_.Label2.Caption = entry.label;
    // Example: entry 3 of 12 reads "[3 -> 12]".
    form_.Label20.Caption =
        '[' + platform::IntToStr(entry.index) + " -> " + platform::IntToStr(entry.count) + "]";
    form_.Label20.Visible = true;
    form_.ProgressBar1.Min = 0;
    form_.ProgressBar1.Max = 100;
  }
  // Each block moves three displays: the entry's percent on the bar, the drive's use on Gauge1 and
  // the overall percent on Gauge2.
  void BlockCopied(const BlockProgress& progress) override {
    form_.ProgressBar1.Position = progress.entry_percent;
    form_.Gauge1.Progress = progress.drive_in_use;
    form_.Gauge2.Progress = progress.overall_percent;
  }
  void FolderNotMade(const std::string& folder) override {
    form_.App().ShowMessage(form_.Texts().folder_not_created + " " + folder);
  }
  void LastFolderNotMade() override { form_.App().ShowMessage(form_.Texts().folder_not_created); }
  // Between blocks; a stop throws SetupStopped out of session_.Install back into InstallFiles.
  void Pump() override { form_.PumpInstallation(); }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::PumpInstallation() {
  App().ProcessMessages();
  if (ended_ || App().Terminated()) throw SetupStopped{};
}

void TForm1::InstallFiles(InstallTarget variant) {
  InstallVariant = variant;
  try {
    // The chosen folder comes from the list box; the default one is TargetRoot, which
    // PrepareDefaultTarget sets before calling here.
    const std::string target =
        variant == InstallTarget::ChosenLocation ? DirectoryListBox1.Directory() : TargetRoot;
    WizardInstallProgress progress(*this);
    session_.Install(variant, target, CreatedDir, CurrentDriveSpace(), InstallEnvironment,
                     progress);
  } catch (const SetupStopped&) {
    CleanUpStaging();
    return;
  } catch (const std::exception&) {
    Panel1.Visible = false;
    Fail();
    return;
  }
  // Only a completed install reaches here; the exit status is set before the clean-up and the
  // final message.
  Gauge2.Progress = 100;
  ExitStatus = kExitInstalled;
  CleanUpStaging();
  Panel1.Visible = false;
  App().ShowMessage(Texts().installation_done);
  EndSetup();
}

}  // namespace setup
