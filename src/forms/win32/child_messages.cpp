/*
 * Hands a parent window's child notifications to the ControlView found from the child's handle.
 * Messages from windows with no view attached are reported as not routed.
 */
#include "forms/win32/child_messages.h"

#include "forms/win32/control_view.h"

namespace forms::win32 {

bool RouteChildMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (ControlView* view = ControlView::Of(reinterpret_cast<HWND>(lparam))) {
        view->Command(HIWORD(wparam));
        result = 0;
        return true;
      }
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (ControlView* view = ControlView::Of(item->hwndItem)) {
        view->DrawItem(*item);
        // TRUE tells Windows the item was drawn.
        result = TRUE;
        return true;
      }
      return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (ControlView* view = ControlView::Of(reinterpret_cast<HWND>(lparam))) {
        result = reinterpret_cast<LRESULT>(view->ControlColor(reinterpret_cast<HDC>(wparam)));
        // A null brush counts as not handled.
        return result != 0;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace forms::win32
