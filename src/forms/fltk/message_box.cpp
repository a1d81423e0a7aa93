/*
 * Measures the message in the dialog font and sizes a fixed window around it, with a centred OK
 * button below, then centres the window on the screen's work area and shows it modally. It then
 * pumps the desktop's events until the window is hidden or `stop` answers true. The button and the
 * window share one callback that hides the window, so every way of dismissing it ends the loop the
 * same way.
 */
#include "forms/fltk/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Button.H>
#include "forms/fltk/fl_draw.h"

#include <algorithm>

#include "forms/fltk/desktop.h"
#include "forms/fltk/text.h"
#include "forms/fltk/x11.h"

namespace forms::fltk {
namespace {

constexpr int kMargin = 16, kButtonW = 75, kButtonH = 25, kMinTextW = 120;
constexpr Fl_Fontsize kFontSize = 11;

void Dismiss(Fl_Widget* widget, void*) {
  // The button's callback gets the button, whose window() is the box; the window's own callback
  // gets the window, which has no parent window, so as_window() finds it.
  Fl_Window* box = widget->window() ? widget->window() : widget->as_window();
  if (box) box->hide();
}

}  // namespace

void RunMessageBox(Desktop& desktop, const std::string& text, const std::string& title,
                   const std::function<bool()>& stop) {
  OpenDisplay();
  const std::string message = WidgetLabel(text);
  fl_font(FL_HELVETICA, kFontSize);
  int tw = 0, th = 0;
  // With tw starting at 0 no wrapping width applies, so each line is measured at its full length.
  fl_measure(message.c_str(), tw, th, 1);
  tw = std::max(tw, kMinTextW);
  // An empty message still gets one line's height.
  th = std::max(th, fl_height());
  const int w = tw + 2 * kMargin;
  // For text measuring 200x28: w = 200 + 32 = 232, h = 16 + 28 + 16 + 25 + 12 = 97, and the
  // button's top is at 97 - 25 - 12 = 60.
  const int h = kMargin + th + kMargin + kButtonH + 12;

  Fl_Double_Window box(w, h);
  box.xclass("TMessageForm");
  box.copy_label(DisplayText(title).c_str());
  Fl_Box label(kMargin, kMargin, tw, th);
  label.copy_label(message.c_str());
  label.labelfont(FL_HELVETICA);
  label.labelsize(kFontSize);
  label.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_NOWRAP);
  Fl_Button ok((w - kButtonW) / 2, h - kButtonH - 12, kButtonW, kButtonH, "OK");
  ok.shortcut(FL_Enter);
  ok.labelsize(kFontSize);
  ok.callback(Dismiss);
  box.end();
  box.callback(Dismiss);  // close button and Escape
  // Equal minimum and maximum sizes keep the box from being resized.
  box.size_range(w, h, w, h);
  box.set_modal();
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);
  box.position(sx + (sw - w) / 2, sy + (sh - h) / 2);
  box.show();
  ok.take_focus();  // Enter and Space press it
  while (box.shown() && !stop()) desktop.WaitOnce();
}

}  // namespace forms::fltk
