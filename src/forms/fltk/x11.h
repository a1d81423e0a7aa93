#pragma once
// The few things done with the X window system directly. Kept apart because
// Xlib's macros (None, Bool, Status ...) clash with the model's names.
#include <functional>
#include <optional>
#include <string>

class Fl_Window;

namespace forms::fltk {

// Opens the display connection if it is not open yet (text can only be
// measured with it).
void OpenDisplay();
// Connects to the X display named by DISPLAY and hands the connection to
// FLTK. Without one, says why in a few words ("DISPLAY is not set", "the
// display :5 cannot be opened") instead of FLTK's fatal error and exit.
std::optional<std::string> ConnectDisplay();
// Opens the display and makes a lost connection to it (the X server gone)
// call *on_lost instead of FLTK's fatal error. on_lost runs on the thread that
// found the loss, must not return, and must outlive the connection.
void OnDisplayLost(std::function<void()>* on_lost);
// Tells the window manager which title-bar buttons a mapped window has: a
// move-only window with a title, plus a close button (and a minimise button)
// when asked. No window can be resized or maximised.
void SetTitleBarButtons(Fl_Window& window, bool close_box, bool minimize_box);

}  // namespace forms::fltk
