// Selection-only drop-down lists (CBS_DROPDOWNLIST). The user's pick, with
// the mouse in the open list or with the arrow keys on the closed box, goes
// to ComboBox::UserSelect; an index set from code only changes what is shown
// and fires nothing. The open list shows at most eight rows.
#include "forms/form.h"
#include "forms/win32/guard.h"
#include "forms/win32/views/views.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

constexpr int kDropDownRows = 8;

class ComboBoxView : public ControlView {
 public:
  ComboBoxView(ComboBox& combo, Resources& resources) : ControlView(combo, resources), combo_(combo) {}

  void Command(WORD code) override {
    if (code != CBN_SELCHANGE) return;
    const int index = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
    Guarded(combo_.Owner().App(), [this, index] { combo_.UserSelect(index); });
    SyncContent();
  }

 protected:
  WindowSpec Spec() const override {
    return {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST};
  }

  // The window's height takes in the open list; the box itself keeps the
  // control's height.
  void Measure(Look& look) override {
    const int row = look.font.Height + 4;
    look.h += kDropDownRows * row + 2;
  }
  void Placed() override {
    const int field = combo_.Height - 6;
    if (field > 0 && SendMessageW(Handle(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) != field)
      SendMessageW(Handle(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
  void ApplyCaption(const std::string&) override {}

  bool SyncContent() override {
    bool changed = false;
    if (!built_ || combo_.Items.Revision() != revision_) {
      built_ = true;
      revision_ = combo_.Items.Revision();
      SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
      for (const std::string& item : combo_.Items.Items())
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
      changed = true;
    }
    const int index =
        combo_.ItemIndex >= 0 && combo_.ItemIndex < combo_.Items.Count() ? combo_.ItemIndex : -1;
    if (changed || SendMessageW(Handle(), CB_GETCURSEL, 0, 0) != index) {
      SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      changed = true;
    }
    return false;  // the box repaints itself
  }

 private:
  ComboBox& combo_;
  bool built_ = false;
  uint64_t revision_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> MakeComboBoxView(ComboBox& combo, Resources& resources) {
  return std::make_unique<ComboBoxView>(combo, resources);
}

}  // namespace forms::win32
