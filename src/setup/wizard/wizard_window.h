#pragma once
// The setup's one window, TForm1: the wizard panels one after another
// (language, confirmation, loading, progress, licence, target folder, not
// enough space, gauges) over the setup session (setup/session/), which does
// the start-up checks, the staging, the Yes step's work, the space plan and
// the installation; every way out removes the staging files first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/file_controls.h"
#include "forms/form.h"
#include "platform/windows_paths.h"
#include "setup/archive/power_arc_modules.h"
#include "install_rules/desktop_launcher.h"
#include "setup/session/exit_status.h"
#include "setup/install/installer.h"
#include "setup/package/package_config.h"
#include "setup/pipeline/payload_pipeline.h"
#include "setup/session/setup_ended.h"
#include "setup/session/setup_session.h"
#include "setup/texts/setup_texts.h"
#include "setup/session/wizard_system.h"

namespace setup {

// The wizard's window size and its outer size (fixed single border with a
// caption): W and H of the panel placement.
inline constexpr int kWizardClientWidth = 562;
inline constexpr int kWizardClientHeight = 520;
inline constexpr int kWizardOuterWidth = kWizardClientWidth + 6;
inline constexpr int kWizardOuterHeight = kWizardClientHeight + 25;

class TForm1 : public forms::Form {
  // First of all members: the folder list and the drive box below are made
  // over the platform's drives, and the run's state below lives in the
  // session.
  WizardSystem& system_;
  SetupSession session_;

 public:
  TForm1(forms::Application& app, WizardSystem& system, const ModuleRegistry& registry);

