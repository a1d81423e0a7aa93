#pragma once
// The controls of the form model. A control holds all of its state here; a
// window back-end only draws it and turns the user's input into the User*
// calls below, which are the same calls a headless test makes. The user's
// click on any control is `Click`; other input is `User*`. Every handler the
// user's input fires (clicks, changes, keys, double clicks) runs through
// Form::RunHandler: under the form's re-entrancy rules and the application's
// error handler, so an exception escaping one is shown in a message box and
// the program goes on.
#include <cstdint>
#include <functional>
#include <string>

#include "forms/graphics.h"
#include "forms/strings.h"

namespace forms {

class Form;

enum class ControlKind {
  Label, Button, BitBtn, Edit, CheckBox, RadioButton, ComboBox, ListBox,
  TextListBox, Panel, GroupBox, Image, Separator, Gauge, ProgressBar, Memo,
  RichEdit, DirectoryListBox, DriveComboBox,
};

class Control {
 public:
  // Registers the control with its form; parent is the panel or group box it
  // sits in (null: the form itself). Positions are relative to the parent.
  // A control that goes away leaves its form (whose window drops its view);
  // one that outlives its form is left alone by it.
  Control(Form& owner, std::string name, ControlKind kind, Control* parent = nullptr);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string Name;
  const ControlKind Kind;
  Form& Owner() const { return *owner_; }
  Control* Parent = nullptr;

  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
  std::string Caption;  // Windows-1250; the text of edits and lists too
  TFont Font;
  TColor Color = colors::BtnFace;
  bool Transparent = false;
  std::string Hint;       // tooltip text, shown when ShowHint is set
  bool ShowHint = false;

  void SetBounds(int left, int top, int width, int height) {
    Left = left, Top = top, Width = width, Height = height;
  }
  // Visible with every parent visible.
  bool Showing() const;
  // Showing, enabled, and every parent enabled, on a shown form: the user
  // can reach it. A control whose form is gone cannot be reached.
  bool Reachable() const;
  // Position in the form's client area.
  int FormLeft() const;
  int FormTop() const;

  // The keyboard focus. Buttons, edits, lists, drop-down boxes, check and
  // radio buttons take it (TakesFocus). SetFocus makes the control the
  // form's ActiveControl, which the back-end moves its own focus to; asked
  // before the control can be reached, the focus goes there once it can.
  bool TakesFocus() const;
  void SetFocus();
  bool Focused() const;

 protected:
  // Runs a handler through the form's re-entrancy rules and the
  // application's error handler; nothing happens while a handler of this
  // same control is still running, or once the form is gone. True when the
  // handler ran to its end (no handler at all counts as done).
  bool Fire(const std::function<void()>& handler);
  // A handler of this control is running: the user's input that would
  // change the control's state is ignored meanwhile, like its click.
  bool Busy() const { return firing_; }
  // False once the form is gone.
  bool OnForm() const { return owner_ != nullptr; }

