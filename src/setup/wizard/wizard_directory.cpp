// TForm1: the panel layout, the target folder panels and the free-space
// checks (the session's space plan on the not-enough-space panel).
#include <exception>

#include "platform/convert.h"
#include "setup/wizard/wizard_window.h"

namespace setup {

namespace {

constexpr int kW = kWizardOuterWidth;
constexpr int kH = kWizardOuterHeight;
constexpr forms::TColor kBlue = 0x0000FF;

}  // namespace

void TForm1::PlacePanel(forms::Panel& panel) {
  // Where each panel stands: W and H are the window's outer size, halves
  // truncated.
  struct PanelPlace {
    forms::Panel TForm1::*panel;
    int left;
    int top;
  };
  static constexpr PanelPlace kPlaces[] = {
      {&TForm1::Panel10, kW / 2 - 89, kH / 2 - 93}, {&TForm1::Panel3, kW / 2 - 224, kH / 2 - 75},
      {&TForm1::Panel9, kW / 2 - 200, kH / 2 - 30}, {&TForm1::Panel1, kW / 2 - 180, kH / 2 - 57},
      {&TForm1::Panel4, kW / 2 - 216, kH / 2 - 60}, {&TForm1::Panel5, kW / 2 - 200, kH / 2 - 90},
      {&TForm1::Panel8, kW / 2 - 153, kH / 2 - 60}, {&TForm1::Panel6, 30, kH - 270},
      {&TForm1::Panel7, kW / 2 - 218, kH / 2 - 150}};
  for (const PanelPlace& place : kPlaces) {
    if (&(this->*place.panel) != &panel) continue;
    panel.Left = place.left;
    panel.Top = place.top;
    return;
  }
}

void TForm1::ResetWizardLayout() {
  Image1.SetBounds(0, 0, ClientWidth, ClientHeight);
  Image1.Stretch = true;
  for (forms::Control* c : {static_cast<forms::Control*>(&Label11), static_cast<forms::Control*>(&Label1),
                            static_cast<forms::Control*>(&Label31), static_cast<forms::Control*>(&Panel1),
                            static_cast<forms::Control*>(&Panel2), static_cast<forms::Control*>(&Panel4),
                            static_cast<forms::Control*>(&Panel5), static_cast<forms::Control*>(&Panel6),
                            static_cast<forms::Control*>(&Panel7), static_cast<forms::Control*>(&Panel8),
                            static_cast<forms::Control*>(&Panel9), static_cast<forms::Control*>(&Panel10),
                            static_cast<forms::Control*>(&Edit1), static_cast<forms::Control*>(&Button10)})
    c->Visible = false;
  for (forms::Panel* panel : {&Panel10, &Panel3, &Panel9, &Panel6, &Panel1, &Panel4})
    PlacePanel(*panel);
  session_.RecordStartFolder();
  Gauge1.ForeColor = kBlue;
}

void TForm1::ShowDirectorySetting() {
  PlacePanel(Panel4);
  Panel3.Visible = false;
  Panel4.Visible = true;
  Button5.SetFocus();
  const std::string def_dir = Config.DefDir;
  try {
    if (Files().DirectoryExists("C:\\")) {
      Label9.Caption = "C:\\" + def_dir;
      // Moving the drive box runs its change handler, which moves the list.
      DriveComboBox1.SetDrive('c');
      DirectoryListBox1.SetDrive(DriveComboBox1.Drive());
      DirectoryListBox1.Update();
    } else if (!def_dir.empty()) {
      Label9.Caption = std::string(1, DriveComboBox1.Drive()) + ":\\" + def_dir;
      DirectoryListBox1.SetDrive(DriveComboBox1.Drive());
      DirectoryListBox1.Update();
    } else {
      DirectoryListBox1.Update();
      Label9.Caption = Files().GetCurrentDir();
    }
  } catch (const std::exception&) {
    // A drive that cannot be entered leaves the list as it was.
  }
}

void TForm1::ShowDirectoryChoice() {
  PlacePanel(Panel5);
  Panel4.Visible = false;
  Panel5.Visible = true;
  // The list first: a Tab or two and Space must not take the shown folder
  // unseen.
  DirectoryListBox1.SetFocus();
}

void TForm1::DriveComboBox1Change() {
  try {
    DirectoryListBox1.SetDrive(DriveComboBox1.Drive());
    DirectoryListBox1.ItemIndex = 0;
    DirectoryListBox1.Update();
  } catch (const std::exception&) {
    // A drive without a medium: back to drive C, silently. Setting the box
    // runs this handler once more, for C; when C itself failed the box
    // already shows it and nothing runs again.
    DirectoryListBox1.ItemIndex = DirectoryListBox1.Items.Count() > 0 ? 0 : -1;
    try {
      DriveComboBox1.SetDrive('c');
    } catch (const std::exception&) {
    }
  }
}

void TForm1::Button8Click() {
  App().ProcessMessages();
  Button7.Enabled = false;
  Edit1.Visible = true;
  Button10.Visible = true;
  Edit1.SetFocus();
}

void TForm1::CreateAndSetDirectory() {
  try {
    const std::string shown = DirectoryListBox1.Directory();
    if (!Files().SetCurrentDir(shown)) return;
    if (!Edit1.Text.empty()) {
      const std::string folder = (shown.back() == '\\' ? shown : shown + "\\") + Edit1.Text;
      // Only a folder this run made is recorded for the log: ".." or the
      // name of an existing folder just goes there.
      const bool made = Files().CreateDir(folder);
      DirectoryListBox1.SetDirectory(folder);
      if (made) CreatedDir = DirectoryListBox1.Directory();
    }
    DirectoryListBox1.Update();
    Edit1.Text.clear();
    Edit1.Visible = false;
    Button10.Visible = false;
    Button7.Enabled = true;
    DirectoryListBox1.SetFocus();
  } catch (const std::exception&) {
    // The entry stays as it was; no message.
  }
}

platform::DiskSpace TForm1::CurrentDriveSpace() {
  // The file system that holds the current folder is where the files go.
  try {
    return session_.DriveSpace(Files().GetCurrentDir());
  } catch (const std::exception&) {
    return {};
  }
}

void TForm1::ShowSpaceShort(const SpacePlan& plan) {
  Gauge1.Visible = true;
  Image2.Visible = true;
  Gauge2.Visible = false;
  Image3.Visible = false;
  GroupBox6.Width = 48;
  Panel6.Width = 58;
  PlacePanel(Panel6);
  Gauge1.ForeColor = forms::colors::Red;
  Panel6.Visible = true;
  PlacePanel(Panel8);
  Label15.Caption = SizeText(plan.needed, LanguageCode);
  Gauge1.Progress = plan.drive_in_use;
  Panel8.Visible = true;
  CoverFolderPanels(true);
}

void TForm1::CheckSpaceDefault() {
  const platform::DiskSpace space = CurrentDriveSpace();
  ProgressBar1.Position = 0;
  const SpacePlan plan = session_.PlanSpace(InstallTarget::DefaultLocation, space);
  if (plan.Short()) {
    ShowSpaceShort(plan);
    return;
  }
  PrepareDefaultTarget();
}

void TForm1::CheckSpaceChosen() {
  const platform::DiskSpace space = CurrentDriveSpace();
  ProgressBar1.Position = 0;
  // A Task18 that is not a number: the conversion error reaches the
  // standard error box.
  const SpacePlan plan = session_.PlanSpace(InstallTarget::ChosenLocation, space);
  if (plan.Short()) {
    ShowSpaceShort(plan);
    return;
  }
  Panel5.Visible = false;
  InstallFiles(InstallTarget::ChosenLocation);
}

void TForm1::PrepareDefaultTarget() {
  Panel4.Visible = false;
  TargetRoot = session_.PrepareDefaultTarget(DirectoryListBox1.Directory());
  InstallFiles(InstallTarget::DefaultLocation);
}

void TForm1::Button14Click() {
  App().ProcessMessages();
  Panel8.Visible = false;
  Panel6.Visible = false;
  Gauge1.ForeColor = kBlue;
  Gauge1.Progress = 0;
  CoverFolderPanels(false);
}

void TForm1::Button15Click() {
  App().ProcessMessages();
  Panel5.Visible = false;
  ShowDirectorySetting();
}

void TForm1::CancelInstallation() {
  App().ProcessMessages();
  CleanUpStaging();
  EndSetup();
}

}  // namespace setup
