// Gauges and progress bars.
//
// A gauge: a black frame, the face in BackColor and the bar in ForeColor,
// growing from the left or from the bottom; its percentage is written in the
// middle in ForeColor over the face and in BackColor over the bar.
// A progress bar: a sunken frame with blocks growing from the left.
#include <FL/Fl_Widget.H>
#include "forms/fltk/fl_draw.h"

#include <string>

#include "forms/fltk/painting.h"
#include "forms/fltk/views/views.h"

namespace forms::fltk {
namespace {

// Everything the gauge draws from; GaugeView compares it to skip needless repaints.
struct GaugeState {
  bool vertical = false;
  int percent = 0;
  bool show_text = true;
  TColor back = 0, fore = 0;
  bool operator==(const GaugeState&) const = default;
};

// Reads the font from the view's current look; the rest comes from state.
class GaugeWidget : public Fl_Widget {
 public:
  explicit GaugeWidget(const ControlView& view) : Fl_Widget(0, 0, 0, 0), view_(view) {}
  GaugeState state;

  void draw() override {
    fl_color(FL_BLACK);
    fl_rect(x(), y(), w(), h());
    const int left = x() + 1, top = y() + 1, width = w() - 2, height = h() - 2;
    if (width <= 0 || height <= 0) return;
    const Fl_Color back = ColorOf(state.back), fore = ColorOf(state.fore);
    fl_rectf(left, top, width, height, back);
    int bx = left, by = top, bw = width, bh = height;
    if (state.vertical) {
      // Integer division rounds down: 37% of 40 rows is 14, drawn up from the bottom edge.
      bh = height * state.percent / 100;
      by = top + height - bh;
    } else {
      // For example, 50% of a 98-pixel face is 49 pixels from the left.
      bw = width * state.percent / 100;
    }
    if (bw > 0 && bh > 0) fl_rectf(bx, by, bw, bh, fore);
    if (!state.show_text) return;
    // The text is drawn twice at the same place: in ForeColor clipped to the face, then in
    // BackColor clipped to the bar, so letters the bar crosses change colour at its edge.
    const std::string text = std::to_string(state.percent) + "%";
    const ControlView::Look& look = view_.Current();
    fl_font(look.font.face, look.font.size);
    fl_push_clip(left, top, width, height);
    fl_color(fore);
    fl_draw(text.c_str(), left, top, width, height, FL_ALIGN_CENTER, nullptr, 0);
    fl_pop_clip();
    if (bw > 0 && bh > 0) {
      fl_push_clip(bx, by, bw, bh);
      fl_color(back);
      fl_draw(text.c_str(), left, top, width, height, FL_ALIGN_CENTER, nullptr, 0);
      fl_pop_clip();
    }
  }

 private:
  const ControlView& view_;
};

class GaugeView : public ControlView {
 public:
  explicit GaugeView(Gauge& gauge) : GaugeView(gauge, new GaugeWidget(*this)) {}

 protected:
  // Returns true only when some drawn field changed.
  bool SyncContent() override {
    const GaugeState now{gauge_.Orientation == GaugeKind::Vertical, gauge_.PercentDone(),
                         gauge_.ShowText, gauge_.BackColor, gauge_.ForeColor};
    if (now == widget_->state) return false;
    widget_->state = now;
    return true;
  }

 private:
  GaugeView(Gauge& gauge, GaugeWidget* widget) : ControlView(gauge, widget), gauge_(gauge), widget_(widget) {
    widget_->state.percent = -1;  // differs from any real state: the first sync applies
  }
  Gauge& gauge_;
  GaugeWidget* widget_;
};

// Draws from min, max and position, which ProgressBarView copies from the model.
class ProgressWidget : public Fl_Widget {
 public:
  explicit ProgressWidget(const ControlView& view) : Fl_Widget(0, 0, 0, 0), view_(view) {}
  int min = 0, max = 100, position = 0;

  void draw() override {
    fl_rectf(x(), y(), w(), h(), view_.Current().color);
    DrawBevel(x(), y(), w(), h(), false, 1);
    const int left = x() + 2, top = y() + 2, width = w() - 4, height = h() - 4;
    // Computed in long, so the difference of two ints and the product below do not overflow int.
    const long span = static_cast<long>(max) - min;
    if (width <= 0 || height <= 0 || span <= 0) return;
    // Clamped to the inner width; with min 0, max 200, position 50 and a 100-pixel width, 25
    // pixels fill.
    long filled = (static_cast<long>(position) - min) * width / span;
    if (filled < 0) filled = 0;
    if (filled > width) filled = width;
    // Blocks are two thirds of the height but at least 2 pixels, with 2-pixel gaps; a 12-pixel
    // height gives 8-pixel blocks every 10 pixels.
    const int block = height * 2 / 3 > 2 ? height * 2 / 3 : 2;
    fl_color(ColorOf(colors::Navy));
    for (int bx = 0; bx < filled; bx += block + 2) {
      // The last block is cut off where the fill ends.
      const int bw = bx + block <= filled ? block : static_cast<int>(filled) - bx;
      fl_rectf(left + bx, top, bw, height);
    }
  }

 private:
  const ControlView& view_;
};

class ProgressBarView : public ControlView {
 public:
  explicit ProgressBarView(ProgressBar& bar) : ProgressBarView(bar, new ProgressWidget(*this)) {}

 protected:
  // The first call always copies; later calls only when min, max or position changed.
  bool SyncContent() override {
    if (known_ && widget_->min == bar_.Min && widget_->max == bar_.Max &&
        widget_->position == bar_.Position)
      return false;
    known_ = true;
    widget_->min = bar_.Min;
    widget_->max = bar_.Max;
    widget_->position = bar_.Position;
    return true;
  }

 private:
  ProgressBarView(ProgressBar& bar, ProgressWidget* widget)
      : ControlView(bar, widget), bar_(bar), widget_(widget) {}
  ProgressBar& bar_;
  ProgressWidget* widget_;
  bool known_ = false;
};

}  // namespace

std::unique_ptr<ControlView> MakeGaugeView(Gauge& gauge) {
  return std::make_unique<GaugeView>(gauge);
}

std::unique_ptr<ControlView> MakeProgressBarView(ProgressBar& bar) {
  return std::make_unique<ProgressBarView>(bar);
}

}  // namespace forms::fltk
