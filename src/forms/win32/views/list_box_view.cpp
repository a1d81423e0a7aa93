// List boxes, among them the ticket list that takes tens of thousands of
// lines in one run. The list window holds no text at all (LBS_NODATA): it
// knows only the number of lines and draws each one it shows from the
// model's items, so 30000 lines are there at once. The user's selection goes
// to ListBox::UserSelect, keys to UserKeyDown/UserKeyPress (Enter too), and
// double clicks to UserDblClick. The folder list of the setup's folder
// boxes is shown as a plain list of its lines.
#include <windows.h>
#include <commctrl.h>

#include "forms/form.h"
#include "forms/win32/guard.h"
#include "forms/win32/views/views.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

class ListBoxView : public ControlView {
 public:
  ListBoxView(ListBox& list, Resources& resources) : ControlView(list, resources), list_(list) {}

  void Command(WORD code) override {
    const int index = static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0));
    if (index < 0) return;
    if (code == LBN_SELCHANGE) {
      Guarded(list_.Owner().App(), [this, index] { list_.UserSelect(index); });
    } else if (code == LBN_DBLCLK) {
      Guarded(list_.Owner().App(), [this, index] { list_.UserDblClick(index); });
    } else {
      return;
    }
    SyncContent();
  }

  void DrawItem(const DRAWITEMSTRUCT& item) override {
    if (item.itemID == static_cast<UINT>(-1)) return;
    const int index = static_cast<int>(item.itemID);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    FillRect(dc, &area,
             selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : resources_.SolidBrush(Current().color));
    if (index < list_.Items.Count()) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Ref(Current().font.FontColor));
      HGDIOBJ old = SelectObject(dc, resources_.Font(Current().font));
      RECT text = area;
      text.left += 2;
      const std::wstring line = Wide(list_.Items[index]);
      DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      SelectObject(dc, old);
    }
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &area);
  }

 protected:
  WindowSpec Spec() const override {
    return {L"LISTBOX",
            WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NODATA | LBS_OWNERDRAWFIXED |
                LBS_NOINTEGRALHEIGHT,
            WS_EX_CLIENTEDGE};
  }

  void Created() override {
    SetWindowSubclass(Handle(), &ListBoxView::Keys, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  void ApplyCaption(const std::string&) override {}

  bool SyncContent() override {
    bool changed = false;
    if (Current().font.Height != row_font_) {
      row_font_ = Current().font.Height;
      SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, RowHeight());
      changed = true;
    }
    const Strings& items = list_.Items;
    if (!built_ || items.Revision() != revision_) {
      // Lines only appended need just the new count; any other change
      // repaints what is shown.
      const bool rewritten = built_ && items.Rewrites() != rewrites_;
      built_ = true;
      revision_ = items.Revision();
      rewrites_ = items.Rewrites();
      if (SendMessageW(Handle(), LB_GETCOUNT, 0, 0) != items.Count())
        SendMessageW(Handle(), LB_SETCOUNT, static_cast<WPARAM>(items.Count()), 0);
      if (rewritten) changed = true;
    }
    const int index = list_.ItemIndex >= 0 && list_.ItemIndex < items.Count() ? list_.ItemIndex : -1;
    if (SendMessageW(Handle(), LB_GETCURSEL, 0, 0) != index)
      SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return changed;
  }

 private:
  int RowHeight() const {
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, resources_.Font(Current().font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    return metrics.tmHeight + 2;
  }

  // The list's keys: Enter is the list's own (not the form's), every key
  // goes to the model, then the list moves its selection as usual.
  static LRESULT CALLBACK Keys(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                               UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ListBoxView*>(data);
    switch (message) {
      case WM_GETDLGCODE: {
        LRESULT code = DefSubclassProc(window, message, wparam, lparam);
        const auto* msg = reinterpret_cast<const MSG*>(lparam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        return code;
      }
      case WM_KEYDOWN:
        Guarded(self->list_.Owner().App(),
                [self, wparam] { self->list_.UserKeyDown(static_cast<uint16_t>(wparam)); });
        break;
      case WM_CHAR: {
        const std::string typed = Narrow(std::wstring(1, static_cast<wchar_t>(wparam)));
        Guarded(self->list_.Owner().App(), [self, &typed] { self->list_.UserKeyPress(typed[0]); });
        self->SyncContent();
        return 0;
      }
      default:
        break;
    }
    return DefSubclassProc(window, message, wparam, lparam);
  }

  ListBox& list_;
  bool built_ = false;
  int row_font_ = -1;
  uint64_t revision_ = 0;
  uint64_t rewrites_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> MakeListBoxView(ListBox& list, Resources& resources) {
  return std::make_unique<ListBoxView>(list, resources);
}

}  // namespace forms::win32
