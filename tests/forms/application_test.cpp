// The application object and the loops: the general error handler, closing,
// modal forms, and the headless back-end's queue.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "headless_fixture.h"

namespace {

using Log = std::vector<std::string>;

class Application : public HeadlessTest {
 protected:
  forms::Form& main = app.CreateForm<forms::Form>("TForm1");
};

// An exception in a handler shows its text once and abandons only that
// handler: the next click works as before.
TEST_F(Application, ExceptionInAHandlerIsShownOnceAndTheProgramGoesOn) {
  forms::Button button{main, "Button1"};
  int runs = 0;
  button.OnClick = [&] {
    if (++runs == 1) throw std::runtime_error("'x' is not a valid integer value");
  };
  app.Title = "Tivra 10";
  main.Show();
  button.Click();
  button.Click();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(backend().Messages, (Log{"'x' is not a valid integer value"}));
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(app.Terminated());
}

TEST_F(Application, FailingOnCloseKeepsTheFormOpen) {
  main.OnClose = [](forms::CloseAction&) { throw std::runtime_error("Unable to write"); };
  main.Show();
  main.Close();
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(app.Terminated());
  EXPECT_EQ(backend().Messages, (Log{"Unable to write"}));
}

TEST_F(Application, CloseActionNoneKeepsTheFormOpen) {
  main.OnClose = [](forms::CloseAction& action) { action = forms::CloseAction::None; };
  main.Show();
  main.Close();
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(app.Terminated());
}

TEST_F(Application, ClosingTheMainFormEndsTheProgramButClosingAnotherDoesNot) {
  forms::Form& other = app.CreateForm<forms::Form>("TForm2");
  main.Show();
  other.Show();
  other.Close();
  EXPECT_FALSE(other.Visible());
  EXPECT_FALSE(app.Terminated());
  main.Close();
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(Application, CloseBoxIsIgnoredWithoutASystemMenu) {
  forms::Form& language = app.CreateForm<forms::Form>("TForm3");
  language.Icons.SystemMenu = false;
  int asked = 0;
  language.OnClose = [&](forms::CloseAction&) { ++asked; };
  language.Show();
  language.UserClose();
  EXPECT_TRUE(language.Visible());
  EXPECT_EQ(asked, 0);
  language.Close();  // closing from code still works
  EXPECT_FALSE(language.Visible());
}

TEST_F(Application, RunShowsTheMainFormAndOnShowRunsOnEveryShow) {
  int shows = 0;
  main.OnShow = [&] { ++shows; };
  backend().Post([&] {
    main.Hide();
    main.Show();
  });
  app.Run();
  EXPECT_EQ(shows, 2);
  EXPECT_TRUE(main.Visible());
}

// A modal form shown from a modal form: each ShowModal returns only when its
// own form closes, innermost first, and the queued actions run in order.
TEST_F(Application, NestedModalLoopsReturnInnermostFirst) {
  forms::Form& generator = app.CreateForm<forms::Form>("TForm2");
  forms::Form& language = app.CreateForm<forms::Form>("TForm3");
  Log log;
  forms::Button open{main, "Button1"}, nested{generator, "Button2"};
  open.OnClick = [&] {
    generator.ShowModal();
    log.push_back("generator returned");
  };
  nested.OnClick = [&] {
    language.ShowModal();
    log.push_back("language returned");
  };
  backend().Post([&] { open.Click(); });
  backend().Post([&] {
    EXPECT_TRUE(generator.Modal());
    nested.Click();
  });
  backend().Post([&] {
    log.push_back("closing language");
    language.Close();
  });
  backend().Post([&] {
    log.push_back("closing generator");
    generator.Close();
  });
  app.Run();
  EXPECT_EQ(log, (Log{"closing language", "language returned", "closing generator",
                      "generator returned"}));
  EXPECT_FALSE(generator.Modal());
  EXPECT_TRUE(main.Visible()) << "the main loop ends when the queue does";
}

// A modal form that nothing closes fails the test instead of hanging, and the
// general error handler does not swallow that.
TEST_F(Application, ModalLoopWithNothingQueuedStalls) {
  forms::Form& dialog = app.CreateForm<forms::Form>("TForm3");
  forms::Button open{main, "Button3"};
  open.OnClick = [&] { dialog.ShowModal(); };
  main.Show();
  try {
    open.Click();
    FAIL() << "no stall";
  } catch (const forms::HeadlessStall& stall) {
    EXPECT_EQ(stall.form, "TForm3");
  }
  EXPECT_TRUE(backend().Messages.empty());
  EXPECT_FALSE(dialog.Modal()) << "the modal count unwinds with the loop";
}

// ProcessMessages runs what is due at that pump: an action posted with skip n
// runs at the (n+1)-th pump, one posted during a pump waits for a later one.
TEST_F(Application, ProcessMessagesRunsTheActionsDueAtThatPump) {
  Log log;
  backend().Post([&] { log.push_back("skip 2"); }, 2);
  backend().Post([&] {
    log.push_back("skip 0");
    backend().Post([&] { log.push_back("posted during pump 1"); });
  });
  app.ProcessMessages();
  EXPECT_EQ(log, (Log{"skip 0"}));
  app.ProcessMessages();
  EXPECT_EQ(log, (Log{"skip 0", "posted during pump 1"}));
  app.ProcessMessages();
  EXPECT_EQ(log, (Log{"skip 0", "posted during pump 1", "skip 2"}));
  EXPECT_EQ(backend().Pumps, 3);
  EXPECT_FALSE(backend().HasPending());
}

// A pump tells whether it ran anything: a long loop reads its inputs again
// only after one that did.
TEST_F(Application, ProcessMessagesTellsWhetherAnythingRan) {
  EXPECT_FALSE(app.ProcessMessages());
  backend().Post([] {}, 1);
  EXPECT_FALSE(app.ProcessMessages());  // posted, not yet due
  EXPECT_TRUE(app.ProcessMessages());
  EXPECT_FALSE(app.ProcessMessages());
  EXPECT_EQ(backend().Pumps, 4);
}

// The stop button of a long run: a click that arrives during the run's pumps
// is seen by the run.
TEST_F(Application, ClickDuringALongRunIsSeenByTheRun) {
  forms::Button start{main, "Button4"}, stop{main, "BitBtn3"};
  bool stop_requested = false;
  int made = 0;
  stop.OnClick = [&] { stop_requested = true; };
  start.OnClick = [&] {
    for (made = 0; made < 30000 && !stop_requested; ++made) app.ProcessMessages();
  };
  main.Show();
  backend().Post([&] { stop.Click(); }, 99);
  start.Click();
  EXPECT_EQ(made, 100);
}

// A back-end that records when it hears of shows.
class RecordingBackend : public forms::HeadlessBackend {
 public:
  explicit RecordingBackend(Log& log) : log_(log) {}
  void FormShown(forms::Form& form) override { log_.push_back("shown " + form.Name); }
  void FormShowFinished(forms::Form& form) override { log_.push_back("finished " + form.Name); }

 private:
  Log& log_;
};

// A window back-end maps a window only once its OnShow has run, so a modal
// form opened from the main form's OnShow comes up before the main form.
TEST(FormShow, BackEndHearsWhenOnShowHasRunAndTheFormStayedVisible) {
  Log log;
  forms::Application app(std::make_unique<RecordingBackend>(log), "/opt/tivra/tivra");
  forms::Form& main = app.CreateForm<forms::Form>("Form1");
  forms::Form& language = app.CreateForm<forms::Form>("Form3");
  auto& backend = static_cast<RecordingBackend&>(app.GetBackend());
  main.OnShow = [&] {
    log.push_back("OnShow Form1");
    backend.Post([&] { language.Close(); });
    language.ShowModal();
    log.push_back("modal returned");
  };
  language.OnShow = [&] { log.push_back("OnShow Form3"); };
  main.Show();
  EXPECT_EQ(log, (Log{"shown Form1", "OnShow Form1", "shown Form3", "OnShow Form3",
                      "finished Form3", "modal returned", "finished Form1"}));

  log.clear();
  language.OnShow = [&] { language.Hide(); };
  language.Show();
  EXPECT_EQ(log, (Log{"shown Form3"})) << "a form its OnShow hid is not finished showing";
}

// A back-end that records what it is told to let go of.
class LifetimeBackend : public forms::HeadlessBackend {
 public:
  explicit LifetimeBackend(Log& log) : log_(log) {}
  ~LifetimeBackend() override { log_.push_back("back-end gone"); }
  void ControlDestroyed(forms::Form& form, forms::Control& control) override {
    log_.push_back("control " + form.Name + "." + control.Name);
  }
  void FormDestroyed(forms::Form& form) override { log_.push_back("form " + form.Name); }

 private:
  Log& log_;
};

class TwoButtonForm : public forms::Form {
 public:
  TwoButtonForm(forms::Application& app, std::string name) : Form(app, std::move(name)) {}
  forms::Button Button1{*this, "Button1"};
  forms::Button Button2{*this, "Button2"};
};

// The application destroys its forms newest first while the back-end is
// still there, and each form's controls before the form: a window back-end
// never holds a window or a view of something that is gone.
TEST(Lifetime, BackEndLetsGoOfEverythingBeforeItGoesItself) {
  Log log;
  {
    forms::Application app(std::make_unique<LifetimeBackend>(log), "/opt/tivra/tivra");
    app.CreateForm<TwoButtonForm>("TForm1").Show();
    app.CreateForm<TwoButtonForm>("TForm2");
  }
  EXPECT_EQ(log, (Log{"control TForm2.Button2", "control TForm2.Button1", "form TForm2",
                      "control TForm1.Button2", "control TForm1.Button1", "form TForm1",
                      "back-end gone"}));
}

// A control that goes away leaves its form: the form no longer lists it,
// its radio group no longer reaches it, and controls inside it sit on the form.
TEST_F(Application, DestroyedControlLeavesItsForm) {
  forms::RadioButton kept{main, "RadioButton1"};
  const size_t before = main.Controls().size();
  forms::Button inner{main, "Button1"};
  {
    forms::Panel panel{main, "Panel1"};
    forms::RadioButton gone{main, "RadioButton2"};
    gone.SetChecked(true);
    inner.Parent = &panel;
  }
  EXPECT_EQ(main.Controls().size(), before + 1);
  EXPECT_EQ(main.FindControl("RadioButton2"), nullptr);
  EXPECT_EQ(main.FindControl("Panel1"), nullptr);
  EXPECT_EQ(inner.Parent, nullptr);
  kept.SetChecked(true);  // clears the rest of its group: none of it is gone
  EXPECT_TRUE(kept.Checked());
}

// A control made outside its form and living longer than it is let go of by
// the form: destroying it later touches nothing that is gone.
TEST_F(Application, ControlOutlivingItsFormIsLeftAlone) {
  std::unique_ptr<forms::Button> orphan;
  {
    forms::Form form{app, "TForm9"};
    orphan = std::make_unique<forms::Button>(form, "Button1");
  }
  orphan.reset();
  EXPECT_EQ(main.Controls().size(), 0u);
}

struct PlaceCase {
  const char* name;
  forms::FormPosition position;
  int left, top;
};

class FormPlacement : public HeadlessTest, public testing::WithParamInterface<PlaceCase> {};

// On the nominal 1024x768 desktop, a 130x183 main form centred on it, and
// a 341x444 form placed as asked.
TEST_P(FormPlacement, PlacesTheFormWhenShown) {
  forms::Form& main = app.CreateForm<forms::Form>("TForm1");
  main.ClientWidth = 130;
  main.ClientHeight = 183;
  main.Position = forms::FormPosition::DesktopCenter;
  forms::Form& form = app.CreateForm<forms::Form>("TForm2");
  form.ClientWidth = 341;
  form.ClientHeight = 444;
  form.Left = 5;
  form.Top = 6;
  form.Position = GetParam().position;
  main.Show();
  EXPECT_EQ(main.Left, 447);
  EXPECT_EQ(main.Top, 292);
  form.Show();
  EXPECT_EQ(form.Left, GetParam().left);
  EXPECT_EQ(form.Top, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FormPlacement,
    testing::Values(PlaceCase{"Designed", forms::FormPosition::Designed, 5, 6},
                    PlaceCase{"DesktopCenter", forms::FormPosition::DesktopCenter, 341, 162},
                    PlaceCase{"MainFormCenter", forms::FormPosition::MainFormCenter, 342, 162}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
