#pragma once
// The window back-end on the Win32 API. Every form that is shown becomes a
// top-level window of native controls placed at the model's pixel positions;
// the user's clicks and keys become the same User* and Click calls a
// headless test makes, so the model runs every handler itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "forms/backend.h"

namespace forms {

namespace win32 {
class Desktop;
}

class Win32Backend : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  void FormShown(Form& form) override;
  void FormShowFinished(Form& form) override;
  void FormHidden(Form& form) override;
  void ControlDestroyed(Form& form, Control& control) override;
  void FormDestroyed(Form& form) override;
  void RunModal(Form& form) override;
  void RunMain(Application& app) override;
  // Handles the waiting messages at most about every millisecond and
  // otherwise returns at once, so that a long loop calling it per step stays
  // fast while its gauge still moves. Returns whether it looked.
  bool ProcessMessages() override;
  // How often ProcessMessages actually looked for messages.
  int64_t PollCount() const { return poll_count_; }
  void ApplicationTerminated() override;
  void ShowMessage(const std::string& text, const std::string& title) override;
  std::optional<std::string> RunFileDialog(const FileDialogRequest& request) override;

 private:
  std::unique_ptr<win32::Desktop> desktop_;
  int64_t last_poll_ms_ = 0;
  int64_t poll_count_ = 0;
  bool terminated_ = false;
};

}  // namespace forms
