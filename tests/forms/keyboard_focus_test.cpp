// The keyboard in the model: which control has the focus, the keys a list
// and a radio group take as a Windows dialog does, and the default button.
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/keys.h"
#include "headless_fixture.h"

namespace {

class KeyboardFocus : public HeadlessTest {
 protected:
  KeyboardFocus() { form.Show(); }
  forms::Form& form = app.CreateForm<forms::Form>("TForm1");
};

TEST_F(KeyboardFocus, SetFocusNamesTheActiveControlOnceItCanBeReached) {
  forms::Panel panel{form, "Panel1"};
  forms::Button ok{form, "Button1", &panel};
  forms::Label label{form, "Label1"};
  forms::ListBox list{form, "ListBox1"};
  list.SetFocus();
  label.SetFocus();  // a label takes no focus: nothing changes
  EXPECT_EQ(form.ActiveControl(), &list);

  panel.Visible = false;
  ok.SetFocus();  // asked while hidden: no control has the focus yet
  EXPECT_EQ(form.ActiveControl(), nullptr);
  panel.Visible = true;
  EXPECT_TRUE(ok.Focused());
  panel.Enabled = false;
  EXPECT_FALSE(ok.Focused());
}

struct ListKeyCase {
  const char* name;
  int start;           // ItemIndex before the key
  uint16_t key;
  int selected;        // ItemIndex after it
  bool fires;          // OnClick ran
};

class ListKeys : public KeyboardFocus, public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(ListKeys, MoveTheSelectionAsAWindowsList) {
  const ListKeyCase& c = GetParam();
  forms::ListBox list{form, "ListBox1"};
  list.Items.Assign({"English", "Slovensky", "Česky"});
  list.ItemIndex = c.start;
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  list.UserKeyDown(c.key);
  EXPECT_EQ(list.ItemIndex, c.selected);
  EXPECT_EQ(clicks, c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ListKeys,
    ::testing::Values(ListKeyCase{"DownFromNothingTakesTheFirst", -1, forms::kVkDown, 0, true},
                      ListKeyCase{"UpFromNothingTakesTheFirst", -1, forms::kVkUp, 0, true},
                      ListKeyCase{"DownMovesOn", 0, forms::kVkDown, 1, true},
                      ListKeyCase{"DownStopsAtTheLast", 2, forms::kVkDown, 2, false},
                      ListKeyCase{"UpStopsAtTheFirst", 0, forms::kVkUp, 0, false},
                      ListKeyCase{"EndTakesTheLast", 0, forms::kVkEnd, 2, true},
                      ListKeyCase{"HomeTakesTheFirst", 2, forms::kVkHome, 0, true},
                      ListKeyCase{"OtherKeysLeaveIt", 1, forms::kVkSpace, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardFocus, KeyHandlerThatSwallowsTheKeyKeepsTheSelection) {
  forms::ListBox list{form, "ListBox1"};
  list.Items.Assign({"a", "b"});
  list.OnKeyDown = [](uint16_t& key) { key = 0; };
  list.UserKeyDown(forms::kVkDown);
  EXPECT_EQ(list.ItemIndex, -1);
}

// Three radio buttons with the middle one disabled, and Ok as the default.
class RadioKeys : public KeyboardFocus {
 protected:
  RadioKeys() {
    b.Enabled = false;
    ok.Default = true;
    ok.OnClick = [&] { pressed.push_back(a.Checked() ? "a" : c.Checked() ? "c" : "none"); };
  }
  forms::RadioButton a{form, "RadioButton1"}, b{form, "RadioButton2"}, c{form, "RadioButton3"};
  forms::Button ok{form, "Button1"};
  std::vector<std::string> pressed;
};

TEST_F(RadioKeys, ArrowsCheckTheNextReachableButtonRoundTheGroup) {
  a.SetFocus();
  EXPECT_TRUE(a.UserKeyDown(forms::kVkDown));
  EXPECT_TRUE(c.Checked());
  EXPECT_TRUE(c.Focused());
  EXPECT_TRUE(c.UserKeyDown(forms::kVkRight));  // round to the first
  EXPECT_TRUE(a.Checked());
  EXPECT_TRUE(a.UserKeyDown(forms::kVkUp));  // round to the last
  EXPECT_TRUE(c.Checked());
  EXPECT_FALSE(b.Checked());
  EXPECT_TRUE(pressed.empty());
}

TEST_F(RadioKeys, TheOnlyReachableButtonChecksItself) {
  c.Enabled = false;
  EXPECT_TRUE(a.UserKeyDown(forms::kVkDown));
  EXPECT_TRUE(a.Checked());
}

TEST_F(RadioKeys, EnterChecksTheButtonAndPressesTheDefault) {
  EXPECT_TRUE(a.UserKeyDown(forms::kVkReturn));
  EXPECT_EQ(pressed, std::vector<std::string>{"a"});
  EXPECT_FALSE(a.UserKeyDown(forms::kVkSpace));  // Space is the widget's own click
}

}  // namespace
