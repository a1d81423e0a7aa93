/*
 * Holds a form's model state and reports each change to the application's back-end. It tracks the
 * registered controls and the active one, places itself before showing, and carries out closing
 * through OnClose. Closing the main form terminates the application. A user close that arrives
 * while a handler runs waits until RunHandler sees the outermost handler return.
 */
#include "forms/form.h"

#include <algorithm>

#include "forms/application.h"

namespace forms {

Form::Form(Application& app, std::string name) : Name(std::move(name)), app_(app) {}

Form::~Form() {
  // Controls that outlive the form must no longer reach it through their owner.
  for (Control* c : controls_) c->owner_ = nullptr;
  controls_.clear();
  app_.GetBackend().FormDestroyed(*this);
}

void Form::Unregister(Control& control) {
  if (active_control_ == &control) active_control_ = nullptr;
  std::erase(controls_, &control);
  for (Control* c : controls_)
    if (c->Parent == &control) c->Parent = nullptr;
  app_.GetBackend().ControlDestroyed(*this, control);
}

Control* Form::ActiveControl() const {
  // A remembered control that has since become unreachable is not reported, though it stays
  // remembered.
  return active_control_ && active_control_->Reachable() ? active_control_ : nullptr;
}

void Form::UserFocus(Control& control) {
  if (control.TakesFocus()) active_control_ = &control;
}

Button* Form::DefaultButton() const {
  for (Control* c : controls_) {
    if (c->Kind != ControlKind::Button && c->Kind != ControlKind::BitBtn) continue;
    auto* button = static_cast<Button*>(c);
    if (button->Default && button->Reachable()) return button;
  }
  return nullptr;
}

Control* Form::FindControl(const std::string& name) const {
  for (Control* c : controls_)
    if (c->Name == name) return c;
  return nullptr;
}

// Screen placement on a nominal 1024x768 desktop; a window back-end may
// re-centre on the real screen.
void Form::Place() {
  constexpr int kDesktopWidth = 1024, kDesktopHeight = 768;
  const Form* main = app_.MainForm();
  if (Position == FormPosition::DesktopCenter || (Position == FormPosition::MainFormCenter &&
                                                  (!main || main == this))) {
    // Example: a 300x200 form gets Left (1024-300)/2 = 362 and Top (768-200)/2 = 284.
    Left = (kDesktopWidth - ClientWidth) / 2;
    Top = (kDesktopHeight - ClientHeight) / 2;
  } else if (Position == FormPosition::MainFormCenter) {
    Left = main->Left + (main->ClientWidth - ClientWidth) / 2;
    Top = main->Top + (main->ClientHeight - ClientHeight) / 2;
  }
}

void Form::Show() {
  if (visible_) return;
  Place();
  visible_ = true;
  app_.GetBackend().FormShown(*this);
  if (OnShow) app_.Dispatch(OnShow);
  // OnShow may have hidden the form again; the back-end then hears nothing of the show finishing.
  if (visible_) app_.GetBackend().FormShowFinished(*this);
}

void Form::ShowModal() {
  Show();
  ++modal_depth_;
  try {
    app_.GetBackend().RunModal(*this);
  } catch (...) {
    // The depth is restored even when the loop throws, so Modal() stays right.
    --modal_depth_;
    throw;
  }
  --modal_depth_;
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  app_.GetBackend().FormHidden(*this);
}

void Form::Close() {
  CloseAction action = CloseAction::Hide;
  if (OnClose) {
    bool handled = false;
    app_.Dispatch([&] {
      OnClose(action);
      handled = true;
    });
    if (!handled) return;  // a failing close handler keeps the form open
  }
  if (action == CloseAction::None) return;
  Hide();
  if (this == app_.MainForm()) app_.Terminate();
}

void Form::UserClose() {
  if (!visible_ || !Icons.SystemMenu) return;
  if (running_handlers_ == 0) {
    Close();
    return;
  }
  // Further close clicks during a handler do nothing, so OnCloseDeferred runs once per pending
  // close.
  if (close_pending_) return;
  close_pending_ = true;
  if (OnCloseDeferred) app_.Dispatch(OnCloseDeferred);
}

void Form::RunHandler(const std::function<void()>& handler) {
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
  };
  {
    // The guard's destructor lowers the count even if Dispatch throws.
    Running running(running_handlers_);
    app_.Dispatch(handler);
  }
  // Only the outermost handler acts on a pending close; nested handlers return here.
  if (running_handlers_ > 0 || !close_pending_) return;
  close_pending_ = false;
  // If the form was hidden meanwhile, the pending close is simply dropped.
  if (visible_) Close();
}

}  // namespace forms
