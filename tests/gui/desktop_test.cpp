// The FLTK back-end's windows follow the lifetimes of the model: a control
// that goes takes its widget along, a form that goes takes its window.
#include "forms/fltk/desktop.h"

#include <FL/Fl_Group.H>
#include <gtest/gtest.h>

#include <memory>

#include "forms/application.h"
#include "forms/fltk/form_window.h"
#include "forms/form.h"
#include "forms/headless.h"

namespace {

class Desktop : public testing::Test {
 protected:
  forms::Application app{std::make_unique<forms::HeadlessBackend>(), "/tmp/x"};
  forms::Form& form = app.CreateForm<forms::Form>("TForm1");
  forms::fltk::Desktop desktop;
};

TEST_F(Desktop, DroppingAControlRemovesItsWidgetAndThoseInsideIt) {
  forms::Button kept{form, "Button1"};
  forms::Panel panel{form, "Panel1"};
  forms::Button inner{form, "Button2", &panel};
  forms::fltk::FormWindow& window = desktop.WindowOf(form);
  ASSERT_EQ(window.children(), 2);  // the button and the panel, the inner button in the panel
  desktop.DropControl(form, panel);
  EXPECT_EQ(window.children(), 1);
  EXPECT_EQ(window.child(0)->parent(), &window);
  desktop.DropControl(form, panel);  // already gone: nothing happens
  EXPECT_EQ(window.children(), 1);
}

TEST_F(Desktop, DroppingAFormsWindowForgetsIt) {
  forms::Form& other = app.CreateForm<forms::Form>("TForm2");
  desktop.WindowOf(form);
  desktop.WindowOf(other);
  desktop.DropWindow(form);
  EXPECT_EQ(desktop.Find(form), nullptr);
  EXPECT_NE(desktop.Find(other), nullptr);
}

}  // namespace
