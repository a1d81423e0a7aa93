#include "forms/fltk/fltk_backend.h"

#include <FL/Fl.H>

#include "forms/application.h"
#include "forms/fltk/desktop.h"
#include "forms/fltk/file_chooser.h"
#include "forms/fltk/form_window.h"
#include "forms/fltk/message_box.h"
#include "forms/fltk/settings_folder.h"
#include "forms/form.h"
#include "platform/clock.h"

namespace forms {

namespace {
// Short enough that even a run of a few milliseconds (a generation run of
// 30000 tickets takes about five) shows its gauge moving through several
// values; a poll costs well under a millisecond, so the run stays a matter
// of milliseconds.
constexpr int64_t kPollIntervalMs = 1;
}

FltkBackend::FltkBackend() : desktop_(std::make_unique<fltk::Desktop>()) {
  Fl::background(0xD4, 0xD0, 0xC8);  // the dialog face colour of the model
  // The dialog font the forms were laid out for is narrower than FLTK's
  // default sans face, which would overflow the narrow buttons; the condensed
  // face fits and still leaves room for the accents of capitals (Č, Ž).
  // Where it is not installed, fontconfig falls back to its default sans.
  Fl::set_font(FL_HELVETICA, " DejaVu Sans Condensed");
  Fl::set_font(FL_HELVETICA_BOLD, "BDejaVu Sans Condensed");
  // FLTK's own settings stay in the user's configuration folder.
  fltk::ReadFltkOptionsInConfigFolder();
}

FltkBackend::~FltkBackend() = default;

// The window is mapped by the first sync after the form's OnShow has run,
// when it is also known whether the form runs modally.
void FltkBackend::FormShown(Form& form) { desktop_->WindowOf(form).SetInOnShow(true); }

void FltkBackend::FormShowFinished(Form& form) { desktop_->WindowOf(form).SetInOnShow(false); }

void FltkBackend::FormHidden(Form& form) { desktop_->Hide(form); }

void FltkBackend::ControlDestroyed(Form& form, Control& control) {
  desktop_->DropControl(form, control);
}

void FltkBackend::FormDestroyed(Form& form) { desktop_->DropWindow(form); }

void FltkBackend::RunModal(Form& form) {
  // A form already on screen without being modal is mapped again as modal.
  if (fltk::FormWindow* w = desktop_->Find(form); w && w->shown() && !w->modal()) w->hide();
  while (form.Visible() && !form.App().Terminated()) desktop_->WaitOnce();
}

void FltkBackend::RunMain(Application& app) {
  while (app.MainForm() && app.MainForm()->Visible() && !app.Terminated()) desktop_->WaitOnce();
}

bool FltkBackend::ProcessMessages() {
  const int64_t now = platform::TickCountMs();
  if (now - last_poll_ms_ < kPollIntervalMs) return false;
  ++poll_count_;
  desktop_->Sync();
  Fl::check();
  last_poll_ms_ = platform::TickCountMs();
  return true;
}

void FltkBackend::ShowMessage(const std::string& text, const std::string& title) {
  // A stop signal arriving while the box is up ends the program at once.
  fltk::RunMessageBox(*desktop_, text, title, [this] { return terminated_; });
}

std::optional<std::string> FltkBackend::RunFileDialog(const FileDialogRequest& request) {
  return fltk::RunFileChooser(*desktop_, request);
}

}  // namespace forms
