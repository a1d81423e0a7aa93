// Labels: a static text at the top left, on the control's colour or, when
// transparent, on what its parent shows there; an auto-sized label takes the
// size of its text.
#include "forms/win32/views/views.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

class LabelView : public ControlView {
 public:
  LabelView(Label& label, Resources& resources) : ControlView(label, resources), label_(label) {}

 protected:
  WindowSpec Spec() const override { return {L"STATIC", SS_LEFT}; }

  void Measure(Look& look) override {
    if (!label_.AutoSize) return;
    if (!measured_ || look.caption != measured_caption_ || look.font.Name != measured_font_.Name ||
        look.font.Height != measured_font_.Height || look.font.Bold != measured_font_.Bold) {
      measured_ = true;
      measured_caption_ = look.caption;
      measured_font_ = look.font;
      HDC dc = GetDC(Handle());
      HGDIOBJ old = SelectObject(dc, resources_.Font(look.font));
      const std::wstring text = Wide(look.caption);
      RECT area{0, 0, 0, 0};
      if (text.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        area.bottom = metrics.tmHeight;
      } else {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_CALCRECT | DT_LEFT);
      }
      SelectObject(dc, old);
      ReleaseDC(Handle(), dc);
      size_ = {area.right - area.left, area.bottom - area.top};
    }
    look.w = size_.cx;
    look.h = size_.cy;
  }

 private:
  Label& label_;
  bool measured_ = false;
  std::string measured_caption_;
  TFont measured_font_;
  SIZE size_{0, 0};
};

}  // namespace

std::unique_ptr<ControlView> MakeLabelView(Label& label, Resources& resources) {
  return std::make_unique<LabelView>(label, resources);
}

}  // namespace forms::win32
