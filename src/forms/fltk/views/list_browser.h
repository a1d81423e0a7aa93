#pragma once
// The list widget of list boxes: a hold browser that also hands Enter, the
// arrow keys Down and Up, Home, End and double clicks to its list box model
// (UserKeyDown, UserKeyPress, UserDblClick), which moves the selection as a
// Windows list does. After the model has run, the view brings the widget up
// to date through `after` and the selected line comes into view.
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
    if (event == FL_KEYBOARD && !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT)) {
      const uint16_t key = ModelKey(Fl::event_key());
      if (key != 0) {
        Guarded(list_.Owner().App(), [this, key] { list_.UserKeyDown(key); });
        if (after) after();
        if (value() > 0) display(value());
        return 1;
      }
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
  static uint16_t ModelKey(int fltk_key) {
    switch (fltk_key) {
      case FL_Down: return kVkDown;
      case FL_Up: return kVkUp;
      case FL_Home: return kVkHome;
      case FL_End: return kVkEnd;
      default: return 0;
    }
  }

  ListBox& list_;
};

}  // namespace forms::fltk
