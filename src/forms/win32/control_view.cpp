/*
 * Gives each control a native child window and keeps it in step with the model. The view stores
 * itself as a window property, so notifications routed by handle find it again. Sync builds the
 * Look the control should have and compares it with the last one applied. It issues Win32 calls
 * only for what changed, calling the Measure, Placed, ApplyCaption and SyncContent hooks along the
 * way. Brushes come from Resources, with the parent's picture tiled under transparent controls.
 */
#include "forms/win32/control_view.h"

#include "forms/form.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

constexpr const wchar_t* kViewProperty = L"TivraView";

bool SameFont(const TFont& a, const TFont& b) {
  return a.Name == b.Name && a.Height == b.Height && a.Bold == b.Bold &&
         a.FontColor == b.FontColor;
}

// The surface a control lies on: its panel or group box, else the form.
struct Surface {
  TColor color;
  std::string picture;
};

// A control with a parent takes the parent's colour, plus its picture only when the parent is a
// panel; otherwise it takes the form's colour and picture.
Surface SurfaceOf(const Control& control) {
  if (const Control* parent = control.Parent) {
    if (parent->Kind == ControlKind::Panel)
      return {parent->Color, static_cast<const Panel*>(parent)->Picture};
    return {parent->Color, {}};
  }
  return {control.Owner().Color, control.Owner().Picture};
}

// Brush origin that lines a tile of `size` up with the parent when the control sits at `offset`.
// For example, offset 10 and size 16 give 6, so the pattern restarts at parent x 16. A size of
// zero gives 0.
int Wrap(int offset, int size) { return size > 0 ? ((-offset % size) + size) % size : 0; }

}  // namespace

ControlView::ControlView(Control& control, Resources& resources)
    : resources_(resources), control_(control) {}

ControlView::~ControlView() {
  if (window_) {
    // The property goes first so that Of stops finding this view.
    RemovePropW(window_, kViewProperty);
    DestroyWindow(window_);
  }
}

ControlView* ControlView::Of(HWND window) {
  return window ? static_cast<ControlView*>(GetPropW(window, kViewProperty)) : nullptr;
}

bool ControlView::Windowed() const {
  switch (control_.Kind) {
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::Separator:
    case ControlKind::Gauge:
      return false;
    default:
      return true;
  }
}

void ControlView::Create(HWND parent) {
  const WindowSpec spec = Spec();
  // The window starts hidden and at zero size; the first Sync places and shows it.
  window_ = CreateWindowExW(spec.ex_style, spec.class_name, L"",
                            (spec.style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_VISIBLE, 0, 0, 0, 0,
                            parent, nullptr, resources_.Instance(), nullptr);
  // If creation fails, the view has no window and Sync does nothing.
  if (!window_) return;
  SetPropW(window_, kViewProperty, this);
  Created();
}

void ControlView::Adopt(HWND inner) { SetPropW(inner, kViewProperty, this); }

void ControlView::Sync() {
  if (!window_) return;
  Look now;
  // A control inside a panel or group box is placed in that container's
  // window; any other in the form's client area.
  const bool in_container = control_.Parent && GetParent(window_) != GetAncestor(window_, GA_ROOT);
  now.x = in_container ? control_.Left : control_.FormLeft();
  now.y = in_container ? control_.Top : control_.FormTop();
  now.w = control_.Width;
  now.h = control_.Height;
  now.visible = control_.Visible;
  now.enabled = control_.Enabled;
  now.transparent = control_.Transparent;
  now.color = control_.Color;
  now.font = control_.Font;
  now.caption = control_.Caption;
  Measure(now);

  // On the first Sync every step runs, whatever look_ holds.
  const bool first = !synced_;
  synced_ = true;
  bool paint = false;
  if (first || now.x != look_.x || now.y != look_.y || now.w != look_.w || now.h != look_.h) {
    SetWindowPos(window_, nullptr, now.x, now.y, now.w, now.h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    look_.x = now.x, look_.y = now.y, look_.w = now.w, look_.h = now.h;
    Placed();
  }
  if (first || now.enabled != look_.enabled) {
    EnableWindow(window_, now.enabled ? TRUE : FALSE);
    paint = true;
  }
  if (first || !SameFont(now.font, look_.font)) {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(resources_.Font(now.font)), FALSE);
    paint = true;
  }
  if (first || now.color != look_.color || now.transparent != look_.transparent) paint = true;
  const bool caption_changed = first || now.caption != look_.caption;
  const bool visibility_changed = first || now.visible != look_.visible;
  look_ = now;
  if (caption_changed) ApplyCaption(now.caption);
  if (SyncContent()) paint = true;
  // The first Sync asks for no repaint; its window is only now being shown.
  if (paint && !first) Repaint();
  // SW_SHOWNA shows the window without activating it.
  if (visibility_changed) ShowWindow(window_, now.visible ? SW_SHOWNA : SW_HIDE);
}

void ControlView::ApplyCaption(const std::string& caption) {
  SetWindowTextW(window_, Wide(caption).c_str());
}

HBRUSH ControlView::ControlColor(HDC dc) {
  SetTextColor(dc, Ref(look_.font.FontColor));
  SetBkMode(dc, TRANSPARENT);
  return BackgroundBrush(dc);
}

HBRUSH ControlView::BackgroundBrush(HDC dc) const {
  return look_.transparent ? ParentBrush(dc) : resources_.SolidBrush(look_.color);
}

HBRUSH ControlView::ParentBrush(HDC dc) const {
  const Surface surface = SurfaceOf(control_);
  if (HBRUSH tile = resources_.Pictures().TileBrush(surface.picture)) {
    const SIZE size = resources_.Pictures().SizeOf(surface.picture);
    SetBrushOrgEx(dc, Wrap(look_.x, size.cx), Wrap(look_.y, size.cy), nullptr);
    return tile;
  }
  return resources_.SolidBrush(surface.color);
}

void ControlView::Repaint() const {
  if (window_) InvalidateRect(window_, nullptr, TRUE);
}

}  // namespace forms::win32
