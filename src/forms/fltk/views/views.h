/*
 * One factory per kind of control for the FLTK back-end. Each takes the model control and returns
 * a ControlView built around that control's widget. Buttons, panels and images also take the
 * PictureBook their pictures come from.
 */
#pragma once
// The view of each kind of control (one source file per kind or family).
#include <memory>

#include "forms/controls.h"
#include "forms/fltk/control_view.h"

namespace forms {
class DirectoryListBox;
}

namespace forms::fltk {

// Only references to PictureBook are used here, so this declaration is all that is needed.
class PictureBook;

std::unique_ptr<ControlView> MakeLabelView(Label& label);
std::unique_ptr<ControlView> MakeButtonView(Button& button, PictureBook& pictures);
std::unique_ptr<ControlView> MakeEditView(Edit& edit);
std::unique_ptr<ControlView> MakeCheckBoxView(CheckBox& check);
std::unique_ptr<ControlView> MakeRadioButtonView(RadioButton& radio);
std::unique_ptr<ControlView> MakeComboBoxView(ComboBox& combo);
std::unique_ptr<ControlView> MakeListBoxView(ListBox& list);
std::unique_ptr<ControlView> MakePanelView(Panel& panel, PictureBook& pictures);
std::unique_ptr<ControlView> MakeGroupBoxView(GroupBox& group);
std::unique_ptr<ControlView> MakeImageView(Image& image, PictureBook& pictures);
std::unique_ptr<ControlView> MakeSeparatorView(Separator& separator);
std::unique_ptr<ControlView> MakeGaugeView(Gauge& gauge);
std::unique_ptr<ControlView> MakeProgressBarView(ProgressBar& bar);
std::unique_ptr<ControlView> MakeMemoView(Memo& memo);
std::unique_ptr<ControlView> MakeDirectoryListBoxView(DirectoryListBox& list);

}  // namespace forms::fltk
