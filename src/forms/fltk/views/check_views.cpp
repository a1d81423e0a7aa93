// Check boxes and radio buttons. FLTK flips its own mark on a click; the
// click then goes to the model (CheckBox::Click, RadioButton::Click,
// which also clears the rest of a radio group) and the marks are set back
// from the model, so a click the model refuses changes nothing. A disabled
// one keeps its face colour and greys only its mark and its text.
#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Round_Button.H>

#include "forms/fltk/fl_draw.h"

#include "forms/fltk/guard.h"
#include "forms/fltk/text.h"
#include "forms/fltk/views/views.h"
#include "forms/form.h"
#include "forms/keys.h"

#include <functional>

namespace forms::fltk {
namespace {

// FLTK draws the whole of an inactive widget greyed, its face too. Keys
// the model takes (a radio button's arrows and Enter) go to `on_key`.
template <class Base>
class MarkWidget : public Base {
 public:
  MarkWidget() : Base(0, 0, 0, 0) {}
  std::function<bool(int fltk_key)> on_key;

  int handle(int event) override {
    if (event == FL_KEYBOARD && on_key && Fl::focus() == this &&
        !Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT) && on_key(Fl::event_key()))
      return 1;
    return Base::handle(event);
  }

  void draw() override {
    const Fl_Boxtype face = this->box();
    if (this->active_r() || face == FL_NO_BOX) {
      Base::draw();
      return;
    }
    fl_rectf(this->x(), this->y(), this->w(), this->h(), this->color());
    this->box(FL_NO_BOX);
    Base::draw();
    this->box(face);
  }
};

template <class M, class W>
class MarkView : public ControlView {
 public:
  explicit MarkView(M& model)
      : ControlView(model, new MarkWidget<W>),
        model_(model),
        widget_(static_cast<W*>(Widget())) {
    widget_->callback(&MarkView::Clicked, this);
  }

 protected:
  void ApplyLook(const Look& look) override {
    ApplyLabelLook(*widget_, look);
    widget_->box(look.transparent ? FL_NO_BOX : FL_FLAT_BOX);
  }

  bool SyncContent() override {
    const int checked = IsChecked(model_) ? 1 : 0;
    if (widget_->value() == checked) return false;
    widget_->value(checked);
    return true;
  }

 private:
  static bool IsChecked(const CheckBox& c) { return c.Checked; }
  static bool IsChecked(const RadioButton& r) { return r.Checked(); }

  static void Clicked(Fl_Widget*, void* data) {
    auto* self = static_cast<MarkView*>(data);
    Guarded(self->model_.Owner().App(), [self] { self->model_.Click(); });
    self->SyncContent();
  }

  M& model_;
  W* widget_;  // a MarkWidget<W>
};

}  // namespace

std::unique_ptr<ControlView> MakeCheckBoxView(CheckBox& check) {
  return std::make_unique<MarkView<CheckBox, Fl_Check_Button>>(check);
}

std::unique_ptr<ControlView> MakeRadioButtonView(RadioButton& radio) {
  auto view = std::make_unique<MarkView<RadioButton, Fl_Round_Button>>(radio);
  auto* widget = static_cast<MarkWidget<Fl_Round_Button>*>(view->Widget());
  widget->on_key = [&radio](int fltk_key) {
    uint16_t key = 0;
    switch (fltk_key) {
      case FL_Enter: case FL_KP_Enter: key = kVkReturn; break;
      case FL_Down: key = kVkDown; break;
      case FL_Up: key = kVkUp; break;
      case FL_Left: key = kVkLeft; break;
      case FL_Right: key = kVkRight; break;
      default: return false;
    }
    bool used = false;
    Guarded(radio.Owner().App(), [&] { used = radio.UserKeyDown(key); });
    return used;
  };
  return view;
}

}  // namespace forms::fltk
