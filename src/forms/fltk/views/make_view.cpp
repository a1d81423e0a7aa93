/*
 * Picks the view for a control from its Kind and casts the control to the class that kind belongs
 * to. Some kinds share a view: Button and BitBtn, ListBox and TextListBox, Memo and RichEdit,
 * ComboBox and DriveComboBox. Only panels, images and buttons get the PictureBook.
 */
#include "forms/file_controls.h"
#include "forms/fltk/views/views.h"

namespace forms::fltk {

// The static_casts rely on Kind matching the control's real class; a wrong Kind makes the cast
// undefined.
std::unique_ptr<ControlView> MakeView(Control& c, PictureBook& pictures) {
  switch (c.Kind) {
    case ControlKind::Label: return MakeLabelView(static_cast<Label&>(c));
    case ControlKind::Button:
    case ControlKind::BitBtn: return MakeButtonView(static_cast<Button&>(c), pictures);
    case ControlKind::Edit: return MakeEditView(static_cast<Edit&>(c));
    case ControlKind::CheckBox: return MakeCheckBoxView(static_cast<CheckBox&>(c));
    case ControlKind::RadioButton: return MakeRadioButtonView(static_cast<RadioButton&>(c));
    case ControlKind::ComboBox: return MakeComboBoxView(static_cast<ComboBox&>(c));
    case ControlKind::ListBox:
    case ControlKind::TextListBox: return MakeListBoxView(static_cast<ListBox&>(c));
    case ControlKind::Panel: return MakePanelView(static_cast<Panel&>(c), pictures);
    case ControlKind::GroupBox: return MakeGroupBoxView(static_cast<GroupBox&>(c));
    case ControlKind::Image: return MakeImageView(static_cast<Image&>(c), pictures);
    case ControlKind::Separator: return MakeSeparatorView(static_cast<Separator&>(c));
    case ControlKind::Gauge: return MakeGaugeView(static_cast<Gauge&>(c));
    case ControlKind::ProgressBar: return MakeProgressBarView(static_cast<ProgressBar&>(c));
    case ControlKind::Memo:
    case ControlKind::RichEdit: return MakeMemoView(static_cast<Memo&>(c));
    case ControlKind::DirectoryListBox:
      return MakeDirectoryListBoxView(static_cast<DirectoryListBox&>(c));
    // A drive combo box is drawn and handled as a plain combo box.
    case ControlKind::DriveComboBox: return MakeComboBoxView(static_cast<ComboBox&>(c));
  }
  // Reached only for a Kind not listed above; the caller then gets no view.
  return nullptr;
}

}  // namespace forms::fltk
