// TForm1: the setup session's start-up checks and staging at the first show,
// the Yes step (configuration, working payload, licence) on the wizard's
// panels, and the ways the setup ends from them.
#include <exception>

#include "platform/convert.h"
#include "setup/session/exit_status.h"
#include "setup/progress/setup_stopped.h"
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

bool TForm1::FormCreate() { return session_.CheckPackage() == StartCheck::Passed; }

void TForm1::FormShow() {
  if (staging_started_ || ended_) return;
  try {
    staging_started_ = true;
    session_.Stage();
    StartLanguageStep();
  } catch (const ESetupEnded& ended) {
    EndWith(ended);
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

void TForm1::EndWith(const ESetupEnded& ended) {
  if (!ended_) ExitStatus = ended.ExitStatus();
  CleanUpStaging();
  if (!ended_ && !App().Terminated()) App().ShowMessage(ended.what());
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
  PlacePanel(Panel9);
  Panel9.Visible = true;
  Panel3.Visible = false;
  App().ProcessMessages();
  try {
    session_.ReadConfiguration([this](int32_t entry, const std::string& name) {
      Label18.Caption = platform::IntToStr(entry);
      Label16.Caption = name + "...";
      App().ProcessMessages();
      if (ended_ || App().Terminated()) throw SetupStopped{};
    });
    Panel9.Visible = false;

    // The working payload, by method and form.
    PlacePanel(Panel1);
    Label29.Caption = Texts().Label29 + Config.Meno;
    ProgressBar1.Position = 0;
    Panel1.Visible = true;
    session_.PreparePayload(
        [this](PayloadActivity activity, int percent) { ShowProgress(activity, percent); });
    Panel1.Visible = false;
    Label31.Visible = Label29.Visible = false;
    if (Config.compressed) Label1.Visible = true;

    // The licence text, read from the working payload with the start folder
    // current again.
    Memo1.Lines.Assign(TextLines(session_.Licence()));
  } catch (const SetupStopped&) {
    CleanUpStaging();
    return;
  } catch (const ESetupEnded& ended) {
    EndWith(ended);
    return;
  } catch (const std::exception&) {
    Fail();
    return;
  }
  if (Config.licence_wanted) ShowLicencePanel();
  else ShowDirectorySetting();
}

}  // namespace setup
