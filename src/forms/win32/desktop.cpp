#include "forms/win32/desktop.h"

#include <algorithm>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/win32/form_window.h"

namespace forms::win32 {

Desktop::Desktop(HINSTANCE instance) : resources_(instance) {}

// The windows go before the resources they were drawn with.
Desktop::~Desktop() { windows_.clear(); }

FormWindow& Desktop::WindowOf(Form& form) {
  if (FormWindow* found = Find(form)) return *found;
  HWND owner = nullptr;
  if (const Form* main = form.App().MainForm(); main && main != &form)
    if (FormWindow* main_window = Find(*main)) owner = main_window->Handle();
  windows_.push_back(std::make_unique<FormWindow>(form, resources_, owner));
  return *windows_.back();
}

FormWindow* Desktop::Find(const Form& form) const {
  for (const auto& w : windows_)
    if (&w->Model() == &form) return w.get();
  return nullptr;
}

void Desktop::Hide(const Form& form) {
  if (FormWindow* w = Find(form)) w->Hide();
}

void Desktop::DropControl(const Form& form, const Control& control) {
  if (FormWindow* w = Find(form)) w->DropControl(control);
}

void Desktop::DropWindow(const Form& form) {
  std::erase_if(windows_, [&](const auto& w) { return &w->Model() == &form; });
}

void Desktop::Sync() {
  for (size_t i = 0; i < windows_.size(); ++i) {
    FormWindow& w = *windows_[i];
    if (!w.Model().Visible()) continue;
    w.Sync();
    if (!w.Shown() && !w.InOnShow()) Reveal(w);
  }
}

void Desktop::Dispatch(MSG& message) {
  // The keyboard of a form's window is the dialog manager's: Tab, the
  // arrows, Enter, Space and Alt with a letter.
  // Tab walks the controls in the order they were made, which the
  // dialog manager would not (it follows the stacking).
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root) {
    for (const auto& w : windows_) {
      if (w->Handle() != root) continue;
      if (message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
          !(GetKeyState(VK_CONTROL) & 0x8000) &&
          !(SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam,
                         reinterpret_cast<LPARAM>(&message)) &
            (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
        if (HWND next = w->TabFrom(GetFocus(), (GetKeyState(VK_SHIFT) & 0x8000) != 0)) {
          SetFocus(next);
          if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessageW(next, EM_SETSEL, 0, -1);
        }
        return;
      }
      if (IsDialogMessageW(root, &message)) return;
    }
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Desktop::WaitOnce() {
  Sync();
  MSG message;
  if (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

void Desktop::HandlePending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    Dispatch(message);
  }
}

HWND Desktop::OwnerWindow() const {
  HWND active = GetActiveWindow();
  for (const auto& w : windows_)
    if (w->Handle() == active && w->Shown()) return active;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->Shown() && IsWindowEnabled((*it)->Handle())) return (*it)->Handle();
  return nullptr;
}

// Desktop-centred forms go to the middle of the work area, forms centred on
// the main form to the middle of the main form's window, the others to the
// form's own Left and Top.
void Desktop::Reveal(FormWindow& window) {
  const Form& form = window.Model();
  const SIZE size = window.OuterSize();
  int x = form.Left, y = form.Top;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const Form* main = form.App().MainForm();
  FormWindow* main_window = main && main != &form ? Find(*main) : nullptr;
  if (form.Position == FormPosition::MainFormCenter && main_window && main_window->Shown()) {
    RECT r;
    GetWindowRect(main_window->Handle(), &r);
    x = r.left + (r.right - r.left - size.cx) / 2;
    y = r.top + (r.bottom - r.top - size.cy) / 2;
  } else if (form.Position != FormPosition::Designed) {
    x = work.left + (work.right - work.left - size.cx) / 2;
    y = work.top + (work.bottom - work.top - size.cy) / 2;
  }
  std::vector<HWND> others;
  for (const auto& w : windows_)
    if (w.get() != &window && w->Shown()) others.push_back(w->Handle());
  window.Reveal(x, y, others);
}

}  // namespace forms::win32
