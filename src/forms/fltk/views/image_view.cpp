// Pictures: drawn from the control's top-left corner, or stretched over the
// control (the stretched copy is made once per size).
#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Widget.H>
#include "forms/fltk/fl_draw.h"

#include <memory>

#include "forms/fltk/guard.h"
#include "forms/fltk/picture_book.h"
#include "forms/form.h"
#include "forms/fltk/views/views.h"

namespace forms::fltk {
namespace {

// The picture is drawn unscaled from the top left and clipped, or scaled to the widget's size.
class ImageWidget : public Fl_Widget {
 public:
  ImageWidget() : Fl_Widget(0, 0, 0, 0) {}
  Fl_Image* picture = nullptr;
  bool stretch = false;
  Image* model = nullptr;

  // A picture with a click handler takes the click; any other lets it
  // through to what lies below.
  int handle(int event) override {
    // With no model or no OnClick, the default handler is used, which ignores clicks, so they fall
    // through.
    if (!model || !model->OnClick) return Fl_Widget::handle(event);
    // Taking the push makes the release come to this widget.
    if (event == FL_PUSH) return 1;
    if (event == FL_RELEASE) {
      // Fires only when released over the picture.
      if (Fl::event_inside(this)) Guarded(model->Owner().App(), [this] { model->Click(); });
      return 1;
    }
    return Fl_Widget::handle(event);
  }

  void draw() override {
    if (!picture) return;
    Fl_Image* shown = picture;
    if (stretch && (picture->w() != w() || picture->h() != h())) {
      // A new scaled copy is made when the widget size or the source picture changed.
      if (!scaled_ || scaled_->w() != w() || scaled_->h() != h() || scaled_from_ != picture) {
        scaled_.reset(picture->copy(w(), h()));
        scaled_from_ = picture;
      }
      shown = scaled_.get();
    }
    fl_push_clip(x(), y(), w(), h());
    shown->draw(x(), y());
    fl_pop_clip();
  }

 private:
  // Owned here; kept until the size or the picture changes.
  std::unique_ptr<Fl_Image> scaled_;
  // Compared only by address, to tell when the picture was swapped.
  const Fl_Image* scaled_from_ = nullptr;
};

class ImageView : public ControlView {
 public:
  ImageView(Image& image, PictureBook& pictures)
      : ControlView(image, new ImageWidget),
        image_(image),
        pictures_(pictures),
        widget_(static_cast<ImageWidget*>(Widget())) {
    widget_->model = &image;
  }

 protected:
  bool SyncContent() override {
    // The first call always applies; later ones only when the picture name or Stretch changed.
    if (known_ && image_.Picture == picture_ && image_.Stretch == widget_->stretch) return false;
    known_ = true;
    picture_ = image_.Picture;
    widget_->picture = pictures_.Find(picture_);
    widget_->stretch = image_.Stretch;
    return true;
  }

 private:
  Image& image_;
  PictureBook& pictures_;
  ImageWidget* widget_;
  bool known_ = false;
  std::string picture_;
};

}  // namespace

std::unique_ptr<ControlView> MakeImageView(Image& image, PictureBook& pictures) {
  return std::make_unique<ImageView>(image, pictures);
}

}  // namespace forms::fltk
