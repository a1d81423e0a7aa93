// Check boxes and radio buttons. The buttons do not flip their own marks: a
// click goes to the model (CheckBox::Click, RadioButton::Click, which also
// clears the rest of a radio group) and the marks are set from the model, so
// a click the model refuses changes nothing.
#include "forms/form.h"
#include "forms/win32/guard.h"
#include "forms/win32/views/views.h"

namespace forms::win32 {
namespace {

template <class M>
class MarkView : public ControlView {
 public:
  MarkView(M& model, Resources& resources, DWORD style)
      : ControlView(model, resources), model_(model), style_(style) {}

  void Command(WORD code) override {
    if (code != BN_CLICKED) return;
    Guarded(model_.Owner().App(), [this] { model_.Click(); });
    SyncContent();
  }

 protected:
  WindowSpec Spec() const override { return {L"BUTTON", WS_TABSTOP | style_}; }

  bool SyncContent() override {
    const WPARAM checked = IsChecked(model_) ? BST_CHECKED : BST_UNCHECKED;
    if (static_cast<WPARAM>(SendMessageW(Handle(), BM_GETCHECK, 0, 0)) == checked) return false;
    SendMessageW(Handle(), BM_SETCHECK, checked, 0);
    return false;  // the button repaints its mark itself
  }

 private:
  static bool IsChecked(const CheckBox& c) { return c.Checked; }
  static bool IsChecked(const RadioButton& r) { return r.Checked(); }

  M& model_;
  DWORD style_;
};

}  // namespace

std::unique_ptr<ControlView> MakeCheckBoxView(CheckBox& check, Resources& resources) {
  return std::make_unique<MarkView<CheckBox>>(check, resources, BS_CHECKBOX);
}

std::unique_ptr<ControlView> MakeRadioButtonView(RadioButton& radio, Resources& resources) {
  return std::make_unique<MarkView<RadioButton>>(radio, resources, BS_RADIOBUTTON);
}

}  // namespace forms::win32
