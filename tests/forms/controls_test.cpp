// The controls' user calls: what the user's input does to the model and which
// handlers it fires.
#include <functional>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "headless_fixture.h"

namespace {

// Drives controls on a headless application the way a user would and checks what reaches the model
// and which handlers fire. User calls (Click, UserSelect, UserSetText, UserKeyPress) fire
// handlers; assignments from code do not. A table of probes is crossed with a table of blocks, so
// each kind of input is tried on a control made unreachable by hiding or disabling it, its parent
// panel or its form, and must do nothing. Parameterised suites cover gauge percentages.
class Controls : public HeadlessTest {
 protected:
  // The form is shown before any test makes controls: the "form hidden" block shows that controls
  // on a hidden form drop user input.
  Controls() { form.Show(); }
  forms::Form& form = app.CreateForm<forms::Form>("TForm1");
};

// Setting ItemIndex from code must never fire OnChange: a game preset that
// followed a selection made by code would overwrite the player's settings.
TEST_F(Controls, ComboBoxOnChangeFiresOnlyForTheUsersChoice) {
  forms::ComboBox combo{form, "ComboBox1"};
  combo.Items.Assign({"Keno 10", "Loto 6-49", "Loto 5-35"});
  std::vector<int> changes;
  combo.OnChange = [&] { changes.push_back(combo.ItemIndex); };

  // Assigning from code still moves the selection and Text, but changes stays empty.
  combo.ItemIndex = 2;
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(combo.Text(), "Loto 5-35");

  combo.UserSelect(1);
  combo.UserSelect(1);  // picking the shown item again is a choice too
  combo.UserSelect(3);  // no such item: ignored
  // -1 is rejected like 3, so it neither clears the selection nor fires, leaving changes at {1,
  // 1}.
  combo.UserSelect(-1);
  EXPECT_EQ(changes, (std::vector<int>{1, 1}));
  EXPECT_EQ(combo.ItemIndex, 1);
}

TEST_F(Controls, ComboBoxTextIsEmptyWithoutAValidSelection) {
  forms::ComboBox combo{form, "ComboBox1"};
  combo.Items.Add("a");
  // With one item, index 5 points at nothing, so Text() gives an empty string rather than failing.
  combo.ItemIndex = 5;
  EXPECT_EQ(combo.Text(), "");
}

// Radio buttons with the same parent form one group; another parent is
// another group, and checking from code fires nothing.
TEST_F(Controls, RadioButtonsFormOneGroupPerParent) {
  forms::Panel panel{form, "Panel1"};
  forms::RadioButton a{form, "RadioButton1"}, b{form, "RadioButton2"};
  // c and d get the panel as parent while a and b sit on the form, so these four make two groups.
  forms::RadioButton c{form, "RadioButton3", &panel}, d{form, "RadioButton4", &panel};
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };

  a.SetChecked(true);
  c.SetChecked(true);
  EXPECT_EQ(clicks, 0);
  // The user's click checks b, unchecks a in the same group, fires b's OnClick once and leaves c
  // in the panel's group alone.
  b.Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_TRUE(c.Checked()) << "a radio button in a panel is in another group";
  EXPECT_FALSE(d.Checked());

  // Checking from code still clears the rest of its own group: c goes unchecked, while b in the
  // other group stays checked.
  d.SetChecked(true);
  EXPECT_FALSE(c.Checked());
  EXPECT_TRUE(b.Checked());
}

TEST_F(Controls, ClickingACheckedRadioButtonKeepsItChecked) {
  forms::RadioButton a{form, "RadioButton1"};
  // The second click must not toggle a radio button off the way it would a check box.
  a.Click();
  a.Click();
  EXPECT_TRUE(a.Checked());
}

