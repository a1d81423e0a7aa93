/*
 * Runs the application object. The constructor falls back to the running executable's path when no
 * name is given. Run shows the main form and hands the loop to the back-end. Dispatch and the two
 * handlers send every escaped failure to a message box titled with Title.
 */
#include "forms/application.h"

#include "platform/files.h"

namespace forms {

Application::Application(std::unique_ptr<Backend> backend, std::string exe_name)
    : backend_(std::move(backend)),
      exe_name_(exe_name.empty() ? platform::ExecutablePath() : std::move(exe_name)) {}

Application::~Application() {
  // main_form_ points into forms_, so it is cleared before the forms it points at are destroyed.
  main_form_ = nullptr;
  while (!forms_.empty()) forms_.pop_back();
}

void Application::Run() {
  // Nothing runs without a main form, or once Terminate has been called.
  if (!main_form_ || terminated_) return;
  main_form_->Show();
  backend_->RunMain(*this);
}

void Application::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    HandleException(e);
  }
}

void Application::HandleException(const std::exception& e) { ShowMessage(e.what()); }

void Application::HandleUnknownException() { ShowMessage(kUnknownErrorText); }

void Application::ShowMessage(const std::string& text) { backend_->ShowMessage(text, Title); }

}  // namespace forms
