// TForm1: the panel layout, the target folder panels and the free-space
// checks.
#include <cmath>
#include <exception>

#include "platform/convert.h"
#include "setup/wizard/wizard_window.h"

namespace setup {

namespace {

constexpr int kW = kWizardOuterWidth;
constexpr int kH = kWizardOuterHeight;
constexpr forms::TColor kBlue = 0x0000FF;

// free * 100 / total rounded to the nearest integer, halves to even; the
// gauge shows the rest up to 100. A drive that cannot be queried shows 0.
int DriveInUsePercent(const platform::DiskSpace& space) {
  if (space.total_bytes <= 0 || space.free_bytes < 0) return 0;
  const long double free_percent =
      static_cast<long double>(space.free_bytes) * 100 / static_cast<long double>(space.total_bytes);
  const int rounded = static_cast<int>(std::nearbyint(free_percent));  // ties to even
  return 100 - rounded;
}

// Task18 read as a decimal integer of units of 1,000,000 bytes; the product
// is formed in 64 bits, so large values do not wrap.
int64_t Task18Bytes(int32_t task18) { return static_cast<int64_t>(task18) * 1000000; }

}  // namespace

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
  PlacePanel(Panel10, kW / 2 - 89, kH / 2 - 93);
  PlacePanel(Panel3, kW / 2 - 224, kH / 2 - 75);
  PlacePanel(Panel9, kW / 2 - 200, kH / 2 - 30);
  PlacePanel(Panel6, 30, kH - 270);
  PlacePanel(Panel1, kW / 2 - 180, kH / 2 - 57);
  PlacePanel(Panel4, kW / 2 - 216, kH / 2 - 60);
  // A current folder without a Windows path (named in another script) is
  // still reached through its host path; only an installation into it needs
  // the Windows path.
  const WizardSystem::StartFolder start = system_.CurrentFolder();
  StartDir = start.windows;
  StartHostDir = start.host;
  Gauge1.ForeColor = kBlue;
}

void TForm1::ShowDirectorySetting() {
  PlacePanel(Panel4, kW / 2 - 216, kH / 2 - 60);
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
  PlacePanel(Panel5, kW / 2 - 200, kH / 2 - 90);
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
    return system_.DiskSpace(Files().GetCurrentDir());
  } catch (const std::exception&) {
    return {};
  }
}

void TForm1::ShowSpaceShort(int64_t needed, const platform::DiskSpace& space) {
  Gauge1.Visible = true;
  Image2.Visible = true;
  Gauge2.Visible = false;
  Image3.Visible = false;
  GroupBox6.Width = 48;
  Panel6.Width = 58;
  PlacePanel(Panel6, 30, kH - 270);
  Gauge1.ForeColor = forms::colors::Red;
  Panel6.Visible = true;
  PlacePanel(Panel8, kW / 2 - 153, kH / 2 - 60);
  // Thousands as the language writes them: a no-break space in Slovak and
  // Czech, a comma in English.
  Label15.Caption =
      platform::IntToStrGrouped(needed, LanguageCode == "3" ? ',' : '\xA0') + " B";
  Gauge1.Progress = DriveInUsePercent(space);
  Panel8.Visible = true;
  CoverFolderPanels(true);
}

void TForm1::CheckSpaceDefault() {
  const platform::DiskSpace space = CurrentDriveSpace();
  ProgressBar1.Position = 0;
  // A Task18 that is not a number counts as 0 here.
  const int32_t task18 = platform::TryStrToInt(Config.Task18).value_or(0);
  const int64_t payload = Config.PayloadSize;
  const int64_t needed = task18 != 0 ? Task18Bytes(task18) + payload : payload;
  const int64_t available = space.free_bytes - payload;
  if (needed > available) {
    ShowSpaceShort(needed, space);
    return;
  }
  PrepareDefaultTarget();
}

void TForm1::CheckSpaceChosen() {
  const platform::DiskSpace space = CurrentDriveSpace();
  ProgressBar1.Position = 0;
  // A Task18 that is not a number: the conversion error reaches the
  // standard error box. An absent (empty) Task18 declares nothing.
  const int32_t task18 = Config.Task18.empty() ? 0 : platform::StrToInt(Config.Task18);
  const int64_t needed = task18 != 0 ? Task18Bytes(task18) : Config.PayloadSize;
  if (needed > space.free_bytes) {
    ShowSpaceShort(needed, space);
    return;
  }
  Panel5.Visible = false;
  InstallFiles(InstallTarget::ChosenLocation);
}

void TForm1::PrepareDefaultTarget() {
  Panel4.Visible = false;
  if (!Config.DefDir.empty()) {
    const std::string folder = "C:\\" + Config.DefDir;
    // One level; deeper missing levels are made (and logged) by the copy.
    if (!Files().DirectoryExists(folder)) Files().CreateDir(folder);
    TargetRoot = folder;
  } else {
    const std::string shown = DirectoryListBox1.Directory();
    TargetRoot = shown.back() == '\\' ? shown : shown + "\\";
  }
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