TEST_F(Controls, CheckBoxClickTogglesThenFires) {
  forms::CheckBox box{form, "CheckBox1"};
  std::vector<bool> seen;
  // The handler reads Checked, so the toggle happens before OnClick: the first click sees true,
  // the second false.
  box.OnClick = [&] { seen.push_back(box.Checked); };
  box.Click();
  box.Click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Every kind of user input, tried on a control the user cannot reach.
struct Probe {
  const char* what;
  // Builds one control on the given form under the given parent (null puts it on the form itself),
  // hands it to the block callback and returns whether the input had any effect.
  std::function<bool(forms::Form&, forms::Control* parent, std::function<void(forms::Control&)>)> run;
};

// Makes the control, lets `block` make it unreachable, applies the user's
// input and tells whether anything happened.
template <class C>
bool TryInput(forms::Form& form, forms::Control* parent,
              const std::function<void(forms::Control&)>& block,
              const std::function<void(C&)>& wire, const std::function<void(C&)>& input,
              const std::function<bool(C&)>& changed) {
  C control{form, "Probe", parent};
  bool fired = false;
  wire(control);
  // The requires-expressions pick the controls that have OnClick or OnChange; a handler already
  // set by the wire step is kept, otherwise the probe's own handler records that it fired.
  if constexpr (requires { control.OnClick; }) {
    if (!control.OnClick) control.OnClick = [&] { fired = true; };
  }
  if constexpr (requires { control.OnChange; }) {
    if (!control.OnChange) control.OnChange = [&] { fired = true; };
  }
  // Blocking comes after wiring and before input, so the control is unreachable exactly when the
  // input arrives.
  block(control);
  input(control);
  // fired covers handlers; changed covers model effects with no handler, such as text entered into
  // an edit.
  return fired || changed(control);
}

const std::vector<Probe>& Probes() {
  static const std::vector<Probe> probes = {
      {"Button.Click",
       [](forms::Form& f, forms::Control* p, auto block) {
         // A button has no model state, so only its OnClick can count as a reaction.
         return TryInput<forms::Button>(f, p, block, [](auto&) {}, [](auto& c) { c.Click(); },
                                        [](auto&) { return false; });
       }},
      {"Edit.UserSetText",
       [](forms::Form& f, forms::Control* p, auto block) {
         return TryInput<forms::Edit>(f, p, block, [](auto&) {},
                                      [](auto& c) { c.UserSetText("12"); },
                                      [](auto& c) { return !c.Text.empty(); });
       }},
      {"Edit.UserKeyPress",
       [](forms::Form& f, forms::Control* p, auto block) {
         return TryInput<forms::Edit>(f, p, block, [](auto&) {},
                                      [](auto& c) { c.UserKeyPress('7'); },
                                      [](auto& c) { return !c.Text.empty(); });
       }},
      {"CheckBox.Click",
       [](forms::Form& f, forms::Control* p, auto block) {
         return TryInput<forms::CheckBox>(f, p, block, [](auto&) {},
                                          [](auto& c) { c.Click(); },
                                          [](auto& c) { return c.Checked; });
       }},
      {"RadioButton.Click",
       [](forms::Form& f, forms::Control* p, auto block) {
         return TryInput<forms::RadioButton>(f, p, block, [](auto&) {},
                                             [](auto& c) { c.Click(); },
                                             [](auto& c) { return c.Checked(); });
       }},
      {"ComboBox.UserSelect",
       [](forms::Form& f, forms::Control* p, auto block) {
         // The wire step adds one item so that index 0 is a valid choice for the input.
         return TryInput<forms::ComboBox>(
             f, p, block, [](auto& c) { c.Items.Add("a"); }, [](auto& c) { c.UserSelect(0); },
             [](auto& c) { return c.ItemIndex != -1; });
       }},
      {"ListBox.UserSelect",
       [](forms::Form& f, forms::Control* p, auto block) {
         return TryInput<forms::TextListBox>(
             f, p, block, [](auto& c) { c.Items.Add("a"); }, [](auto& c) { c.UserSelect(0); },
             [](auto& c) { return c.ItemIndex != -1; });
       }},
  };
  return probes;
}

struct Block {
  const char* what;
  // Only the parent blocks need the control inside the panel; the others put it straight on the
  // form.
  bool in_panel;
  std::function<void(forms::Form&, forms::Panel&, forms::Control&)> apply;
};

const std::vector<Block>& Blocks() {
  static const std::vector<Block> blocks = {
      {"hidden", false, [](auto&, auto&, forms::Control& c) { c.Visible = false; }},
      {"disabled", false, [](auto&, auto&, forms::Control& c) { c.Enabled = false; }},
      {"parent hidden", true, [](auto&, forms::Panel& p, auto&) { p.Visible = false; }},
      {"parent disabled", true, [](auto&, forms::Panel& p, auto&) { p.Enabled = false; }},
      {"form hidden", false, [](forms::Form& f, auto&, auto&) { f.Hide(); }},
  };
  return blocks;
}

// Each case gets a form of its own, so that no form lists a control of an
// earlier case that is gone.
TEST_F(Controls, UnreachableControlsIgnoreUserInput) {
  // Each probe is first checked on a reachable control, so a false result under a block is owed to
  // the block and not to a probe that never works.
  for (const Probe& probe : Probes()) {
    {
      // Reachable, the input does something: the probe itself works.
      forms::Form& fresh = app.CreateForm<forms::Form>("TProbe");
      fresh.Show();
      forms::Panel panel{fresh, "Panel1"};
      EXPECT_TRUE(probe.run(fresh, &panel, [](forms::Control&) {})) << probe.what;
    }
    for (const Block& block : Blocks()) {
      // Several forms share the name TProbe and stay until the fixture's application goes; the
      // test never looks them up by name.
      forms::Form& fresh = app.CreateForm<forms::Form>("TProbe");
      fresh.Show();
      forms::Panel panel{fresh, "Panel1"};
      const bool reacted = probe.run(fresh, block.in_panel ? &panel : nullptr,
                                     [&](forms::Control& c) { block.apply(fresh, panel, c); });
      EXPECT_FALSE(reacted) << probe.what << " when " << block.what;
    }
  }
}

TEST_F(Controls, EditUserSetTextCutsToMaxLengthAndFires) {
  forms::Edit edit{form, "Edit1"};
  edit.MaxLength = 5;
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  // Seven characters are cut to the first five, and the whole assignment fires OnChange once, not
  // once per character.
  edit.UserSetText("1234567");
  EXPECT_EQ(edit.Text, "12345");
  EXPECT_EQ(changes, 1);
}

TEST_F(Controls, ReadOnlyEditIgnoresTheUser) {
  forms::Edit edit{form, "Edit1"};
  // ReadOnly blocks both ways in: whole text and single keys.
  edit.ReadOnly = true;
  edit.UserSetText("1");
  edit.UserKeyPress('2');
  EXPECT_EQ(edit.Text, "");
}

// The key handler may swallow a key (set it to 0) or change it; backspace
// removes the last character; a full field takes no more characters.
TEST_F(Controls, EditKeyPressGoesThroughTheKeyHandler) {
  forms::Edit edit{form, "Edit1"};
  edit.MaxLength = 3;
  edit.OnKeyPress = [](char& key) {
    if (key == 'x') key = 0;
    if (key == 'a') key = 'A';
  };
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  // Trace: '1' gives "1", 'x' is swallowed, 'a' becomes 'A' for "1A", backspace gives "1", then
  // "12" and "123", and '4' is refused because the field holds MaxLength 3 characters.
  for (char key : {'1', 'x', 'a', '\b', '2', '3', '4'}) edit.UserKeyPress(key);
  EXPECT_EQ(edit.Text, "123");
  EXPECT_EQ(changes, 5);  // '1', 'a', backspace, '2', '3'
}

TEST_F(Controls, FailingKeyHandlerSwallowsTheKeyAndIsReported) {
  forms::Edit edit{form, "Edit1"};
  edit.OnKeyPress = [](char&) { throw std::runtime_error("bad key"); };
  // The handler's exception goes to the general error handler as a message, and the key is not
  // inserted.
  edit.UserKeyPress('1');
  EXPECT_EQ(edit.Text, "");
  EXPECT_EQ(backend().Messages, (std::vector<std::string>{"bad key"}));
}

TEST_F(Controls, ListBoxSelectionFiresOnClick) {
  forms::ListBox list{form, "ListBox1"};
  list.Items.Assign({"English", "Slovensky"});
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  list.ItemIndex = 0;  // from code: nothing fires
  // A list box reports the user's selection through OnClick, not OnChange.
  list.UserSelect(1);
  list.UserSelect(2);  // past the end: ignored
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.ItemIndex, 1);
}

