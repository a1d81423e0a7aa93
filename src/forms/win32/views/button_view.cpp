// Push buttons and picture buttons: a press (a click, Space, or Enter while
// focused) is Button::Click. A picture button shows its glyph left of the
// caption, or alone.
#include "forms/form.h"
#include "forms/win32/guard.h"
#include "forms/win32/views/views.h"

namespace forms::win32 {
namespace {

class ButtonView : public ControlView {
 public:
  ButtonView(Button& button, Resources& resources) : ControlView(button, resources), button_(button) {}

  void Command(WORD code) override {
    if (code == BN_CLICKED) Press();
  }
  bool EnterPressed() override {
    Press();
    return true;
  }
  // The corners around the button's face show what lies behind it.
  HBRUSH ControlColor(HDC dc) override { return ParentBrush(dc); }

 protected:
  WindowSpec Spec() const override {
    DWORD style = WS_TABSTOP | BS_PUSHBUTTON;
    if (Glyph() && button_.Caption.empty()) style |= BS_BITMAP;
    return {L"BUTTON", style};
  }

  bool SyncContent() override {
    const std::string* glyph = Glyph();
    if (!glyph || (known_ && *glyph == glyph_)) return false;
    known_ = true;
    glyph_ = *glyph;
    const DWORD face = GetSysColor(COLOR_BTNFACE);
    const TColor back = (static_cast<TColor>(GetRValue(face)) << 16) |
                        (static_cast<TColor>(GetGValue(face)) << 8) | GetBValue(face);
    SendMessageW(Handle(), BM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(resources_.Pictures().Find(glyph_, back)));
    return true;
  }

 private:
  const std::string* Glyph() const {
    return button_.Kind == ControlKind::BitBtn ? &static_cast<const BitBtn&>(button_).Glyph
                                               : nullptr;
  }
  void Press() {
    Guarded(button_.Owner().App(), [this] { button_.Click(); });
  }

  Button& button_;
  bool known_ = false;
  std::string glyph_;
};

}  // namespace

std::unique_ptr<ControlView> MakeButtonView(Button& button, Resources& resources) {
  return std::make_unique<ButtonView>(button, resources);
}

}  // namespace forms::win32
