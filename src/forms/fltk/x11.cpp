/*
 * Talks to Xlib directly for what the FLTK calls here do not cover. It opens a display connection
 * that reports a failure as text instead of exiting, and sends a lost connection to a caller's
 * handler. It also writes Motif window-manager hints that choose a shown window's title-bar
 * buttons.
 */
#include "forms/fltk/x11.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdlib>

namespace forms::fltk {

void OpenDisplay() { fl_open_display(); }

std::optional<std::string> ConnectDisplay() {
  if (fl_display != nullptr) return std::nullopt;
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return std::string("DISPLAY is not set");
  // Passing nullptr opens the display that DISPLAY names, which was just checked to be set.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return "the display " + std::string(name) + " cannot be opened";
  fl_open_display(display);
  return std::nullopt;
}

namespace {

// Xlib calls the error handler first and, when it returns, the exit handler
// of the display, which alone carries data of the program's.
int QuietIoError(Display*) { return 0; }

void DisplayLost(Display*, void* on_lost) {
  (*static_cast<std::function<void()>*>(on_lost))();
}

}  // namespace

void OnDisplayLost(std::function<void()>* on_lost) {
  // The display has to be open before handlers can be tied to fl_display.
  fl_open_display();
  XSetIOErrorHandler(QuietIoError);
  XSetIOErrorExitHandler(fl_display, DisplayLost, on_lost);
}

void SetTitleBarButtons(Fl_Window& window, bool close_box, bool minimize_box) {
  // A window that is not shown has no X window id to carry the property.
  if (!window.shown()) return;
  // The window manager hints that Motif introduced and most managers read.
  struct MotifHints {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
  };
  constexpr unsigned long kFunctions = 1, kDecorations = 2;
  constexpr unsigned long kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32;
  constexpr unsigned long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16,
                          kDecorMinimize = 32;
  // Starts from a movable window with a border and title. Close is added on request, and minimise
  // only together with close.
  MotifHints hints{kFunctions | kDecorations, kFuncMove, kDecorBorder | kDecorTitle, 0, 0};
  if (close_box) {
    hints.functions |= kFuncClose;
    hints.decorations |= kDecorMenu;
    if (minimize_box) {
      hints.functions |= kFuncMinimize;
      hints.decorations |= kDecorMinimize;
    }
  }
  const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  // Five 32-bit items, one per field of MotifHints, replace the property.
  XChangeProperty(fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&hints), 5);
}

}  // namespace forms::fltk
