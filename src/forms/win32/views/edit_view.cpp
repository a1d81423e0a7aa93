// Edit fields. A character typed at the end of the text (and backspace there)
// goes to Edit::UserKeyPress, so the key handler sees it as the program
// expects; any other change (typing in the middle, deleting a selection,
// pasting) is handed over whole through Edit::UserSetText. The model's text
// then goes back into the field.
#include <windows.h>
#include <commctrl.h>

#include "forms/form.h"
#include "forms/win32/guard.h"
#include "forms/win32/views/views.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

class EditView : public ControlView {
 public:
  EditView(Edit& edit, Resources& resources) : ControlView(edit, resources), edit_(edit) {}

  void Command(WORD code) override {
    if (code != EN_CHANGE || setting_) return;
    const std::string text = Narrow(WindowText());
    shown_ = text;
    Guarded(edit_.Owner().App(), [this, &text] { edit_.UserSetText(text); });
  }

  HBRUSH ControlColor(HDC dc) override {
    SetTextColor(dc, Ref(Current().font.FontColor));
    SetBkColor(dc, Ref(Current().color));
    return resources_.SolidBrush(Current().color);
  }

 protected:
  WindowSpec Spec() const override {
    return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE};
  }
  void Created() override {
    SetWindowSubclass(Handle(), &EditView::Keys, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  void ApplyCaption(const std::string&) override {}

  bool SyncContent() override {
    if (!known_ || edit_.ReadOnly != read_only_) {
      read_only_ = edit_.ReadOnly;
      SendMessageW(Handle(), EM_SETREADONLY, read_only_ ? TRUE : FALSE, 0);
    }
    if (!known_ || edit_.MaxLength != max_length_) {
      max_length_ = edit_.MaxLength;
      SendMessageW(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(max_length_ > 0 ? max_length_ : 0),
                   0);
    }
    known_ = true;
    if (edit_.Text == shown_) return false;
    shown_ = edit_.Text;
    const std::wstring text = Wide(shown_);
    if (text != WindowText()) {
      setting_ = true;
      SetWindowTextW(Handle(), text.c_str());
      setting_ = false;
      const auto end = static_cast<WPARAM>(text.size());
      SendMessageW(Handle(), EM_SETSEL, end, static_cast<LPARAM>(end));
    }
    return false;  // the field repaints itself
  }

 private:
  std::wstring WindowText() const {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return text;
  }

  // A character typed with the caret at the end and nothing selected goes to
  // the model, which appends it or swallows it; the field then shows the
  // model's text. Any other key is left to the field.
  bool TypedAtEnd(wchar_t typed) {
    if (edit_.ReadOnly) return false;
    DWORD start = 0, end = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(Handle()));
    if (start != end || end != length) return false;
    char key = 0;
    if (typed == L'\b') {
      key = '\b';
    } else {
      if (typed < 32) return false;
      key = Narrow(std::wstring(1, typed))[0];
    }
    Guarded(edit_.Owner().App(), [this, key] { edit_.UserKeyPress(key); });
    SyncContent();
    return true;
  }

  static LRESULT CALLBACK Keys(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                               DWORD_PTR data) {
    auto* self = reinterpret_cast<EditView*>(data);
    if (message == WM_CHAR && !(GetKeyState(VK_CONTROL) & 0x8000) &&
        self->TypedAtEnd(static_cast<wchar_t>(wparam)))
      return 0;
    return DefSubclassProc(window, message, wparam, lparam);
  }

  Edit& edit_;
  std::string shown_;  // the model text the field last showed (Windows-1250)
  bool setting_ = false;
  bool known_ = false;
  bool read_only_ = false;
  int max_length_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> MakeEditView(Edit& edit, Resources& resources) {
  return std::make_unique<EditView>(edit, resources);
}

}  // namespace forms::win32
