#pragma once
// The native window of one control and how it follows the model. Sync reads
// the control, compares with what the window shows and updates only what
// changed, so calling it often is cheap. The parent's window procedure hands
// each control's notifications (commands, owner drawing, colours) to its
// view, which turns the user's input into the model's Click and User* calls.
#include <windows.h>

#include <memory>
#include <string>

#include "forms/controls.h"
#include "forms/win32/resources.h"

namespace forms::win32 {

class ControlView {
 public:
  ControlView(Control& control, Resources& resources);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  Control& Model() const { return control_; }
  HWND Handle() const { return window_; }
  // The window that holds the windows of child controls (panels, group
  // boxes), null for other controls.
  virtual HWND ChildParent() const { return nullptr; }
  // Whether the control's window lies above the graphic controls (labels,
  // pictures, separators, gauges) of the same parent.
  bool Windowed() const;

  // Makes the window, hidden, as a child of `parent`.
  void Create(HWND parent);
  // The window already went with its parent's: nothing is left to destroy.
  void Forget() { window_ = nullptr; }
  void Sync();

  // Notifications from the parent's window procedure.
  virtual void Command(WORD) {}
  virtual void DrawItem(const DRAWITEMSTRUCT&) {}
  // WM_CTLCOLOR*: sets the colours on the device context and returns the
  // background brush.
  virtual HBRUSH ControlColor(HDC dc);
  // Enter was pressed while this control had the focus and did not take it
  // itself; whether the control used it.
  virtual bool EnterPressed() { return false; }

  // What every control shows: place, state, colour, font and caption.
  struct Look {
    int x = 0, y = 0, w = 0, h = 0;
    bool visible = true, enabled = true, transparent = false;
    TColor color = 0;
    TFont font;
    std::string caption;  // Windows-1250, as in the model
  };
  const Look& Current() const { return look_; }

  // The view of a window of ours, or null for any other window.
  static ControlView* Of(HWND window);

 protected:
  struct WindowSpec {
    const wchar_t* class_name;
    DWORD style;
    DWORD ex_style = 0;
  };
  virtual WindowSpec Spec() const = 0;
  // After the window is made: subclassing, inner windows.
  virtual void Created() {}
  // Lets a control size itself from its content (auto-sized labels).
  virtual void Measure(Look&) {}
  virtual void ApplyCaption(const std::string& caption);
  // The window was placed or sized.
  virtual void Placed() {}
  // Brings the control's own content up to date; returns whether it changed
  // anything that needs painting.
  virtual bool SyncContent() { return false; }
  // A window made inside this control's own window shares its view (the
  // frame of a group box), so its notifications come here too.
  void Adopt(HWND inner);

  // The background under the control: its own colour, or for a transparent
  // control what its parent shows there (the parent's picture lined up with
  // the control's place, or the parent's colour).
  HBRUSH BackgroundBrush(HDC dc) const;
  // The same as for a transparent control: what the parent shows.
  HBRUSH ParentBrush(HDC dc) const;
  // Asks for a repaint, the background too.
  void Repaint() const;

  Resources& resources_;

 private:
  Control& control_;
  HWND window_ = nullptr;
  Look look_;
  bool synced_ = false;
};

std::unique_ptr<ControlView> MakeView(Control& control, Resources& resources);

}  // namespace forms::win32
