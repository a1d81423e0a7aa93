#pragma once
// What the Win32 back-end keeps: its resources (window classes, fonts,
// brushes, pictures) and the window of each form that has been shown. Sync
// brings every visible form's window up to date and shows the windows of
// forms that were shown since.
#include <windows.h>

#include <memory>
#include <vector>

#include "forms/win32/resources.h"

namespace forms {
class Control;
class Form;
}  // namespace forms

namespace forms::win32 {

class FormWindow;

class Desktop {
 public:
  explicit Desktop(HINSTANCE instance);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // The form's window, made on first use.
  FormWindow& WindowOf(Form& form);
  FormWindow* Find(const Form& form) const;
  void Hide(const Form& form);
  void DropControl(const Form& form, const Control& control);
  void DropWindow(const Form& form);

  // Updates the windows of all visible forms from the model and shows those
  // not yet on screen (unless their OnShow is still running), placed as
  // their forms ask.
  void Sync();
  // One turn of a message loop: sync, then wait for one message and handle it.
  void WaitOnce();
  // Handles every message waiting, without waiting for more.
  void HandlePending();
  // The window a message box or file dialog belongs to: the active window of
  // ours, else the main form's.
  HWND OwnerWindow() const;

  Resources& Res() { return resources_; }

 private:
  void Dispatch(MSG& message);
  void Reveal(FormWindow& window);

  Resources resources_;
  std::vector<std::unique_ptr<FormWindow>> windows_;  // in the order made
};

}  // namespace forms::win32
