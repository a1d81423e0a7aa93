// Panels and group boxes: groups that hold the widgets of their child
// controls, clip them, and take the clicks that fall on their own face so
// that nothing covered by a shown panel can be reached through it.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include "forms/fltk/fl_draw.h"

#include "forms/fltk/guard.h"
#include "forms/fltk/painting.h"
#include "forms/form.h"
#include "forms/fltk/picture_book.h"
#include "forms/fltk/stacking.h"
#include "forms/fltk/text.h"
#include "forms/fltk/views/views.h"

namespace forms::fltk {
namespace {

// The base of panels and group boxes: the subclass paints the face, this class clips the children
// and keeps mouse events that land on its face.
class ContainerWidget : public Fl_Group {
 public:
  // Fl_Group's constructor opens the group as FLTK's current group, so end() closes it at once;
  // otherwise widgets created later would be added to it.
  explicit ContainerWidget(const ControlView& view) : Fl_Group(0, 0, 0, 0), view_(view) {
    end();
    box(FL_FLAT_BOX);  // a box, so that hiding a child repaints this group
    // With no resizable child, Fl_Group would not stretch its children anyway; the resize override
    // below skips them entirely.
    resizable(nullptr);
  }

  // Children keep their own places: each follows its control's position.
  void resize(int x, int y, int w, int h) override { Fl_Widget::resize(x, y, w, h); }

  // Children get the event first. A push that no child took and that falls inside the group arms a
  // face click. The matching release fires FaceClicked only if the pointer is still inside, so
  // dragging off the face cancels the click.
  int handle(int event) override {
    const int used = Fl_Group::handle(event);
    // Set again on every push, so a push that a child takes clears any earlier armed click.
    if (event == FL_PUSH) face_pushed_ = !used && Fl::event_inside(this);
    if (event == FL_RELEASE && face_pushed_) {
      face_pushed_ = false;
      if (Fl::event_inside(this)) FaceClicked();
      // The release is consumed even when the pointer has left and no click fires.
      return 1;
    }
    if (used) return used;
    switch (event) {
      case FL_PUSH:
      case FL_RELEASE:
      case FL_DRAG:
      case FL_MOUSEWHEEL:
        // Taking a push inside the group makes it FLTK's pushed widget, so the release comes back
        // here, and the click never reaches a widget underneath.
        return Fl::event_inside(this) ? 1 : 0;
      default:
        return 0;
    }
  }

  void draw() override {
    // Any damage bit besides FL_DAMAGE_CHILD, such as the FL_DAMAGE_ALL that redraw() sets,
    // repaints the face and every child; damage from children alone leaves the face and goes to
    // UpdateChildrenInStack.
    const bool whole = damage() & ~FL_DAMAGE_CHILD;
    if (whole) DrawFace(view_.Current());
    // Children that reach past the group's edges are cut off at them.
    fl_push_clip(x(), y(), w(), h());
    if (whole)
      draw_children();
    else
      UpdateChildrenInStack(*this);
    fl_pop_clip();
  }

 protected:
  // Called only on a whole repaint, with the view's current look.
  virtual void DrawFace(const ControlView::Look& look) = 0;
  // A click that went down and up on the group's own face.
  virtual void FaceClicked() {}

 private:
  const ControlView& view_;
  // True only between a push on the bare face and its release.
  bool face_pushed_ = false;
};

class PanelWidget : public ContainerWidget {
 public:
  PanelWidget(const ControlView& view, Panel& panel) : ContainerWidget(view), panel_(panel) {}
  // Set by PanelView::SyncContent from the PictureBook; TilePicture gets it even when it is null.
  Fl_Image* picture = nullptr;
  std::string caption;

