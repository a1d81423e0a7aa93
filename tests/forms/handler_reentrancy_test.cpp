// Long handlers: a close asked for while a handler of the form runs waits for
// the handler to return, and a control's handler never runs inside itself.
// Also the clock seam of the application object.
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/keys.h"
#include "headless_fixture.h"

namespace {

class HandlerReentrancy : public HeadlessTest {
 protected:
  forms::Form& main = app.CreateForm<forms::Form>("TForm1");
  forms::Form& window = app.CreateForm<forms::Form>("TForm2");
  forms::Button start{window, "Button4"};
  forms::Button stop{window, "BitBtn3"};
  std::vector<std::string> log;
  bool stop_requested = false;

  // A long handler: pumps messages until stopped (or 1000 pumps).
  void SetUpLongRun() {
    start.OnClick = [this] {
      log.push_back("run begins");
      for (int i = 0; i < 1000 && !stop_requested; ++i) app.ProcessMessages();
      log.push_back("run ends");
    };
    stop.OnClick = [this] { stop_requested = true; };
    window.OnClose = [this](forms::CloseAction&) { log.push_back("closing"); };
  }
};

TEST_F(HandlerReentrancy, CloseDuringAHandlerWaitsUntilItReturns) {
  SetUpLongRun();
  window.OnCloseDeferred = [this] {
    log.push_back("close deferred");
    stop_requested = true;
  };
  main.Show();
  window.Show();
  backend().Post([this] {
    window.UserClose();
    window.UserClose();  // a second close click adds nothing
    log.push_back(window.Visible() ? "still shown" : "closed");
  }, 4);
  start.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"run begins", "close deferred", "still shown", "run ends",
                                           "closing"}));
  EXPECT_FALSE(window.Visible());
  EXPECT_FALSE(window.ClosePending());
  EXPECT_FALSE(window.HandlerRunning());
  EXPECT_TRUE(main.Visible());
}

// Without OnCloseDeferred the handler is not told; the close still waits.
TEST_F(HandlerReentrancy, DeferredCloseHappensAfterTheHandlerEvenUntold) {
  SetUpLongRun();
  window.Show();
  backend().Post([this] { window.UserClose(); }, 2);
  backend().Post([this] { stop.Click(); }, 6);
  start.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"run begins", "run ends", "closing"}));
  EXPECT_FALSE(window.Visible());
}

TEST_F(HandlerReentrancy, ClickOnAControlWhoseHandlerRunsIsIgnored) {
  SetUpLongRun();
  window.Show();
  backend().Post([this] { start.Click(); }, 1);
  backend().Post([this] { stop.Click(); }, 3);
  start.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"run begins", "run ends"}));
  start.Click();  // once returned, the control works again
  EXPECT_EQ(log.size(), 4u);
}

// A handler that fails still releases the form: a later close works at once.
TEST_F(HandlerReentrancy, FailingHandlerReleasesTheForm) {
  start.OnClick = [] { throw std::runtime_error("boom"); };
  window.Show();
  start.Click();
  EXPECT_FALSE(window.HandlerRunning());
  window.UserClose();
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(backend().Messages, (std::vector<std::string>{"boom"}));
}

// Key and double-click handlers follow the same rules as clicks: the same
// input again while the handler runs is ignored, and the close box waits.
struct SlowInput {
  const char* name;
  // Sets the long handler on the control the case is about.
  std::function<void(forms::ListBox&, forms::Edit&, std::function<void()>)> wire;
  // The user's input on that control.
  std::function<void(forms::ListBox&, forms::Edit&)> act;
};

void PrintTo(const SlowInput& input, std::ostream* os) { *os << input.name; }

class SlowInputHandlers : public HandlerReentrancy,
                      public testing::WithParamInterface<SlowInput> {
 protected:
  forms::ListBox list{window, "ListBox1"};
  forms::Edit edit{window, "Edit1"};
};

TEST_P(SlowInputHandlers, RepeatIsIgnoredAndCloseWaitsForTheHandler) {
  list.Items.Assign({"English", "Slovensky"});
  GetParam().wire(list, edit, [this] {
    log.push_back("run begins");
    for (int i = 0; i < 1000 && !stop_requested; ++i) app.ProcessMessages();
    log.push_back("run ends");
  });
  window.OnClose = [this](forms::CloseAction&) { log.push_back("closing"); };
  window.OnCloseDeferred = [this] {
    log.push_back("close deferred");
    stop_requested = true;
  };
  window.Show();
  backend().Post([this] { GetParam().act(list, edit); }, 1);
  backend().Post([this] {
    window.UserClose();
    log.push_back(window.Visible() ? "still shown" : "closed");
  }, 3);
  GetParam().act(list, edit);
  EXPECT_EQ(log, (std::vector<std::string>{"run begins", "close deferred", "still shown",
                                           "run ends", "closing"}));
  EXPECT_FALSE(window.Visible());
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndDoubleClicks, SlowInputHandlers,
    testing::Values(
        SlowInput{"ListKeyDown",
                  [](forms::ListBox& l, forms::Edit&, std::function<void()> run) {
                    l.OnKeyDown = [run](uint16_t&) { run(); };
                  },
                  [](forms::ListBox& l, forms::Edit&) { l.UserKeyDown(forms::kVkReturn); }},
        SlowInput{"ListKeyPress",
                  [](forms::ListBox& l, forms::Edit&, std::function<void()> run) {
                    l.OnKeyPress = [run](char&) { run(); };
                  },
                  [](forms::ListBox& l, forms::Edit&) { l.UserKeyPress('\r'); }},
        SlowInput{"ListDoubleClick",
                  [](forms::ListBox& l, forms::Edit&, std::function<void()> run) {
                    l.OnDblClick = run;
                  },
                  [](forms::ListBox& l, forms::Edit&) { l.UserDblClick(1); }},
        SlowInput{"EditKeyPress",
                  [](forms::ListBox&, forms::Edit& e, std::function<void()> run) {
                    e.OnKeyPress = [run](char&) { run(); };
                  },
                  [](forms::ListBox&, forms::Edit& e) { e.UserKeyPress('7'); }}),
    [](const testing::TestParamInfo<SlowInput>& info) { return std::string(info.param.name); });

