#include "forms/win32/form_window.h"

#include <algorithm>
#include <set>

#include "forms/application.h"
#include "forms/win32/child_messages.h"
#include "forms/win32/guard.h"
#include "forms/win32/painting.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;

}  // namespace

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && self->Handle() == window) return self->OnMessage(message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

FormWindow::FormWindow(Form& form, Resources& resources, HWND owner)
    : form_(form), resources_(resources) {
  window_ = CreateWindowExW(kExStyle, kFormClass, L"", Style(), CW_USEDEFAULT, CW_USEDEFAULT,
                            form.ClientWidth, form.ClientHeight, owner, nullptr,
                            resources.Instance(), this);
  // The procedure knows the object from the first message on; the handle
  // is set only now, so messages during creation go to the default.
  BuildNewControls();
}

FormWindow::~FormWindow() {
  // The controls' windows first, while their parents are still there.
  while (!views_.empty()) views_.pop_back();
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

DWORD FormWindow::Style() const {
  DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN | WS_BORDER;
  if (form_.Icons.SystemMenu) style |= WS_SYSMENU;
  if (form_.Icons.SystemMenu && form_.Icons.Minimize) style |= WS_MINIMIZEBOX;
  return style;
}

SIZE FormWindow::OuterSize() const {
  RECT r{0, 0, form_.ClientWidth, form_.ClientHeight};
  AdjustWindowRectEx(&r, Style(), FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

void FormWindow::BuildNewControls() {
  bool made = false;
  // Parents first: a control is made once its panel or group box has a window.
  for (bool progress = true; progress;) {
    progress = false;
    for (Control* c : form_.Controls()) {
      if (by_control_.count(c)) continue;
      HWND parent = window_;
      if (c->Parent) {
        auto found = by_control_.find(c->Parent);
        const bool parent_known = std::find(form_.Controls().begin(), form_.Controls().end(),
                                            c->Parent) != form_.Controls().end();
        if (found == by_control_.end() && parent_known) continue;  // after its parent
        if (found != by_control_.end() && found->second->ChildParent())
          parent = found->second->ChildParent();
      }
      std::unique_ptr<ControlView> view = MakeView(*c, resources_);
      if (!view) continue;
      view->Create(parent);
      by_control_[c] = view.get();
      views_.push_back(std::move(view));
      progress = made = true;
    }
  }
  if (made) Stack();
}

// As on the platform the forms were designed for: within one parent the
// windowed controls lie above the graphic ones, and among each of the two
// kinds a control made later lies above one made earlier (panels that cover
// other controls are made after them). The Tab key does not follow this
// order but the order the controls were made in (TabFrom).
void FormWindow::Stack() {
  std::vector<ControlView*> windowed, graphic;  // each bottom first
  for (Control* c : form_.Controls()) {
    auto found = by_control_.find(c);
    if (found == by_control_.end()) continue;
    (found->second->Windowed() ? windowed : graphic).push_back(found->second);
  }
  for (const auto* group : {&graphic, &windowed})
    for (ControlView* v : *group)
      SetWindowPos(v->Handle(), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
}

HWND FormWindow::TabFrom(HWND from, bool backwards) const {
  std::vector<HWND> stops;
  for (Control* c : form_.Controls()) {
    auto found = by_control_.find(c);
    if (found == by_control_.end()) continue;
    HWND w = found->second->Handle();
    if (w && (GetWindowLongPtrW(w, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(w) &&
        IsWindowEnabled(w) && found->second->Model().Reachable())
      stops.push_back(w);
  }
  if (stops.empty()) return nullptr;
  // The control that has the focus, or the one holding it (a drop-down
  // box's inner field).
  auto at = stops.end();
  for (auto it = stops.begin(); it != stops.end(); ++it)
    if (*it == from || IsChild(*it, from)) at = it;
  if (at == stops.end()) return backwards ? stops.back() : stops.front();
  if (backwards) return at == stops.begin() ? stops.back() : *(at - 1);
  return at + 1 == stops.end() ? stops.front() : *(at + 1);
}

void FormWindow::DropControl(const Control& control) {
  auto found = by_control_.find(&control);
  if (found == by_control_.end()) return;
  HWND gone = found->second->Handle();
  std::set<const ControlView*> dropped{found->second};
  for (auto it = by_control_.begin(); it != by_control_.end();) {
    if (it->second != found->second && gone && IsChild(gone, it->second->Handle())) {
      it->second->Forget();  // goes with its container's window
      dropped.insert(it->second);
      it = by_control_.erase(it);
    } else {
      ++it;
    }
  }
  by_control_.erase(&control);
  // The container's window goes last, taking its children with it.
  std::stable_partition(views_.begin(), views_.end(),
                        [&](const auto& v) { return dropped.count(v.get()) == 0; });
  std::erase_if(views_, [&](const auto& v) { return dropped.count(v.get()) > 0; });
}

void FormWindow::Sync() {
  BuildNewControls();
  const Look now{form_.Caption, form_.ClientWidth, form_.ClientHeight, form_.Color,
                 form_.Picture, form_.Icons.SystemMenu, form_.Icons.Minimize};
  if (!look_ || !(now == *look_)) {
    if (!look_ || now.caption != look_->caption)
      SetWindowTextW(window_, Wide(now.caption).c_str());
    if (!look_ || now.system_menu != look_->system_menu || now.minimize != look_->minimize)
      SetWindowLongPtrW(window_, GWL_STYLE,
                        static_cast<LONG_PTR>(Style() | (GetWindowLongPtrW(window_, GWL_STYLE) &
                                                          WS_VISIBLE)));
    const SIZE outer = OuterSize();
    SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    look_ = now;
    InvalidateRect(window_, nullptr, TRUE);
  }
  for (auto& view : views_) view->Sync();
}

void FormWindow::Reveal(int x, int y, const std::vector<HWND>& others) {
  if (form_.Modal()) {
    for (HWND other : others) {
      if (other != window_ && IsWindowEnabled(other)) {
        EnableWindow(other, FALSE);
        disabled_.push_back(other);
      }
    }
  }
  SetWindowPos(window_, HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  // A window that comes up takes the keyboard, its first control that can
  // have the focus getting it.
  if (HWND first = TabFrom(nullptr, false)) SetFocus(first);
  UpdateWindow(window_);
}

void FormWindow::Hide() {
  // The windows a modal form disabled come back first, so that the system
  // hands the activation back to one of them rather than another program.
  for (HWND other : disabled_)
    if (IsWindow(other)) EnableWindow(other, TRUE);
  disabled_.clear();
  ShowWindow(window_, SW_HIDE);
}

void FormWindow::PaintBackground(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  FillRect(dc, &client, resources_.SolidBrush(form_.Color));
  TilePicture(dc, resources_.Pictures(), form_.Picture, client);
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (RouteChildMessage(message, wparam, lparam, result)) return result;
  switch (message) {
    case WM_CLOSE:
      Guarded(form_.App(), [this] { form_.UserClose(); });
      return 0;
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wparam));
      return 1;
    case WM_COMMAND:
      // Enter (IDOK) goes to the focused control: a button is pressed. The
      // forms do not close on Escape (IDCANCEL).
      if (LOWORD(wparam) == IDOK && HIWORD(wparam) == BN_CLICKED) {
        if (ControlView* focused = ControlView::Of(GetFocus())) focused->EnterPressed();
      }
      return 0;
    case WM_NEXTDLGCTL: {
      // The dialog manager moves the focus this way for the arrow keys
      // (and for Tab in dialogs proper): a given control, or the next or
      // previous one that takes Tab.
      HWND target =
          lparam ? reinterpret_cast<HWND>(wparam) : TabFrom(GetFocus(), wparam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_ACTIVATE:
      // The control that had the keyboard gets it back when the window is
      // active again.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) focus_ = focus;
      } else if (!IsIconic(window_)) {
        HWND target = focus_ && IsWindow(focus_) && IsChild(window_, focus_) &&
                              IsWindowVisible(focus_) && IsWindowEnabled(focus_)
                          ? focus_
                          : TabFrom(nullptr, false);
        if (target) SetFocus(target);
      }
      return 0;
    default:
      return DefWindowProcW(window_, message, wparam, lparam);
  }
}

}  // namespace forms::win32