 private:
  friend class Form;
  Form* owner_;  // null once the form is gone
  bool firing_ = false;
};

class Label : public Control {
 public:
  Label(Form& f, std::string name, Control* parent = nullptr);
  bool AutoSize = true;
};

class Button : public Control {
 public:
  Button(Form& f, std::string name, Control* parent = nullptr);
  std::function<void()> OnClick;
  // The form's default button: Enter on a control that does not use Enter
  // itself (a radio button) presses it.
  bool Default = false;
  // The user's click; nothing happens when the button cannot be reached.
  void Click();
 protected:
  Button(Form& f, std::string name, ControlKind kind, Control* parent);
};

// A button with a picture (Glyph names one of the program's own pictures).
class BitBtn : public Button {
 public:
  BitBtn(Form& f, std::string name, Control* parent = nullptr);
  std::string Glyph;
};

class Edit : public Control {
 public:
  Edit(Form& f, std::string name, Control* parent = nullptr);
  std::string& Text = Caption;
  bool ReadOnly = false;
  int MaxLength = 0;  // 0: no limit
  std::function<void()> OnChange;
  // The key handler may change the key or set it to 0 to swallow it.
  std::function<void(char& key)> OnKeyPress;
  // The user replaces the whole text (typing or pasting).
  void UserSetText(const std::string& text);
  // The user types one character at the end of the text.
  void UserKeyPress(char key);
};

class CheckBox : public Control {
 public:
  CheckBox(Form& f, std::string name, Control* parent = nullptr);
  bool Checked = false;
  std::function<void()> OnClick;
  // The user's click: toggles the box, then OnClick.
  void Click();
};

// Radio buttons with the same parent form one group.
class RadioButton : public Control {
 public:
  RadioButton(Form& f, std::string name, Control* parent = nullptr);
  bool Checked() const { return checked_; }
  // Checking one clears the others of its group.
  void SetChecked(bool checked);
  std::function<void()> OnClick;
  // The user's click: checks the button, then OnClick.
  void Click();
  // Keys on the focused radio button, as Windows takes them: an arrow moves
  // the focus to the next (Down, Right) or previous (Up, Left) reachable
  // button of the group, round at the ends, and checks it (the only one
  // reachable checks itself); Enter checks this one and presses the form's
  // default button. True when the key was used.
  bool UserKeyDown(uint16_t key);
 private:
  bool checked_ = false;
};

// A selection-only drop-down list. OnChange fires only for the user's own
// choice, never when code sets ItemIndex.
class ComboBox : public Control {
 public:
  ComboBox(Form& f, std::string name, Control* parent = nullptr);
  Strings Items;
  int ItemIndex = -1;
  std::string Text() const;
  std::function<void()> OnChange;
  void UserSelect(int index);
 protected:
  ComboBox(Form& f, std::string name, ControlKind kind, Control* parent);
};

class ListBox : public Control {
 public:
  ListBox(Form& f, std::string name, Control* parent = nullptr);
  Strings Items;
  int ItemIndex = -1;
  std::function<void()> OnClick;
  void UserSelect(int index);
  // Keys while the list has the focus: OnKeyDown gets the key code
  // (forms/keys.h), OnKeyPress the character ('\r' for Enter); either may
  // set its key to 0 to swallow it.
  std::function<void(uint16_t& key)> OnKeyDown;
  std::function<void(char& key)> OnKeyPress;
  std::function<void()> OnDblClick;
  // After OnKeyDown, Down, Up, Home and End move the selection as a Windows
  // list does: Down with nothing selected selects the first line.
  void UserKeyDown(uint16_t key);
  void UserKeyPress(char key);
  // The user's double click on a line: selects it, then OnDblClick.
  void UserDblClick(int index);
 protected:
  ListBox(Form& f, std::string name, ControlKind kind, Control* parent);
  // What the list itself does with a key or a double click that the
  // handlers let through (nothing, unless a kind of list says otherwise).
  virtual void KeyPressed(char) {}
  virtual void DoubleClicked(int) {}
};

// A list box of plain text lines, built for tens of thousands of them.
class TextListBox : public ListBox {
 public:
  TextListBox(Form& f, std::string name, Control* parent = nullptr);
};

enum class BevelCut { None, Lowered, Raised };
enum class BorderStyle { None, Single };

class Panel : public Control {
 public:
  Panel(Form& f, std::string name, Control* parent = nullptr);
  BevelCut BevelOuter = BevelCut::Raised;
  BevelCut BevelInner = BevelCut::None;
  int BevelWidth = 1;
  BorderStyle Border = BorderStyle::None;
  std::string Picture;  // background picture, one of the program's own
  std::function<void()> OnClick;
  // The user's click on the panel's own face; nothing when out of reach.
  void Click();
};

class GroupBox : public Control {
 public:
  GroupBox(Form& f, std::string name, Control* parent = nullptr);
};

class Image : public Control {
 public:
  Image(Form& f, std::string name, Control* parent = nullptr);
  std::string Picture;
  bool Stretch = false;
  std::function<void()> OnClick;
  // The user's click on the picture; nothing when out of reach.
  void Click();
};

// A horizontal or vertical line.
class Separator : public Control {
 public:
  Separator(Form& f, std::string name, Control* parent = nullptr);
};

enum class GaugeKind { Horizontal, Vertical };

class Gauge : public Control {
 public:
  Gauge(Form& f, std::string name, Control* parent = nullptr);
  GaugeKind Orientation = GaugeKind::Horizontal;
  int MinValue = 0, MaxValue = 100, Progress = 0;
  TColor BackColor = colors::White;   // face
  TColor ForeColor = colors::Black;   // bar
  bool ShowText = true;
  // Progress as a whole percentage of the range.
  int PercentDone() const;
};

class ProgressBar : public Control {
 public:
  ProgressBar(Form& f, std::string name, Control* parent = nullptr);
  int Min = 0, Max = 100, Position = 0;
};

enum class ScrollBars { None, Horizontal, Vertical, Both };

// A read-only text area of lines; RichEdit is the same with the rich-text
// control's look.
class Memo : public Control {
 public:
  Memo(Form& f, std::string name, Control* parent = nullptr);
  Strings Lines;
  bool ReadOnly = true;
  bool WordWrap = true;
  ScrollBars Scroll = ScrollBars::Vertical;
 protected:
  Memo(Form& f, std::string name, ControlKind kind, Control* parent);
};

class RichEdit : public Memo {
 public:
  RichEdit(Form& f, std::string name, Control* parent = nullptr);
};

}  // namespace forms
