#include "forms/fltk/stacking.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "forms/headless.h"

namespace {

std::vector<std::string> Names(const std::vector<forms::Control*>& controls) {
  std::vector<std::string> names;
  for (const forms::Control* c : controls) names.push_back(c->Name);
  return names;
}

class Stacking : public testing::Test {
 protected:
  forms::Application app{std::make_unique<forms::HeadlessBackend>(), "/tmp/x"};
  forms::Form form{app, "TForm1"};
};

// A panel made before the labels of its form still lies above them, a label
// inside the panel below the panel's buttons, and each parent comes before
// its children.
TEST_F(Stacking, WindowedControlsLieAboveGraphicOnesOfTheSameParent) {
  forms::Panel panel{form, "Panel1"};
  forms::Button inner_button{form, "Button2", &panel};
  forms::Label inner_label{form, "Label2", &panel};
  forms::Button button{form, "Button1"};
  forms::Label label{form, "Label1"};
  forms::Image image{form, "Image1"};
  forms::Gauge gauge{form, "Gauge1"};

  EXPECT_EQ(Names(forms::fltk::BuildOrder(form.Controls())),
            (std::vector<std::string>{"Label1", "Image1", "Gauge1", "Panel1", "Label2",
                                      "Button2", "Button1"}));
}

TEST_F(Stacking, ControlWhoseParentIsNotListedIsATopControl) {
  forms::Panel panel{form, "Panel1"};
  forms::Label inner{form, "Label1", &panel};
  forms::Button top{form, "Button1"};
  EXPECT_EQ(Names(forms::fltk::BuildOrder({&inner, &top})),
            (std::vector<std::string>{"Label1", "Button1"}));
}

// Repainting a child alone must not put it above what lies over it.
using forms::fltk::ChildRepaint;
using forms::fltk::StackedChild;
using forms::fltk::StackRect;

std::string Paints(const std::vector<StackedChild>& children) {
  std::string text;
  for (const ChildRepaint& p : forms::fltk::ChildRepaints(children)) {
    if (!text.empty()) text += " ";
    text += std::to_string(p.index);
    if (!p.own)
      text += "@" + std::to_string(p.clip.x) + "," + std::to_string(p.clip.y) + "," +
              std::to_string(p.clip.w) + "x" + std::to_string(p.clip.h);
  }
  return text;
}

// The draw-check panel over the game's drop-down box: the box repaints
// itself, then the panel within the part of the box it covers.
TEST(ChildRepaints, AChildAboveARepaintedOneIsPaintedAgainWhereItCoversIt) {
  const StackedChild combo{{40, 10, 100, 20}, true, true};
  const StackedChild panel{{32, 0, 300, 400}, true, false};
  const StackedChild beside{{400, 0, 50, 20}, true, false};
  EXPECT_EQ(Paints({combo, panel, beside}), "0 1@40,10,100x20");
  // The panel asked for a repaint of one of its own edits at the same time:
  // its face must still cover the box, so it is painted entirely.
  EXPECT_EQ(Paints({combo, {{32, 0, 300, 400}, true, true}, beside}), "0 1@32,0,300x400");
  // Nothing lies over the box: only the box.
  EXPECT_EQ(Paints({panel, combo, beside}), "1");
  // A hidden panel is not painted.
  EXPECT_EQ(Paints({combo, {{32, 0, 300, 400}, false, false}}), "0");
}

// A child over the repainted part of another one is painted again in turn;
// one beside that part is left alone.
TEST(ChildRepaints, RepaintsReachUpThroughOverlappingChildren) {
  const StackedChild edit{{0, 0, 50, 20}, true, true};
  const StackedChild panel{{30, 0, 100, 100}, true, false};     // covers 30..50 of the edit
  const StackedChild on_top{{40, 10, 10, 10}, true, false};     // over that covered part
  const StackedChild elsewhere{{100, 50, 10, 10}, true, false};  // on the panel, not over it
  EXPECT_EQ(Paints({edit, panel, on_top, elsewhere}), "0 1@30,0,20x20 2@40,10,10x10");
  // Two repainted children below: the panel is painted over the hull of both.
  const StackedChild other{{0, 80, 40, 10}, true, true};
  EXPECT_EQ(Paints({edit, other, panel}), "0 1 2@30,0,20x90");
}

}  // namespace
