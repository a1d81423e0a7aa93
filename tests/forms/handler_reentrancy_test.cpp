// Long handlers: a close asked for while a handler of the form runs waits for
// the handler to return, and a control's handler never runs inside itself.
// Also the clock seam of the application object.
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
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

TEST_F(HandlerReentrancy, ClockSeamIsFixedByTestsAndRealOtherwise) {
  app.SetUtcClock([] { return platform::UtcTimeOfDay{23, 59, 59, 999}; });
  const platform::UtcTimeOfDay fixed = app.UtcNow();
  EXPECT_EQ(fixed.hour * 10000000 + fixed.minute * 100000 + fixed.second * 1000 + fixed.millisecond,
            235959999);
  app.SetUtcClock(nullptr);  // back to the system clock
  std::timespec before{};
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