struct GaugeCase {
  const char* name;
  int min, max, progress, percent;
};

class GaugePercent : public HeadlessTest, public testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugePercent, PercentOfTheRangeClampedToZeroAndHundred) {
  forms::Form& form = app.CreateForm<forms::Form>("TForm1");
  forms::Gauge gauge{form, "Gauge1"};
  gauge.MinValue = GetParam().min;
  gauge.MaxValue = GetParam().max;
  gauge.Progress = GetParam().progress;
  EXPECT_EQ(gauge.PercentDone(), GetParam().percent);
}

// PercentDone truncates: 29999 of 30000 is 99.99 and gives 99. A range from 50 to 150 measures
// from its minimum, so 100 gives 50. A zero-width range gives 0 instead of dividing by zero, and
// 1000000000 times 100 lies past the 32-bit int range, yet 50 is expected.
INSTANTIATE_TEST_SUITE_P(
    Ranges, GaugePercent,
    testing::Values(GaugeCase{"Empty", 0, 100, 0, 0},
                    GaugeCase{"JustBelowFullRoundsDown", 0, 30000, 29999, 99},
                    GaugeCase{"Full", 0, 30000, 30000, 100},
                    GaugeCase{"RangeNotFromZero", 50, 150, 100, 50},
                    GaugeCase{"PastTheMaximum", 0, 100, 150, 100},
                    GaugeCase{"BelowTheMinimum", 0, 100, -5, 0},
                    GaugeCase{"EmptyRange", 10, 10, 10, 0},
                    GaugeCase{"HugeRangeDoesNotOverflow", 0, 2000000000, 1000000000, 50}),
    [](const testing::TestParamInfo<GaugeCase>& info) { return std::string(info.param.name); });

TEST_F(Controls, PositionsAddUpThroughNestedParents) {
  forms::Panel outer{form, "Panel1"};
  forms::GroupBox inner{form, "GroupBox1", &outer};
  forms::Button button{form, "Button1", &inner};
  outer.SetBounds(32, 10, 200, 200);
  inner.SetBounds(5, 6, 100, 100);
  button.SetBounds(7, 8, 75, 25);
  // Form coordinates add each parent's offset: left 32 + 5 + 7 = 44, top 10 + 6 + 8 = 24.
  EXPECT_EQ(button.FormLeft(), 44);
  EXPECT_EQ(button.FormTop(), 24);
  // FindControl also finds a control nested two parents deep, and an unknown name gives nullptr.
  EXPECT_EQ(form.FindControl("Button1"), &button);
  EXPECT_EQ(form.FindControl("Button9"), nullptr);
}

}  // namespace
