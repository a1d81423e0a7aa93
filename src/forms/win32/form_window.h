#pragma once
// The top-level window of one form: exactly the form's client size, a fixed
// border, its caption, colour and background picture, and a native window
// per control. It is made when the form is first shown and kept (hidden)
// until the back-end or the form goes.
#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/win32/control_view.h"

namespace forms::win32 {

class Resources;

class FormWindow {
 public:
  FormWindow(Form& form, Resources& resources, HWND owner);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  Form& Model() const { return form_; }
  HWND Handle() const { return window_; }
  // Brings the window and every control's window up to date with the model.
  void Sync();
  // The control is going away: its window goes, and so do the views of
  // controls inside it (their controls now sit on the form and get new
  // windows at the next sync).
  void DropControl(const Control& control);
  // Shows the window with its client area at a screen position, giving the
  // keyboard to its first control that takes it. A modal form's window
  // disables the other windows of the program until it is hidden.
  void Reveal(int x, int y, const std::vector<HWND>& others);
  void Hide();
  bool Shown() const { return IsWindowVisible(window_) != FALSE; }
  // The window's outer size for the form's client size.
  SIZE OuterSize() const;
  // While the form's OnShow runs, the window stays off the screen.
  void SetInOnShow(bool in_on_show) { in_on_show_ = in_on_show; }
  bool InOnShow() const { return in_on_show_; }

  // The control the Tab key moves to from `from` (or the first or last one
  // when `from` is none of them): the next one made, or the one before with
  // Shift, that takes Tab and the user can reach.
  HWND TabFrom(HWND from, bool backwards) const;
  // The window procedure of the form's window.
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  void BuildNewControls();
  void Stack();
  DWORD Style() const;
  void PaintBackground(HDC dc);

  Form& form_;
  Resources& resources_;
  HWND window_ = nullptr;
  std::vector<std::unique_ptr<ControlView>> views_;  // parents before children
  std::map<const Control*, ControlView*> by_control_;
  std::vector<HWND> disabled_;  // windows a modal form disabled
  HWND focus_ = nullptr;        // the control that had the keyboard last

  struct Look {
    std::string caption;
    int w = 0, h = 0;
    TColor color = 0;
    std::string picture;
    bool system_menu = true, minimize = false;
    bool operator==(const Look&) const = default;
  };
  std::optional<Look> look_;
  bool in_on_show_ = false;
};

}  // namespace forms::win32