// A click on a check box whose handler runs neither toggles it nor runs
// the handler again; so for a drop-down box's pick.
TEST_F(HandlerReentrancy, InputDuringTheControlsOwnHandlerChangesNothing) {
  forms::CheckBox check{window, "CheckBox1"};
  forms::ComboBox combo{window, "ComboBox1"};
  combo.Items.Assign({"Keno 10", "Loto 6-49"});
  std::vector<std::string> seen;
  const auto pump = [this] {
    for (int i = 0; i < 4; ++i) app.ProcessMessages();
  };
  check.OnClick = [&] {
    seen.push_back(check.Checked ? "checked" : "unchecked");
    pump();
  };
  combo.OnChange = [&] {
    seen.push_back(combo.Text());
    pump();
  };
  window.Show();
  backend().Post([&] { check.Click(); }, 1);
  check.Click();
  backend().Post([&] { combo.UserSelect(1); }, 1);
  combo.UserSelect(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"checked", "Keno 10"}));
  EXPECT_TRUE(check.Checked);
  EXPECT_EQ(combo.ItemIndex, 0);
}

// A control can outlive its form (made outside it); once the form is gone,
// no user input reaches the control or its handlers.
TEST_F(HandlerReentrancy, InputOnAControlWhoseFormIsGoneDoesNothing) {
  auto gone = std::make_unique<forms::Form>(app, "TForm9");
  forms::Button button{*gone, "Button1"};
  forms::CheckBox check{*gone, "CheckBox1"};
  forms::RadioButton radio{*gone, "RadioButton1"};
  forms::ListBox list{*gone, "ListBox1"};
  forms::Edit field{*gone, "Edit1"};
  list.Items.Assign({"a"});
  int fired = 0;
  button.OnClick = check.OnClick = radio.OnClick = list.OnDblClick = [&] { ++fired; };
  list.OnKeyPress = field.OnKeyPress = [&](char&) { ++fired; };
  gone->Show();
  gone.reset();

  EXPECT_FALSE(button.Reachable());
  button.Click();
  check.Click();
  radio.Click();
  list.UserKeyPress('\r');
  list.UserDblClick(0);
  field.UserKeyPress('1');
  field.UserSetText("12");
  radio.SetChecked(true);  // code may still set it; there is no group left
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(check.Checked);
  EXPECT_EQ(field.Text, "");
  EXPECT_TRUE(radio.Checked());
}

TEST_F(HandlerReentrancy, ClockSeamIsFixedByTestsAndRealOtherwise) {
  app.SetUtcClock([] { return platform::UtcTimeOfDay{23, 59, 59, 999}; });
  const platform::UtcTimeOfDay fixed = app.UtcNow();
  EXPECT_EQ(fixed.hour * 10000000 + fixed.minute * 100000 + fixed.second * 1000 + fixed.millisecond,
            235959999);
  app.SetUtcClock(nullptr);  // back to the system clock
  timespec before{};
  clock_gettime(CLOCK_REALTIME, &before);
  const platform::UtcTimeOfDay now = app.UtcNow();
  const int ms_now = ((now.hour * 60 + now.minute) * 60 + now.second) * 1000 + now.millisecond;
  const int ms_before = static_cast<int>((before.tv_sec % 86400) * 1000 + before.tv_nsec / 1000000);
  EXPECT_GE((ms_now - ms_before + 86400000) % 86400000, 0);
  EXPECT_LT((ms_now - ms_before + 86400000) % 86400000, 5000);
}

TEST(UtcTimeOfDay, TakesUtcFieldsAndMilliseconds) {
  // 2001-09-09 01:46:40 UTC, plus 123.9 ms.
  const platform::UtcTimeOfDay t = platform::UtcTimeOfDayOf({1000000000, 123900000});
  EXPECT_EQ(t.hour, 1);
  EXPECT_EQ(t.minute, 46);
  EXPECT_EQ(t.second, 40);
  EXPECT_EQ(t.millisecond, 123);
}

}  // namespace
