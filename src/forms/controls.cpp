/*
 * Control behaviour for the form model. Each control registers with its owning Form when made and
 * unregisters when destroyed. Each user-input method (Click, UserSetText, UserKeyPress, UserSelect
 * and the rest) first checks Reachable, then changes the control's state, then runs its event
 * handlers through Fire. Fire refuses re-entry and runs the handler through the form's RunHandler.
 * Radio buttons form a group when they share a Parent. Gauge turns its range into a clamped
 * percentage.
 */
#include "forms/controls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/keys.h"

namespace forms {

Control::Control(Form& owner, std::string name, ControlKind kind, Control* parent)
    : Name(std::move(name)), Kind(kind), Parent(parent), owner_(&owner) {
  // The form lists the control in Controls(); the destructor undoes this while owner_ is set.
  owner.Register(*this);
}

Control::~Control() {
  if (owner_) owner_->Unregister(*this);
}

bool Control::Showing() const {
  // A hidden ancestor hides the control; unlike Reachable, Enabled and the form's visibility are
  // ignored.
  for (const Control* c = this; c; c = c->Parent)
    if (!c->Visible) return false;
  return true;
}

bool Control::Reachable() const {
  // Input counts only when the form is visible and this control and every ancestor are visible and
  // enabled: an enabled Edit inside a disabled Panel is unreachable.
  if (!owner_ || !owner_->Visible()) return false;
  for (const Control* c = this; c; c = c->Parent)
    if (!c->Visible || !c->Enabled) return false;
  return true;
}

bool Control::TakesFocus() const {
  // Only these kinds take focus, so SetFocus on a Label, Panel, Gauge or similar does nothing.
  switch (Kind) {
    case ControlKind::Button:
    case ControlKind::BitBtn:
    case ControlKind::Edit:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::TextListBox:
    case ControlKind::Memo:
    case ControlKind::RichEdit:
    case ControlKind::DirectoryListBox:
    case ControlKind::DriveComboBox:
      return true;
    default:
      return false;
  }
}

void Control::SetFocus() {
  if (!owner_ || !TakesFocus()) return;
  // Focus is recorded on the form directly, and each request is counted in focus_requests_.
  owner_->active_control_ = this;
  ++owner_->focus_requests_;
}

bool Control::Focused() const { return owner_ && owner_->ActiveControl() == this; }

int Control::FormLeft() const {
  int x = 0;
  // Sums Left up the parent chain: Left 5 inside a panel at Left 20 gives 25 from the form's edge.
  for (const Control* c = this; c; c = c->Parent) x += c->Left;
  return x;
}

int Control::FormTop() const {
  int y = 0;
  for (const Control* c = this; c; c = c->Parent) y += c->Top;
  return y;
}

bool Control::Fire(const std::function<void()>& handler) {
  // False on a re-entrant call or without an owner; an empty handler counts as done.
  if (firing_ || !owner_) return false;
  if (!handler) return true;
  // The guard clears firing_ even when the handler throws.
  struct Firing {
    bool& flag;
    explicit Firing(bool& f) : flag(f) { flag = true; }
    ~Firing() { flag = false; }
  } firing(firing_);
  // done turns true only after the handler returns, so false tells the caller the handler failed.
  bool done = false;
  owner_->RunHandler([&] {
    handler();
    done = true;
  });
  return done;
}

Label::Label(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Label, parent) {
  Transparent = false;
}

Button::Button(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Button, parent) {}
Button::Button(Form& f, std::string name, ControlKind kind, Control* parent)
    : Control(f, std::move(name), kind, parent) {}

void Button::Click() {
  if (Reachable()) Fire(OnClick);
}

BitBtn::BitBtn(Form& f, std::string name, Control* parent)
    : Button(f, std::move(name), ControlKind::BitBtn, parent) {}

Edit::Edit(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Edit, parent) {
  Color = colors::Window;
}

void Edit::UserSetText(const std::string& text) {
  if (!Reachable() || ReadOnly) return;
  // A positive MaxLength truncates: with MaxLength 4, "abcdef" becomes "abcd". OnChange fires even
  // when the text is unchanged.
  Text = MaxLength > 0 && static_cast<int>(text.size()) > MaxLength
             ? text.substr(0, static_cast<size_t>(MaxLength))
             : text;
  Fire(OnChange);
}

void Edit::UserKeyPress(char key) {
  if (!Reachable() || ReadOnly) return;
  // A key handler that failed, or one still running, swallows the key.
  if (OnKeyPress && !Fire([&] { OnKeyPress(key); })) return;
  // A zero key changes nothing and fires no OnChange.
  if (key == 0) return;
  if (key == '\b') {
    // Backspace drops the last character; on empty text OnChange still fires.
    if (!Text.empty()) Text.pop_back();
  } else if (MaxLength > 0 && static_cast<int>(Text.size()) >= MaxLength) {
    // A full Edit drops the typed character silently.
    return;
  } else {
    Text += key;
  }
  Fire(OnChange);
}

CheckBox::CheckBox(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::CheckBox, parent) {}

void CheckBox::Click() {
  if (!Reachable() || Busy()) return;
  // Checked flips before OnClick, so the handler sees the new state.
  Checked = !Checked;
  Fire(OnClick);
}

RadioButton::RadioButton(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::RadioButton, parent) {}

void RadioButton::SetChecked(bool checked) {
  checked_ = checked;
  // Clearing touches only this button; checking clears every other radio button on the form with
  // the same Parent.
  if (!checked || !OnForm()) return;
  for (Control* c : Owner().Controls()) {
    if (c == this || c->Kind != ControlKind::RadioButton || c->Parent != Parent) continue;
    static_cast<RadioButton*>(c)->checked_ = false;
  }
}

void RadioButton::Click() {
  if (!Reachable() || Busy()) return;
  SetChecked(true);
  Fire(OnClick);
}

bool RadioButton::UserKeyDown(uint16_t key) {
  if (!Reachable() || Busy()) return false;
  // Return checks this button, then clicks the form's default button if it has one.
  if (key == kVkReturn) {
    Click();
    if (Button* ok = OnForm() ? Owner().DefaultButton() : nullptr) ok->Click();
    return true;
  }
  const bool forward = key == kVkDown || key == kVkRight;
  // Other keys go unhandled, so false lets the caller use them.
  if (!forward && key != kVkUp && key != kVkLeft) return false;
  // The group in form order; the next reachable one after this, round.
  std::vector<RadioButton*> group;
  for (Control* c : Owner().Controls())
    if (c->Kind == ControlKind::RadioButton && c->Parent == Parent)
      group.push_back(static_cast<RadioButton*>(c));
  const auto n = static_cast<int>(group.size());
  int at = 0;
  while (at < n && group[static_cast<size_t>(at)] != this) ++at;
  for (int step = 1; step <= n; ++step) {
    // The double modulo keeps backward steps in range: with n 3 and at 0, one step back gives (-1
    // % 3 + 3) % 3 = 2.
    RadioButton* next = group[static_cast<size_t>(((at + (forward ? step : -step)) % n + n) % n)];
    // Unreachable members are skipped; at step n the search comes back to this button itself.
    if (!next->Reachable()) continue;
    next->SetFocus();
    next->Click();
    return true;
  }
  // With no reachable member, the arrow key is still consumed.
  return true;
}

ComboBox::ComboBox(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::ComboBox, parent) {
  Color = colors::Window;
}

ComboBox::ComboBox(Form& f, std::string name, ControlKind kind, Control* parent)
    : Control(f, std::move(name), kind, parent) {
  Color = colors::Window;
}

std::string ComboBox::Text() const {
  // Empty when nothing valid is selected, for example when ItemIndex is -1.
  return ItemIndex >= 0 && ItemIndex < Items.Count() ? Items[ItemIndex] : std::string();
}

void ComboBox::UserSelect(int index) {
  // Out-of-range indexes are ignored; reselecting the same index still fires OnChange.
  if (!Reachable() || Busy() || index < 0 || index >= Items.Count()) return;
  ItemIndex = index;
  Fire(OnChange);
}

ListBox::ListBox(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::ListBox, parent) {
  Color = colors::Window;
}
ListBox::ListBox(Form& f, std::string name, ControlKind kind, Control* parent)
    : Control(f, std::move(name), kind, parent) {
  Color = colors::Window;
}

void ListBox::UserSelect(int index) {
  if (!Reachable() || Busy() || index < 0 || index >= Items.Count()) return;
  ItemIndex = index;
  Fire(OnClick);
}

void ListBox::UserKeyDown(uint16_t key) {
  if (!Reachable()) return;
  // A failed or re-entered OnKeyDown swallows the key.
  if (OnKeyDown && !Fire([&] { OnKeyDown(key); })) return;
  const int count = Items.Count();
  // Checked again because the handler may have hidden or disabled the control.
  if (count == 0 || !Reachable() || Busy()) return;
  int index = ItemIndex;
  // Down or Up with no selection picks the first item. Both clamp at the ends: with 5 items at
  // index 4, Down stays at 4.
  if (key == kVkDown) index = ItemIndex < 0 ? 0 : std::min(ItemIndex + 1, count - 1);
  else if (key == kVkUp) index = ItemIndex < 0 ? 0 : std::max(ItemIndex - 1, 0);
  else if (key == kVkHome) index = 0;
  else if (key == kVkEnd) index = count - 1;
  else return;
  // UserSelect runs only on a real change, so OnClick does not repeat.
  if (index != ItemIndex) UserSelect(index);
}

void ListBox::UserKeyPress(char key) {
  if (!Reachable()) return;
  // A key handler that failed, or one still running, swallows the key.
  if (OnKeyPress && !Fire([&] { OnKeyPress(key); })) return;
  // KeyPressed runs through Fire as well, so its failures are handled like a handler's.
  if (key != 0 && Reachable()) Fire([&] { KeyPressed(key); });
}

void ListBox::UserDblClick(int index) {
  if (!Reachable() || Busy() || index < 0 || index >= Items.Count()) return;
  ItemIndex = index;
  // DoubleClicked runs only if OnDblClick completed (or was empty) and the list is still
  // reachable.
  if (Fire(OnDblClick) && Reachable()) Fire([&] { DoubleClicked(index); });
}

TextListBox::TextListBox(Form& f, std::string name, Control* parent)
    : ListBox(f, std::move(name), ControlKind::TextListBox, parent) {}

Panel::Panel(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Panel, parent) {}

void Panel::Click() {
  if (Reachable()) Fire(OnClick);
}

GroupBox::GroupBox(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::GroupBox, parent) {}

Image::Image(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Image, parent) {}

void Image::Click() {
  if (Reachable()) Fire(OnClick);
}

Separator::Separator(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Separator, parent) {}

Gauge::Gauge(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Gauge, parent) {}

int Gauge::PercentDone() const {
  // 64 bits on every host (long is 32 bits on Windows).
  const int64_t span = static_cast<int64_t>(MaxValue) - MinValue;
  // An empty or inverted range reads as 0 percent.
  if (span <= 0) return 0;
  // With MinValue 0, MaxValue 200 and Progress 50 this gives 25; values outside the range clamp to
  // 0 or 100.
  const int64_t p = (static_cast<int64_t>(Progress) - MinValue) * 100 / span;
  return static_cast<int>(p < 0 ? 0 : p > 100 ? 100 : p);
}

ProgressBar::ProgressBar(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::ProgressBar, parent) {}

Memo::Memo(Form& f, std::string name, Control* parent)
    : Control(f, std::move(name), ControlKind::Memo, parent) {
  Color = colors::Window;
}
Memo::Memo(Form& f, std::string name, ControlKind kind, Control* parent)
    : Control(f, std::move(name), kind, parent) {
  Color = colors::Window;
}

RichEdit::RichEdit(Form& f, std::string name, Control* parent)
    : Memo(f, std::move(name), ControlKind::RichEdit, parent) {}

}  // namespace forms