 protected:
  // Outside in: the single border, the outer bevel, the inner bevel; the
  // picture fills the face under the bevels.
  void DrawFace(const ControlView::Look& look) override {
    // These shrink inward as each ring is drawn. For a 100x50 panel with a single border and both
    // cuts at bevel width 2: border at 100x50, outer bevel at (1,1) 98x48, inner bevel at (3,3)
    // 94x44, leaving 90x40.
    int left = x(), top = y(), width = w(), height = h();
    fl_rectf(left, top, width, height, look.color);
    TilePicture(picture, left, top, width, height);
    if (panel_.Border == BorderStyle::Single) {
      fl_color(FL_BLACK);
      fl_rect(left, top, width, height);
      left += 1, top += 1, width -= 2, height -= 2;
    }
    // A negative BevelWidth counts as zero, so the bevel loop cannot widen the rectangle.
    const int bevel = panel_.BevelWidth > 0 ? panel_.BevelWidth : 0;
    for (BevelCut cut : {panel_.BevelOuter, panel_.BevelInner}) {
      if (cut == BevelCut::None) continue;
      DrawBevel(left, top, width, height, cut == BevelCut::Raised, bevel);
      left += bevel, top += bevel, width -= 2 * bevel, height -= 2 * bevel;
    }
    if (!caption.empty()) {
      fl_font(look.font.face, look.font.size);
      fl_color(active_r() ? look.font.color : fl_inactive(look.font.color));
      // Centred on the whole widget, not on the area inside the bevels.
      fl_draw(caption.c_str(), x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
    }
  }

  void FaceClicked() override {
    // The model's Click runs through Guarded with the owning form's App.
    Guarded(panel_.Owner().App(), [this] { panel_.Click(); });
  }

 private:
  Panel& panel_;
};

class PanelView : public ControlView {
 public:
  // The private constructor receives the widget, so the same pointer goes to the ControlView base
  // and is also kept with its own type in widget_.
  PanelView(Panel& panel, PictureBook& pictures)
      : PanelView(panel, pictures, new PanelWidget(*this, panel)) {}
  // Child controls' widgets are placed inside this panel's group.
  Fl_Group* ChildGroup() override { return widget_; }

 protected:
  void ApplyLook(const Look& look) override { widget_->caption = PlainCaption(look.caption); }

  bool SyncContent() override {
    const State now{panel_.BevelOuter, panel_.BevelInner, panel_.BevelWidth, panel_.Border,
                    panel_.Picture};
    // The first call always applies; later calls apply only when one of the five fields differs.
    if (known_ && now == state_) return false;
    known_ = true;
    state_ = now;
    // The picture is looked up again only when the frame or the picture name changed.
    widget_->picture = pictures_.Find(panel_.Picture);
    return true;
  }

 private:
  PanelView(Panel& panel, PictureBook& pictures, PanelWidget* widget)
      : ControlView(panel, widget), panel_(panel), pictures_(pictures), widget_(widget) {}

  // The panel fields that decide the face, except the caption, which ApplyLook sets.
  struct State {
    BevelCut outer, inner;
    int width;
    BorderStyle border;
    std::string picture;
    bool operator==(const State&) const = default;
  };

  Panel& panel_;
  PictureBook& pictures_;
  PanelWidget* widget_;
  bool known_ = false;
  State state_{};
};

class GroupBoxWidget : public ContainerWidget {
 public:
  using ContainerWidget::ContainerWidget;
  std::string caption;

 protected:
  // An etched frame whose top runs through the middle of the caption.
  void DrawFace(const ControlView::Look& look) override {
    fl_rectf(x(), y(), w(), h(), look.color);
    fl_font(look.font.face, look.font.size);
    // The top line runs at half the font height, through the caption's middle; with a 14-pixel
    // font it lies at y+7.
    const int top = y() + fl_height() / 2;
    // The right and bottom lines lie two pixels inside the widget's edges.
    const int r = x() + w() - 2, b = y() + h() - 2;
    DrawEtchedLine(x(), top, r, top);
    DrawEtchedLine(x(), b, r, b);
    DrawEtchedLine(x(), top, x(), b);
    DrawEtchedLine(r, top, r, b);
    if (caption.empty()) return;
    const int tw = static_cast<int>(fl_width(caption.c_str()));
    // Paints over the top line where the caption goes, starting 8 pixels in and as wide as the
    // text.
    fl_rectf(x() + 8, y(), tw, fl_height(), look.color);
    fl_color(active_r() ? look.font.color : fl_inactive(look.font.color));
    // The baseline sits one descent above the bottom of the first font line, so the text fills the
    // cleared strip.
    fl_draw(caption.c_str(), x() + 8, y() + fl_height() - fl_descent());
  }
};

class GroupBoxView : public ControlView {
 public:
  // Same pattern as PanelView: the private constructor gives both the base and widget_ the same
  // widget.
  explicit GroupBoxView(GroupBox& group) : GroupBoxView(group, new GroupBoxWidget(*this)) {}
  Fl_Group* ChildGroup() override { return widget_; }

 protected:
  void ApplyLook(const Look& look) override { widget_->caption = PlainCaption(look.caption); }

 private:
  GroupBoxView(GroupBox& group, GroupBoxWidget* widget) : ControlView(group, widget), widget_(widget) {}
  GroupBoxWidget* widget_;
};

}  // namespace

// Called from MakeView for Panel controls.
std::unique_ptr<ControlView> MakePanelView(Panel& panel, PictureBook& pictures) {
  return std::make_unique<PanelView>(panel, pictures);
}

// Called from MakeView for GroupBox controls.
std::unique_ptr<ControlView> MakeGroupBoxView(GroupBox& group) {
  return std::make_unique<GroupBoxView>(group);
}

}  // namespace forms::fltk
