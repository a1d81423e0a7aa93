#pragma once
// A window of the form model: caption, client size, border, placement and the
// controls it owns. Show makes it visible; ShowModal runs a nested message
// loop that returns when the form is closed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/graphics.h"

namespace forms {

class Application;

enum class FormPosition { Designed, DesktopCenter, MainFormCenter };

struct BorderIcons {
  bool SystemMenu = true;  // the system menu with its close box
  bool Minimize = false;
  bool Maximize = false;
};

enum class CloseAction { None, Hide };

class Form {
 public:
  Form(Application& app, std::string name);
  // Tells the back-end, which lets go of the form's window; controls still
  // registered (made outside the form) are let go of too.
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& App() const { return app_; }
  const std::string Name;

  std::string Caption;
  int ClientWidth = 300, ClientHeight = 200;
  TColor Color = colors::BtnFace;
  TFont Font;
  BorderIcons Icons;
  FormPosition Position = FormPosition::Designed;
  std::string Picture;  // background picture over the client area, if any
  int Left = 0, Top = 0;  // screen position, set when the form is placed

  // Runs every time the form becomes visible.
  std::function<void()> OnShow;
  // Runs when the form is asked to close; setting the action to None keeps it open.
  std::function<void(CloseAction&)> OnClose;

  bool Visible() const { return visible_; }
  bool Modal() const { return modal_depth_ > 0; }
  void Show();
  // Shows the form and runs a nested loop until it closes.
  void ShowModal();
  void Hide();
  // Asks the form to close (OnClose decides).
  void Close();
  // The user's close box; ignored when the form has none. While a handler
  // of the form runs, the close is deferred (see below).
  void UserClose();

  // Re-entrancy. A handler that runs for long pumps messages, so the user can
  // act while it runs. Two rules hold for that time:
  // - a control whose handler is running ignores the user's further clicks
  //   (its handler never runs inside itself);
  // - the close box does not close the form under the running handler: the
  //   close is deferred until the outermost running handler of the form has
  //   returned, and OnCloseDeferred runs at once so that the handler can wind
  //   up (e.g. stop a long loop). Further close clicks meanwhile do nothing.
  std::function<void()> OnCloseDeferred;
  bool HandlerRunning() const { return running_handlers_ > 0; }
  bool ClosePending() const { return close_pending_; }
  // Runs one of the form's control handlers under these rules, through the
  // application's error handler.
  void RunHandler(const std::function<void()>& handler);

  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name) const;

  // The control with the keyboard focus as the model knows it (see
  // Control::SetFocus), while it can be reached; else null.
  Control* ActiveControl() const;
  // The back-end reports that the user moved the focus to the control.
  void UserFocus(Control& control);
  // Counts the focus requests of code, so that a back-end applies each once.
  uint64_t FocusRequests() const { return focus_requests_; }
  // The reachable button marked Default, if any.
  Button* DefaultButton() const;

 private:
  friend class Control;
  void Register(Control& control) { controls_.push_back(&control); }
  // The control is going away: it leaves the list, its children sit on the
  // form itself from now on, and the back-end drops its view.
  void Unregister(Control& control);
  void Place();

  Application& app_;
  std::vector<Control*> controls_;
  bool visible_ = false;
  int modal_depth_ = 0;
  int running_handlers_ = 0;
  bool close_pending_ = false;
  Control* active_control_ = nullptr;
  uint64_t focus_requests_ = 0;
};

}  // namespace forms