  // Background and the texts outside the panels.
  forms::Image Image1{*this, "Image1"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label19{*this, "Label19"};
  forms::Label Label11{*this, "Label11"};

  // Confirmation (its controls lie in the frame, which covers the panel).
  forms::Panel Panel3{*this, "Panel3"};
  forms::GroupBox GroupBox3{*this, "GroupBox3", &Panel3};
  forms::Image Image5{*this, "Image5", &GroupBox3};
  forms::Label Label6{*this, "Label6", &GroupBox3};
  forms::Label Label7{*this, "Label7", &GroupBox3};
  forms::Button Button4{*this, "Button4", &GroupBox3};
  forms::Button Button3{*this, "Button3", &GroupBox3};

  // Loading the configuration.
  forms::Panel Panel9{*this, "Panel9"};
  forms::Image Image7{*this, "Image7", &Panel9};
  forms::Label Label17{*this, "Label17", &Panel9};
  forms::Label Label16{*this, "Label16", &Panel9};
  forms::Label Label18{*this, "Label18", &Panel9};

  // Progress of the payload preparation and the installation.
  forms::Panel Panel1{*this, "Panel1"};
  forms::GroupBox GroupBox1{*this, "GroupBox1", &Panel1};
  forms::Label Label1{*this, "Label1", &GroupBox1};
  forms::Label Label29{*this, "Label29", &GroupBox1};
  forms::Label Label31{*this, "Label31", &GroupBox1};
  forms::ProgressBar ProgressBar1{*this, "ProgressBar1", &GroupBox1};

  // Licence.
  forms::Panel Panel7{*this, "Panel7"};
  forms::Label Label13{*this, "Label13", &Panel7};
  forms::Label Label28{*this, "Label28", &Panel7};
  forms::Memo Memo1{*this, "Memo1", &Panel7};
  forms::Button Button13{*this, "Button13", &Panel7};
  forms::Button Button12{*this, "Button12", &Panel7};

  // Folder confirmation.
  forms::Panel Panel4{*this, "Panel4"};
  forms::GroupBox GroupBox4{*this, "GroupBox4", &Panel4};
  forms::Label Label8{*this, "Label8", &GroupBox4};
  forms::Label Label9{*this, "Label9", &GroupBox4};
  forms::Button Button5{*this, "Button5", &GroupBox4};
  forms::Button Button6{*this, "Button6", &GroupBox4};
  forms::Button Button11{*this, "Button11", &GroupBox4};

  // Folder choice. The order is the Tab order: the folder list (which has
  // the focus when the panel opens), the drive box, the new-folder entry,
  // and "Pokračovať" last, so that a Tab or two and Space never take the
  // shown folder unseen.
  forms::Panel Panel5{*this, "Panel5"};
  forms::GroupBox GroupBox5{*this, "GroupBox5", &Panel5};
  forms::DirectoryListBox DirectoryListBox1{*this, "DirectoryListBox1", system_.Files(),
                                            &GroupBox5};
  forms::DriveComboBox DriveComboBox1{*this, "DriveComboBox1", system_.Files(), &GroupBox5};
  forms::Button Button8{*this, "Button8", &GroupBox5};
  forms::Button Button15{*this, "Button15", &GroupBox5};
  forms::Button Button9{*this, "Button9", &GroupBox5};
  forms::Edit Edit1{*this, "Edit1", &GroupBox5};
  forms::Button Button10{*this, "Button10", &GroupBox5};
  forms::Button Button7{*this, "Button7", &GroupBox5};

  // Create-folder prompt: part of the window, never shown by the wizard.
  forms::Panel Panel2{*this, "Panel2"};
  forms::Button Button1{*this, "Button1", &Panel2};
  forms::Button Button2{*this, "Button2", &Panel2};

  // Gauges: drive in use and installation progress.
  forms::Panel Panel6{*this, "Panel6"};
  forms::GroupBox GroupBox6{*this, "GroupBox6", &Panel6};
  forms::Gauge Gauge1{*this, "Gauge1", &GroupBox6};
  forms::Gauge Gauge2{*this, "Gauge2", &GroupBox6};
  forms::Image Image2{*this, "Image2", &GroupBox6};
  forms::Image Image3{*this, "Image3", &GroupBox6};

  // Not enough space.
  forms::Panel Panel8{*this, "Panel8"};
  forms::Image Image4{*this, "Image4", &Panel8};
  forms::Label Label14{*this, "Label14", &Panel8};
  forms::Label Label15{*this, "Label15", &Panel8};
  forms::Button Button14{*this, "Button14", &Panel8};

  // Language choice (made last: it lies over everything).
  forms::Panel Panel10{*this, "Panel10"};
  forms::Label Label30{*this, "Label30", &Panel10};
  forms::ListBox ListBox1{*this, "ListBox1", &Panel10};
  forms::Button Button16{*this, "Button16", &Panel10};
  // The exit icon; its tooltip reads "Exit" (see kExitHint).
  forms::Panel Panel12{*this, "Panel12", &Panel10};

  static constexpr const char* kExitHint = "Exit";

  // ---- Installation (wizard_install.cpp) ----
  // The file being installed and its number "[i -> n]" on the progress panel.
  forms::Label Label2{*this, "Label2", &GroupBox1};
  forms::Label Label20{*this, "Label20", &GroupBox1};
  // The environment that says where freedesktop launchers go
  // ($XDG_DATA_HOME, the desktop folder). The default answers nothing, so no
  // launcher is written; the program hands in the process environment.
  EnvironmentLookup InstallEnvironment = [](const std::string&) -> std::optional<std::string> {
    return std::nullopt;
  };

  // State of the run: the session's (see SetupSession), then the panels'
  // own.
  const std::string& TempDir = session_.TempDir;
  std::string& LanguageCode = session_.LanguageCode;
  const PackageConfig& Config = session_.Config;
  const std::string& WorkingPayload = session_.WorkingPayload;
  std::string TargetRoot;      // Windows path ending in "\"
  std::string CreatedDir;      // Windows path, or empty
  InstallTarget InstallVariant = InstallTarget::DefaultLocation;
  // The program's exit status (setup/exit_status.h): a way out the user
  // chose unless the run failed or installed.
  int ExitStatus = kExitCancelled;

  // Start-up checks; false: the setup must end at once, silently.
  bool FormCreate();
  void FormShow();
  void FormClose(forms::CloseAction& action);

  // Language step and applying a language.
  void StartLanguageStep();
  void ApplyLanguage(const std::string& language_code);
  void ListBox1KeyPress(char& key);
  void Button16Click();
  void Panel12Click();

  // Confirmation and licence.
  void Button4Click();
  void Button3Click();  // the Yes step
  void Button13Click();
  void Button12Click();
  void ShowLicencePanel();

  // Target folder and free space.
  void ResetWizardLayout();
  void ShowDirectorySetting();
  void ShowDirectoryChoice();
  void CreateAndSetDirectory();
  void CheckSpaceDefault();
  void CheckSpaceChosen();
  void PrepareDefaultTarget();
  void DriveComboBox1Change();
  void Button8Click();
  void Button14Click();
  void Button15Click();
  void CancelInstallation();  // Button9, Button11
  // Places a panel where the wizard's layout keeps it (every panel has one
  // place, see wizard_directory.cpp).
  void PlacePanel(forms::Panel& panel);
  // The captions of a text table on every control that has one.
  void ApplyCaptions(const SetupTexts& texts);

  // The installation routine (wizard_install.cpp); ends the setup.
  void InstallFiles(InstallTarget variant);
  // Lets the window work during the installation; raises SetupStopped when
  // the setup has been told to end.
  void PumpInstallation();

  // Removes the staging files this run made in TempDir; a file that cannot
  // be deleted is named on standard error. True when none is left.
  bool CleanUpStaging();
  // A stop signal (SIGINT, SIGTERM, SIGHUP): clean up and end, also from
  // inside a message box.
  void StopOnSignal(int signal_number);

  const SetupTexts& Texts() const { return TextsFor(LanguageCode); }
  WizardSystem& System() { return system_; }
  platform::WindowsFileSystem& Files() const { return system_.Files(); }

 private:
  // Cleans up, shows the failure message of LanguageCode and ends the setup.
  void Fail();
  // Cleans up, shows the step's own message and ends with its status.
  void EndWith(const ESetupEnded& ended);
  void EndSetup();
  void ShowProgress(PayloadActivity activity, int percent);
  void ShowSpaceShort(const SpacePlan& plan);
  // The not-enough-space panel lies over the folder panels: while it shows,
  // their controls are inert and its Ok has the focus; when it goes, the
  // focus returns to the panel it covered.
  void CoverFolderPanels(bool covered);
  platform::DiskSpace CurrentDriveSpace();

  bool ended_ = false;
  bool staging_started_ = false;  // the first show's staging has begun
};

}  // namespace setup
