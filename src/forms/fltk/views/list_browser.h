#pragma once
// The list widget of list boxes: a hold browser that also hands Enter and
// double clicks to its list box model (UserKeyDown, UserKeyPress,
// UserDblClick). After the model has run, the view brings the widget up to
// date through `after`.
#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>

#include <functional>

#include "forms/controls.h"
#include "forms/fltk/guard.h"
#include "forms/form.h"
#include "forms/keys.h"

namespace forms::fltk {

class ListBrowser : public Fl_Hold_Browser {
 public:
  explicit ListBrowser(ListBox& list) : Fl_Hold_Browser(0, 0, 0, 0), list_(list) {}
  std::function<void()> after;

  int handle(int event) override {
    if (event == FL_KEYBOARD &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
      Guarded(list_.Owner().App(), [this] {
        list_.UserKeyDown(kVkReturn);
        list_.UserKeyPress('\r');
      });
      if (after) after();
      return 1;
    }
    const int used = Fl_Hold_Browser::handle(event);
    if (event == FL_PUSH && Fl::event_clicks() > 0 && Fl::event_button() == FL_LEFT_MOUSE) {
      const int index = value() - 1;
      if (index >= 0) {
        Guarded(list_.Owner().App(), [this, index] { list_.UserDblClick(index); });
        if (after) after();
      }
    }
    return used;
  }

 protected:
  ListBox& list_;
};

}  // namespace forms::fltk
