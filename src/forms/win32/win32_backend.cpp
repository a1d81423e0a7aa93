#include "forms/win32/win32_backend.h"

#include <windows.h>
#include <commctrl.h>

#include <chrono>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/win32/desktop.h"
#include "forms/win32/file_dialog.h"
#include "forms/win32/form_window.h"
#include "forms/win32/wide_text.h"

namespace forms {

namespace {
// As on the FLTK back-end: short enough that a run of a few milliseconds
// shows its gauge moving, long enough that looking costs the run little.
constexpr int64_t kPollIntervalMs = 1;

// The system tick count moves in steps of about 16 ms; the steady clock
// (the performance counter) is fine enough for the pace above.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Win32Backend::Win32Backend() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS |
                                                      ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  desktop_ = std::make_unique<win32::Desktop>(GetModuleHandleW(nullptr));
}

Win32Backend::~Win32Backend() = default;

// The window comes on the screen at the first sync after the form's OnShow
// has run, when it is also known whether the form runs modally.
void Win32Backend::FormShown(Form& form) { desktop_->WindowOf(form).SetInOnShow(true); }

void Win32Backend::FormShowFinished(Form& form) { desktop_->WindowOf(form).SetInOnShow(false); }

void Win32Backend::FormHidden(Form& form) { desktop_->Hide(form); }

void Win32Backend::ControlDestroyed(Form& form, Control& control) {
  desktop_->DropControl(form, control);
}

void Win32Backend::FormDestroyed(Form& form) { desktop_->DropWindow(form); }

void Win32Backend::RunModal(Form& form) {
  // A form already on screen without being modal comes up again as modal,
  // disabling the others.
  if (win32::FormWindow* w = desktop_->Find(form); w && w->Shown()) w->Hide();
  while (form.Visible() && !form.App().Terminated() && !terminated_) desktop_->WaitOnce();
}

void Win32Backend::RunMain(Application& app) {
  while (app.MainForm() && app.MainForm()->Visible() && !app.Terminated() && !terminated_)
    desktop_->WaitOnce();
}

bool Win32Backend::ProcessMessages() {
  const int64_t now = NowMs();
  if (now - last_poll_ms_ < kPollIntervalMs) return false;
  ++poll_count_;
  desktop_->Sync();
  desktop_->HandlePending();
  last_poll_ms_ = NowMs();
  return true;
}

void Win32Backend::ApplicationTerminated() {
  terminated_ = true;
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // wakes a waiting loop
}

void Win32Backend::ShowMessage(const std::string& text, const std::string& title) {
  desktop_->Sync();  // the windows show what the handler did so far
  MessageBoxW(desktop_->OwnerWindow(), win32::Wide(text).c_str(), win32::Wide(title).c_str(),
              MB_OK);
}

std::optional<std::string> Win32Backend::RunFileDialog(const FileDialogRequest& request) {
  desktop_->Sync();
  return win32::RunFileDialog(desktop_->OwnerWindow(), request);
}

}  // namespace forms
