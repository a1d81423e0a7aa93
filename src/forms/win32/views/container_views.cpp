// Panels and group boxes: windows of their own that hold the windows of
// their child controls, clip them, and take the clicks that fall on their
// own face, so nothing covered by a shown panel can be reached through it.
// A panel paints its face (colour, picture, border and bevels, caption); a
// group box is the system's group frame laid at the bottom of its window.
#include "forms/form.h"
#include "forms/win32/child_messages.h"
#include "forms/win32/guard.h"
#include "forms/win32/painting.h"
#include "forms/win32/views/views.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

// Gives panels and group boxes a window of the container class, through which the messages of
// their child controls and of their own face pass. ContainerWindowProc finds the view for a window
// and hands every message to OnMessage. OnMessage first offers the message to RouteChildMessage
// and returns the result that call set when it takes the message; otherwise it paints, turns a
// press and release on the face into a click, and passes font changes on. Subclasses supply
// PaintFace and may override FaceClicked and FontSet. A panel draws its own face, while a group
// box keeps a system group frame at the bottom of its window.
class ContainerView : public ControlView {
 public:
  using ControlView::ControlView;
  HWND ChildParent() const override { return Handle(); }

  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    // This must come before the switch, so a child's message never reaches the container's own
    // painting or click handling.
    if (RouteChildMessage(message, wparam, lparam, result)) return result;
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // painted whole in WM_PAINT
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        PaintFace(dc, area);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_LBUTTONDOWN:
        pressed_ = true;
        return 0;
      // A click counts only when the press began on this window and the release lands inside its
      // client area.
      case WM_LBUTTONUP: {
        const bool was = pressed_;
        pressed_ = false;
        RECT area;
        GetClientRect(window, &area);
        // LOWORD and HIWORD are unsigned, so the cast to short makes a release left of or above
        // the window negative: 0xFFFB becomes -5, which is outside the area.
        const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        if (was && PtInRect(&area, at)) FaceClicked();
        return 0;
      }
      case WM_SETFONT:
        FontSet(reinterpret_cast<HFONT>(wparam));
        return 0;
      default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
  }

 protected:
  WindowSpec Spec() const override {
    // WS_CLIPCHILDREN keeps the face's painting off the child windows; WS_EX_CONTROLPARENT lets
    // dialog keyboard navigation move into the children.
    return {kContainerClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
  }
  virtual void PaintFace(HDC dc, const RECT& area) = 0;
  virtual void FaceClicked() {}
  virtual void FontSet(HFONT) {}

 private:
  bool pressed_ = false;
};

class PanelView : public ContainerView {
 public:
  PanelView(Panel& panel, Resources& resources) : ContainerView(panel, resources), panel_(panel) {}

 protected:
  // Outside in: the single border, the outer bevel, the inner bevel; the
  // picture fills the face under the bevels.
  void PaintFace(HDC dc, const RECT& whole) override {
    // The area shrinks with each border and bevel; the caption is still laid out on the whole
    // rectangle.
    RECT area = whole;
    FillRect(dc, &area, resources_.SolidBrush(Current().color));
    TilePicture(dc, resources_.Pictures(), panel_.Picture, area);
    if (panel_.Border == BorderStyle::Single) {
      FrameRect(dc, &area, resources_.SolidBrush(colors::Black));
      InflateRect(&area, -1, -1);
    }
    // A negative width counts as 0, so the area is not inset.
    const int bevel = panel_.BevelWidth > 0 ? panel_.BevelWidth : 0;
    // Outer before inner, each present cut insets by the width. With a single border, width 2 and
    // both cuts, the face ends 5 pixels in on every side.
    for (BevelCut cut : {panel_.BevelOuter, panel_.BevelInner}) {
      if (cut == BevelCut::None) continue;
      DrawBevel(dc, area, cut == BevelCut::Raised, bevel);
      InflateRect(&area, -bevel, -bevel);
    }
    if (Current().caption.empty()) return;
    HGDIOBJ old = SelectObject(dc, resources_.Font(Current().font));
    SetBkMode(dc, TRANSPARENT);
    // A disabled panel writes its caption in the system's grey text colour.
    SetTextColor(dc, IsWindowEnabled(Handle()) ? Ref(Current().font.FontColor)
                                               : GetSysColor(COLOR_GRAYTEXT));
    const std::wstring text = Wide(Current().caption);
    RECT where = whole;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &where,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
  }
  void ApplyCaption(const std::string&) override {}
  void FaceClicked() override {
    Guarded(panel_.Owner().App(), [this] { panel_.Click(); });
  }

  // Returns true on the first call and whenever a bevel, the border or the picture changes.
  // Colour, caption and font come from Current() and are not compared here.
  bool SyncContent() override {
    const State now{panel_.BevelOuter, panel_.BevelInner, panel_.BevelWidth, panel_.Border,
                    panel_.Picture};
    if (known_ && now == state_) return false;
    known_ = true;
    state_ = now;
    return true;
  }

 private:
  struct State {
    BevelCut outer, inner;
    int width;
    BorderStyle border;
    std::string picture;
    bool operator==(const State&) const = default;
  };

  Panel& panel_;
  bool known_ = false;
  State state_{};
};

class GroupBoxView : public ContainerView {
 public:
  using ContainerView::ContainerView;

 protected:
  // The frame starts with no size; Placed sizes it once the group box has its place.
  void Created() override {
    frame_ = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 0, 0,
                             Handle(), nullptr, resources_.Instance(), nullptr);
    Adopt(frame_);
  }
  void Placed() override {
    // HWND_BOTTOM keeps the frame under the child controls, so they stay visible over it; it
    // covers the whole container.
    SetWindowPos(frame_, HWND_BOTTOM, 0, 0, Current().w, Current().h, SWP_NOACTIVATE);
  }
  void ApplyCaption(const std::string& caption) override {
    SetWindowTextW(frame_, Wide(caption).c_str());
  }
  // TRUE makes the frame redraw with the new font.
  void FontSet(HFONT font) override { SendMessageW(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
  void PaintFace(HDC dc, const RECT& area) override {
    // The group frame window draws over this fill.
    FillRect(dc, &area, BackgroundBrush(dc));
  }

 private:
  HWND frame_ = nullptr;  // goes with the group box's window
};

}  // namespace

LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The cast assumes the view found for any window of this class is a ContainerView. When no view
  // is found, the window gets default handling.
  if (auto* view = static_cast<ContainerView*>(ControlView::Of(window)))
    return view->OnMessage(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

std::unique_ptr<ControlView> MakePanelView(Panel& panel, Resources& resources) {
  return std::make_unique<PanelView>(panel, resources);
}

std::unique_ptr<ControlView> MakeGroupBoxView(GroupBox& group, Resources& resources) {
  return std::make_unique<GroupBoxView>(group, resources);
}

}  // namespace forms::win32
