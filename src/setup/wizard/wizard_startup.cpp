// TForm1: the start-up checks, the temporary folder and the staging at the
// first show, the Yes step (configuration, working payload, licence) and the
// failure path.
#include <exception>

#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "setup/exit_status.h"
#include "setup/package/package_integrity.h"
#include "setup/package/package_staging.h"
#include "setup/package/package_trailer.h"
#include "setup/setup_stopped.h"
#include "setup/wizard/wizard_window.h"

namespace setup {

namespace {

// The licence text as memo lines (CR LF, LF or CR ends a line).
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

PayloadPlace TForm1::Place() {
  PayloadPlace place;
  place.source = Source;
  place.marks_valid = MarksValid;
  place.setup_path = App().ExeName();
  place.start_dir = !StartHostDir.empty() ? StartHostDir : system_.CurrentFolder().host;
  place.staging = staging_ ? &*staging_ : nullptr;
  return place;
}

bool TForm1::FormCreate() {
  const std::string folder = platform::ExtractFilePath(App().ExeName());
  switch (CheckPackageForm(folder)) {
    case PackageFormCheck::TooShort:
      return false;
    case PackageFormCheck::SideFiles:
      Source = PackageSource::SideFiles;
      return true;
    case PackageFormCheck::Embedded:
      break;
  }
  Source = PackageSource::Embedded;
  try {
    const TrailerCheck check = CheckTrailer(App().ExeName());
    MarksValid = check.marks_valid;
    TrailerMethod = check.method;
  } catch (const std::exception&) {
    return false;
  }
  return MarksValid;
}

bool TForm1::ChooseTempDir() {
  std::string path = system_.TempPath();
  // A current folder without a Windows path is never the system's answer.
  const WizardSystem::StartFolder start = system_.CurrentFolder();
  std::string current = start.windows;
  if (!current.empty() && current.back() != '\\') current += '\\';
  if (!current.empty() && current == path) {
    // The system fell back to the current folder.
    if (!Files().DirectoryExists("C:\\Temp") && !Files().CreateDir("C:\\Temp")) {
      ExitStatus = kExitFailed;
      App().ShowMessage(kNoTempDirMessage);
      EndSetup();
      return false;
    }
    path = "C:\\Temp\\";
  }
  TempDir = path;
  // Without a temporary path the staging files go into the current folder,
  // named absolutely from now on: the folder list moves the current folder
  // later, and the files must still be found and removed.
  staging_.emplace(TempDir.empty() ? start.host : system_.HostPath(TempDir));
  return true;
}

void TForm1::FormShow() {
  if (staging_started_ || ended_) return;
  try {
    staging_started_ = true;
    // The Windows side's prefix is made now, when the wizard first needs it.
    Files().MakePrefix();
    if (!ChooseTempDir()) return;
    if (Source == PackageSource::Embedded) Range = StageAtStart(Place(), TrailerMethod);
    // A package with an integrity key whose container does not match it is
    // refused before the first question.
    if (const auto damaged = CheckPackageIntegrity(Place(), Range)) {
      ExitStatus = kExitRefused;
      CleanUpStaging();
      App().ShowMessage(*damaged);
      EndSetup();
      return;
    }
    StartLanguageStep();
  } catch (const std::exception&) {
    Fail();
  }
}

void TForm1::Fail() {
  // A failure after the setup was told to end keeps the way it ended.
  if (!ended_) ExitStatus = kExitFailed;
  CleanUpStaging();
  if (!ended_ && !App().Terminated()) App().ShowMessage(FailureMessage(LanguageCode));
  EndSetup();
}

void TForm1::ShowProgress(PayloadActivity activity, int percent) {
  if (activity == PayloadActivity::ContainerStaging) {
    Label31.Visible = true;
    Label29.Visible = false;
  } else {
    Label31.Visible = false;
    Label29.Visible = true;
  }
  ProgressBar1.Position = percent;
  App().ProcessMessages();
  if (ended_ || App().Terminated()) throw SetupStopped{};
}

void TForm1::Button3Click() {
  // Configuration reading.
  PlacePanel(Panel9, kWizardOuterWidth / 2 - 200, kWizardOuterHeight / 2 - 30);
  Panel9.Visible = true;
  Panel3.Visible = false;
  App().ProcessMessages();
  const std::string side_config =
      platform::ExtractFilePath(App().ExeName()) + kSideConfigName;
  const bool staged_config =
      staging_ && platform::FileExists(staging_->PathOf(kStagedConfigName));
  if (!platform::FileExists(side_config) && !staged_config) {
    ExitStatus = kExitFailed;
    CleanUpStaging();
    App().ShowMessage(Texts().installation_failed);
    EndSetup();
    return;
  }
  try {
    const PayloadPlace place = Place();
    const TBigIniFile ini(ConfigPath(place));
    Config = ReadPackageConfig(ini, [this](int32_t entry, const std::string& name) {
      Label18.Caption = platform::IntToStr(entry);
      Label16.Caption = name + "...";
      App().ProcessMessages();
      if (ended_ || App().Terminated()) throw SetupStopped{};
    });
    Panel9.Visible = false;

    // The working payload, by method and form.
    PlacePanel(Panel1, kWizardOuterWidth / 2 - 180, kWizardOuterHeight / 2 - 57);
    Label29.Caption = Texts().Label29 + Config.Meno;
    ProgressBar1.Position = 0;
    Panel1.Visible = true;
    WorkingPayload = PrepareWorkingPayload(
        place, Range, Config, ini, registry_,
        [this](PayloadActivity activity, int percent) { ShowProgress(activity, percent); });
    Panel1.Visible = false;
    Label31.Visible = Label29.Visible = false;
    if (Config.compressed) Label1.Visible = true;

    // The licence text, read from the working payload with the start folder
    // current again.
    Files().SetCurrentDir(StartDir);
    Memo1.Lines.Assign(TextLines(ExtractLicence(place, WorkingPayload, Config)));
  } catch (const SetupStopped&) {
    CleanUpStaging();
    return;
  } catch (const std::exception&) {
    Fail();
    return;
  }
  if (Config.licence_wanted) ShowLicencePanel();
  else ShowDirectorySetting();
}

}  // namespace setup
