/*
 * Maps a model control to its native Win32 view by its Kind, casting it to the model class that
 * the chosen factory takes. Kinds that share a look share a factory: BitBtn with Button,
 * DriveComboBox with ComboBox, TextListBox and DirectoryListBox with ListBox, and RichEdit with
 * Memo. Each cast relies on Kind matching the object's real class.
 */
#include "forms/win32/views/views.h"

namespace forms::win32 {

std::unique_ptr<ControlView> MakeView(Control& c, Resources& r) {
  switch (c.Kind) {
    case ControlKind::Label: return MakeLabelView(static_cast<Label&>(c), r);
    case ControlKind::Button:
    case ControlKind::BitBtn: return MakeButtonView(static_cast<Button&>(c), r);
    case ControlKind::Edit: return MakeEditView(static_cast<Edit&>(c), r);
    case ControlKind::CheckBox: return MakeCheckBoxView(static_cast<CheckBox&>(c), r);
    case ControlKind::RadioButton: return MakeRadioButtonView(static_cast<RadioButton&>(c), r);
    case ControlKind::ComboBox:
    case ControlKind::DriveComboBox: return MakeComboBoxView(static_cast<ComboBox&>(c), r);
    case ControlKind::ListBox:
    case ControlKind::TextListBox:
    case ControlKind::DirectoryListBox: return MakeListBoxView(static_cast<ListBox&>(c), r);
    case ControlKind::Panel: return MakePanelView(static_cast<Panel&>(c), r);
    case ControlKind::GroupBox: return MakeGroupBoxView(static_cast<GroupBox&>(c), r);
    case ControlKind::Image: return MakeImageView(static_cast<Image&>(c), r);
    case ControlKind::Separator: return MakeSeparatorView(static_cast<Separator&>(c), r);
    case ControlKind::Gauge: return MakeGaugeView(static_cast<Gauge&>(c), r);
    case ControlKind::ProgressBar: return MakeProgressBarView(static_cast<ProgressBar&>(c), r);
    case ControlKind::Memo:
    case ControlKind::RichEdit: return MakeMemoView(static_cast<Memo&>(c), r);
  }
  // A kind the switch does not list gets no view, so callers receive nullptr and must check for
  // it.
  return nullptr;
}

}  // namespace forms::win32
