#include "forms/fltk/form_window.h"

#include <FL/Fl.H>
#include "forms/fltk/fl_draw.h"

#include <set>

#include "forms/fltk/guard.h"
#include "forms/fltk/painting.h"
#include "forms/fltk/picture_book.h"
#include "forms/fltk/stacking.h"
#include "forms/fltk/text.h"
#include "forms/fltk/x11.h"

namespace forms::fltk {

FormWindow::FormWindow(Form& form, PictureBook& pictures)
    : Fl_Double_Window(form.ClientWidth, form.ClientHeight), form_(form), pictures_(pictures) {
  end();
  xclass(form.Name.c_str());
  callback(&FormWindow::CloseBox, this);
  BuildNewControls();
}

FormWindow::~FormWindow() {
  // Widgets go first: some views own data their widgets point to.
  clear();
}

void FormWindow::BuildNewControls() {
  std::vector<Control*> fresh;
  for (Control* c : form_.Controls())
    if (!by_control_.count(c)) fresh.push_back(c);
  if (fresh.empty()) return;
  for (Control* c : BuildOrder(fresh)) {
    std::unique_ptr<ControlView> view = MakeView(*c, pictures_);
    if (!view) continue;
    Fl_Group* group = this;
    if (c->Parent) {
      auto parent = by_control_.find(c->Parent);
      if (parent != by_control_.end() && parent->second->ChildGroup())
        group = parent->second->ChildGroup();
    }
    group->add(view->Widget());
    by_control_[c] = view.get();
    views_.push_back(std::move(view));
  }
}

void FormWindow::DropControl(const Control& control) {
  auto found = by_control_.find(&control);
  if (found == by_control_.end()) return;
  Fl_Widget* widget = found->second->Widget();
  std::set<const ControlView*> gone;
  for (auto it = by_control_.begin(); it != by_control_.end();) {
    if (widget->contains(it->second->Widget())) {
      gone.insert(it->second);
      it = by_control_.erase(it);
    } else {
      ++it;
    }
  }
  // The widgets first: some views own data their widgets point to.
  if (Fl_Group* parent = widget->parent()) parent->remove(widget);
  delete widget;
  std::erase_if(views_, [&](const auto& view) { return gone.count(view.get()) > 0; });
  damage(FL_DAMAGE_ALL);
}

void FormWindow::Sync() {
  BuildNewControls();
  const Look now{form_.Caption, form_.ClientWidth, form_.ClientHeight, form_.Color,
                 form_.Picture};
  if (!look_ || !(now == *look_)) {
    if (!look_ || now.caption != look_->caption) {
      copy_label(DisplayText(now.caption).c_str());
    }
    if (!look_ || now.w != look_->w || now.h != look_->h) {
      size(now.w, now.h);
      size_range(now.w, now.h, now.w, now.h);  // a fixed border: not resizable
    }
    color(ColorOf(now.color));
    picture_ = pictures_.Find(now.picture);
    look_ = now;
    redraw();
  }
  for (auto& view : views_) view->Sync();
  if (shown()) ApplyModelFocus();
}

bool FormWindow::ApplyModelFocus() {
  if (form_.FocusRequests() == focus_requests_applied_) return false;
  Control* active = form_.ActiveControl();
  if (!active) return false;  // asked before it can be reached: later
  auto found = by_control_.find(active);
  if (found == by_control_.end()) return false;
  Fl_Widget* widget = found->second->Widget();
  if (!widget->visible_r() || !widget->active_r()) return false;
  focus_requests_applied_ = form_.FocusRequests();
  if (Fl::focus() != widget && !widget->take_focus()) Fl::focus(widget);
  widget->redraw();
  focus_reported_ = widget;
  return true;
}

void FormWindow::ReportFocus() {
  Fl_Widget* focus = Fl::focus();
  if (focus == focus_reported_ || !focus || !contains(focus)) return;
  focus_reported_ = focus;
  for (const auto& [control, view] : by_control_)
    if (view->Widget() == focus) {
      form_.UserFocus(*const_cast<Control*>(control));
      return;
    }
}

void FormWindow::Reveal(int x, int y) {
  if (form_.Modal())
    set_modal();
  else
    clear_flag(MODAL);
  position(x, y);
  force_position(1);
  show();
  // A window that comes up takes the keyboard, the control the model asked
  // for or else its first control that can have the focus getting it, as
  // under a window manager; without one the focus would stay behind (or on
  // the bare window of a modal form), and the form's buttons would not hear
  // Enter or Space.
  if (!ApplyModelFocus() && (Fl::focus() == this || !contains(Fl::focus()))) take_focus();
  ApplyBorderHints();
}

// Keys that reach the window itself (the focus fell on the window, not on
// a control, as FLTK does when a modal window comes up before its controls
// can take the focus) go to its first control that takes the focus.
int FormWindow::handle(int event) {
  int used = 0;
  if (event == FL_KEYBOARD && Fl::focus() == this && take_focus() && Fl::focus() != this) {
    for (Fl_Widget* w = Fl::focus(); w && w != this && !used; w = w->parent())
      used = w->handle(FL_KEYBOARD);
  }
  if (!used) used = Fl_Double_Window::handle(event);
  if (event == FL_KEYBOARD || event == FL_PUSH || event == FL_RELEASE) ReportFocus();
  return used;
}

void FormWindow::draw() {
  if (damage() & ~FL_DAMAGE_CHILD) {
    fl_rectf(0, 0, w(), h(), color());
    TilePicture(picture_, 0, 0, w(), h());
    draw_children();
  } else {
    UpdateChildrenInStack(*this);
  }
}

// A form without a system menu gets no close button (and closing it does
// nothing anyway, see CloseBox).
void FormWindow::ApplyBorderHints() {
  SetTitleBarButtons(*this, form_.Icons.SystemMenu, form_.Icons.Minimize);
}

// FLTK calls this for the close button and for the Escape key; forms do not
// close on Escape, and a form without a system menu has no close box.
void FormWindow::CloseBox(Fl_Widget*, void* data) {
  auto* self = static_cast<FormWindow*>(data);
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  Guarded(self->form_.App(), [self] { self->form_.UserClose(); });
}

}  // namespace forms::fltk
