// Gauges and progress bars.
//
// A gauge is drawn here: a black frame, the face in BackColor and the bar in
// ForeColor, growing from the left or from the bottom; its percentage is
// written in the middle in ForeColor over the face and in BackColor over the
// bar. A progress bar is the system's own (msctls_progress32).
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "forms/win32/painting.h"
#include "forms/win32/views/views.h"

namespace forms::win32 {
namespace {

struct GaugeState {
  bool vertical = false;
  int percent = -1;  // differs from any real state: the first sync applies
  bool show_text = true;
  TColor back = 0, fore = 0;
  bool operator==(const GaugeState&) const = default;
};

class GaugeView : public ControlView {
 public:
  GaugeView(Gauge& gauge, Resources& resources) : ControlView(gauge, resources), gauge_(gauge) {}

  void DrawItem(const DRAWITEMSTRUCT& item) override {
    const BufferedPaint paint(item.hDC, item.rcItem);
    HDC dc = paint.Dc();
    const RECT frame = item.rcItem;
    FrameRect(dc, &frame, resources_.SolidBrush(colors::Black));
    const RECT face{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    if (face.right <= face.left || face.bottom <= face.top) return;
    FillRect(dc, &face, resources_.SolidBrush(state_.back));
    RECT bar = face;
    if (state_.vertical)
      bar.top = face.bottom - (face.bottom - face.top) * state_.percent / 100;
    else
      bar.right = face.left + (face.right - face.left) * state_.percent / 100;
    const bool has_bar = bar.right > bar.left && bar.bottom > bar.top;
    if (has_bar) FillRect(dc, &bar, resources_.SolidBrush(state_.fore));
    if (!state_.show_text) return;
    const std::wstring text = std::to_wstring(state_.percent) + L"%";
    HGDIOBJ old = SelectObject(dc, resources_.Font(Current().font));
    SetBkMode(dc, TRANSPARENT);
    RECT where = face;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, face.left, face.top, face.right, face.bottom);
    SetTextColor(dc, Ref(state_.fore));
    DrawTextW(dc, text.c_str(), -1, &where, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RestoreDC(dc, saved);
    if (has_bar) {
      const int again = SaveDC(dc);
      IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
      SetTextColor(dc, Ref(state_.back));
      DrawTextW(dc, text.c_str(), -1, &where, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      RestoreDC(dc, again);
    }
    SelectObject(dc, old);
  }

 protected:
  WindowSpec Spec() const override { return {L"STATIC", SS_OWNERDRAW}; }
  void ApplyCaption(const std::string&) override {}

  bool SyncContent() override {
    const GaugeState now{gauge_.Orientation == GaugeKind::Vertical, gauge_.PercentDone(),
                         gauge_.ShowText, gauge_.BackColor, gauge_.ForeColor};
    if (now == state_) return false;
    state_ = now;
    // Drawn whole into a buffer: no background erase, no flicker.
    InvalidateRect(Handle(), nullptr, FALSE);
    return false;
  }

 private:
  Gauge& gauge_;
  GaugeState state_;
};

class ProgressBarView : public ControlView {
 public:
  ProgressBarView(ProgressBar& bar, Resources& resources) : ControlView(bar, resources), bar_(bar) {}

 protected:
  WindowSpec Spec() const override { return {PROGRESS_CLASSW, 0}; }
  void ApplyCaption(const std::string&) override {}

  bool SyncContent() override {
    if (known_ && min_ == bar_.Min && max_ == bar_.Max && position_ == bar_.Position) return false;
    if (!known_ || min_ != bar_.Min || max_ != bar_.Max)
      SendMessageW(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(bar_.Min), bar_.Max);
    known_ = true;
    min_ = bar_.Min, max_ = bar_.Max, position_ = bar_.Position;
    SendMessageW(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
    return false;
  }

 private:
  ProgressBar& bar_;
  bool known_ = false;
  int min_ = 0, max_ = 0, position_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> MakeGaugeView(Gauge& gauge, Resources& resources) {
  return std::make_unique<GaugeView>(gauge, resources);
}

std::unique_ptr<ControlView> MakeProgressBarView(ProgressBar& bar, Resources& resources) {
  return std::make_unique<ProgressBarView>(bar, resources);
}

}  // namespace forms::win32
