// Push buttons and picture buttons: a press is Button::Click. A focused
// button is pressed by Space and by Enter, as in Windows-style programs.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Image.H>

#include "forms/fltk/guard.h"
#include "forms/fltk/picture_book.h"
#include "forms/fltk/text.h"
#include "forms/fltk/views/views.h"
#include "forms/form.h"

namespace forms::fltk {
namespace {

// FLTK's button presses itself on Space when focused; Enter is added here.
class ButtonWidget : public Fl_Button {
 public:
  ButtonWidget() : Fl_Button(0, 0, 0, 0) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }
};

class ButtonView : public ControlView {
 public:
  ButtonView(Button& button, PictureBook& pictures)
      : ControlView(button, new ButtonWidget),
        button_(button),
        widget_(static_cast<Fl_Button*>(Widget())),
        pictures_(pictures) {
    widget_->callback(&ButtonView::Pressed, this);
  }

 protected:
  void ApplyLook(const Look& look) override {
    ApplyLabelLook(*widget_, look);
    PlaceGlyph();
  }

  bool SyncContent() override {
    if (button_.Kind != ControlKind::BitBtn) return false;
    const std::string& glyph = static_cast<BitBtn&>(button_).Glyph;
    if (glyph_known_ && glyph == glyph_) return false;
    glyph_known_ = true;
    glyph_ = glyph;
    widget_->image(pictures_.Find(glyph_));
    PlaceGlyph();
    return true;
  }

 private:
  // The glyph stands left of the caption, or alone in the middle.
  void PlaceGlyph() {
    if (widget_->image() && Current().caption.empty())
      widget_->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    else if (widget_->image())
      widget_->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_IMAGE_NEXT_TO_TEXT);
    else
      widget_->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
  }

  static void Pressed(Fl_Widget*, void* data) {
    auto* self = static_cast<ButtonView*>(data);
    Guarded(self->button_.Owner().App(), [self] { self->button_.Click(); });
  }

  Button& button_;
  Fl_Button* widget_;
  PictureBook& pictures_;
  bool glyph_known_ = false;
  std::string glyph_;
};

}  // namespace

std::unique_ptr<ControlView> MakeButtonView(Button& button, PictureBook& pictures) {
  return std::make_unique<ButtonView>(button, pictures);
}

}  // namespace forms::fltk
