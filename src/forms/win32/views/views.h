/*
 * Declares one factory per family of controls, each building the ControlView for a model control
 * of that class with the shared Resources; MakeView picks among them by control kind. Several
 * kinds reach the same factory, so one view serves related classes.
 */
#pragma once
// The view of each kind of control (one source file per kind or family).
#include <memory>

#include "forms/controls.h"
#include "forms/win32/control_view.h"

namespace forms::win32 {

std::unique_ptr<ControlView> MakeLabelView(Label& label, Resources& resources);
std::unique_ptr<ControlView> MakeButtonView(Button& button, Resources& resources);
std::unique_ptr<ControlView> MakeEditView(Edit& edit, Resources& resources);
std::unique_ptr<ControlView> MakeCheckBoxView(CheckBox& check, Resources& resources);
std::unique_ptr<ControlView> MakeRadioButtonView(RadioButton& radio, Resources& resources);
std::unique_ptr<ControlView> MakeComboBoxView(ComboBox& combo, Resources& resources);
// Also serves TextListBox and DirectoryListBox, which MakeView casts to ListBox.
std::unique_ptr<ControlView> MakeListBoxView(ListBox& list, Resources& resources);
std::unique_ptr<ControlView> MakePanelView(Panel& panel, Resources& resources);
std::unique_ptr<ControlView> MakeGroupBoxView(GroupBox& group, Resources& resources);
std::unique_ptr<ControlView> MakeImageView(Image& image, Resources& resources);
std::unique_ptr<ControlView> MakeSeparatorView(Separator& separator, Resources& resources);
std::unique_ptr<ControlView> MakeGaugeView(Gauge& gauge, Resources& resources);
std::unique_ptr<ControlView> MakeProgressBarView(ProgressBar& bar, Resources& resources);
// Also serves RichEdit, which MakeView casts to Memo.
std::unique_ptr<ControlView> MakeMemoView(Memo& memo, Resources& resources);

}  // namespace forms::win32
