// Pictures: drawn from the control's top-left corner, or stretched over the
// control. A picture with a click handler takes the click; any other lets
// it through to what lies below.
#include <algorithm>

#include "forms/form.h"
#include "forms/win32/guard.h"
#include "forms/win32/views/views.h"

namespace forms::win32 {
namespace {

// Draws an owner-drawn static with a picture from the picture book, either stretched over the
// control or copied unscaled from its top-left corner. It first fills the control with the
// parent's brush, so uncovered parts show what lies behind. The window has SS_NOTIFY only when the
// model has a click handler, so a static without it sends no STN_CLICKED. SyncContent reports a
// change when the picture name or the stretch flag changes.
class ImageView : public ControlView {
 public:
  ImageView(Image& image, Resources& resources) : ControlView(image, resources), image_(image) {}

  void Command(WORD code) override {
    if (code == STN_CLICKED) Guarded(image_.Owner().App(), [this] { image_.Click(); });
  }

  void DrawItem(const DRAWITEMSTRUCT& item) override {
    HDC dc = item.hDC;
    const RECT area = item.rcItem;
    FillRect(dc, &area, ParentBrush(dc));
    // Pictures are looked up against the colour of the parent, or of the form when there is none;
    // no bitmap leaves only the background.
    HBITMAP bitmap = resources_.Pictures().Find(image_.Picture, SurfaceColor());
    if (!bitmap) return;
    const SIZE size = resources_.Pictures().SizeOf(image_.Picture);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    if (image_.Stretch) {
      SetStretchBltMode(dc, HALFTONE);
      StretchBlt(dc, 0, 0, area.right, area.bottom, source, 0, 0, size.cx, size.cy, SRCCOPY);
    } else {
      // The copy is clipped to the smaller of picture and control in each direction.
      BitBlt(dc, 0, 0, std::min<LONG>(size.cx, area.right), std::min<LONG>(size.cy, area.bottom),
             source, 0, 0, SRCCOPY);
    }
    SelectObject(source, old);
    DeleteDC(source);
  }

 protected:
  WindowSpec Spec() const override {
    return {L"STATIC", static_cast<DWORD>(SS_OWNERDRAW | (image_.OnClick ? SS_NOTIFY : 0))};
  }
  void ApplyCaption(const std::string&) override {}

  bool SyncContent() override {
    // Returns true on the first call and whenever the picture or the stretch flag changes.
    if (known_ && image_.Picture == picture_ && image_.Stretch == stretch_) return false;
    known_ = true;
    picture_ = image_.Picture;
    stretch_ = image_.Stretch;
    return true;
  }

 private:
  TColor SurfaceColor() const {
    return image_.Parent ? image_.Parent->Color : image_.Owner().Color;
  }

  Image& image_;
  bool known_ = false;
  std::string picture_;
  bool stretch_ = false;
};

}  // namespace

std::unique_ptr<ControlView> MakeImageView(Image& image, Resources& resources) {
  return std::make_unique<ImageView>(image, resources);
}

}  // namespace forms::win32
