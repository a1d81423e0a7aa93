#pragma once
// What a back-end does for the form model: show and hide windows, run the
// main and modal loops, poll the window system, and run message boxes and
// file dialogs. It never holds state of its own that the model lacks.
#include <optional>
#include <string>

#include "forms/dialogs.h"

namespace forms {

class Application;
class Control;
class Form;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void FormShown(Form& form) = 0;
  // The form's OnShow has run and the form is still visible. Until then a
  // window back-end keeps the window off the screen, as the platform does:
  // a modal form opened from OnShow comes up alone.
  virtual void FormShowFinished(Form&) {}
  virtual void FormHidden(Form& form) = 0;
  // The control is being destroyed (its form is still whole): whatever shows
  // it goes now.
  virtual void ControlDestroyed(Form&, Control&) {}
  // The form is being destroyed (its controls are already gone): its window
  // goes now, so nothing refers to the form afterwards.
  virtual void FormDestroyed(Form&) {}
  // Returns once the form is no longer visible (or the application ends).
  virtual void RunModal(Form& form) = 0;
  // Returns once the main form is closed or the application is terminated.
  virtual void RunMain(Application& app) = 0;
  // Lets pending input and painting happen. Returns whether anything may
  // have happened meanwhile (input delivered, actions run); false means the
  // model is as it was, so a long loop need not read its inputs again.
  virtual bool ProcessMessages() = 0;
  // The application has been terminated: every loop of the back-end ends,
  // a message box's too.
  virtual void ApplicationTerminated() {}
  // A plain message box with one OK button; returns when it is dismissed (or
  // the application is terminated).
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  // The chosen path, or nothing when the user cancels.
  virtual std::optional<std::string> RunFileDialog(const FileDialogRequest& request) = 0;
};

}  // namespace forms
