#pragma once
// The application object: owns the forms (the first one made is the main
// window), runs the message loop through its back-end, and is the general
// error handler: an exception escaping an event handler shows its text in a
// plain message box and the action is abandoned.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/backend.h"
#include "forms/form.h"
#include "platform/clock.h"

namespace forms {

// What the general error handler shows for a failure that has no text.
inline constexpr const char* kUnknownErrorText = "Unknown error";

class Application {
 public:
  // exe_name: the path of the program file (the running executable by default).
  explicit Application(std::unique_ptr<Backend> backend, std::string exe_name = {});
  // Destroys the forms, newest first, while the back-end is still there to
  // let go of their windows; the back-end goes last.
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  std::string Title;

  // Makes a form owned by the application: new T(*this, args...).
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *form;
    forms_.push_back(std::move(form));
    if (!main_form_) main_form_ = &ref;
    return ref;
  }
  Form* MainForm() const { return main_form_; }

  // Shows the main form and runs the loop until it closes.
  void Run();
  // Ends the main loop and every modal loop, message boxes included.
  void Terminate() {
    terminated_ = true;
    backend_->ApplicationTerminated();
  }
  bool Terminated() const { return terminated_; }
  // Lets pending input and painting happen; whether anything may have
  // happened meanwhile (Backend::ProcessMessages).
  bool ProcessMessages() { return backend_->ProcessMessages(); }

  const std::string& ExeName() const { return exe_name_; }

  // Runs a handler; an exception escaping it is shown and swallowed.
  void Dispatch(const std::function<void()>& handler);
  void HandleException(const std::exception& e);
  // For anything thrown that is not a std::exception: a plain message box
  // with kUnknownErrorText.
  void HandleUnknownException();

  // Plain message box with one OK button, titled with the application title.
  void ShowMessage(const std::string& text);

  Backend& GetBackend() { return *backend_; }

  // The UTC time of day. The one seam to the clock: the system clock unless a
  // test has fixed another with SetUtcClock.
  platform::UtcTimeOfDay UtcNow() const { return utc_clock_(); }
  void SetUtcClock(std::function<platform::UtcTimeOfDay()> clock) {
    utc_clock_ = clock ? std::move(clock) : platform::SystemUtcTimeOfDay;
  }

 private:
  std::function<platform::UtcTimeOfDay()> utc_clock_ = platform::SystemUtcTimeOfDay;
  std::unique_ptr<Backend> backend_;
  std::string exe_name_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* main_form_ = nullptr;
  bool terminated_ = false;
};

}  // namespace forms
