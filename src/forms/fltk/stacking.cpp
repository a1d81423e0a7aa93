/*
 * Does two jobs. BuildOrder walks the parent tree depth first to give an order for making widgets.
 * Layer picks one parent's children with the graphic ones first, and Walk recurses through them.
 * ChildRepaints is pure rectangle arithmetic over a group's children, bottom first.
 * UpdateChildrenInStack feeds it from an Fl_Group and draws the paints it returns, so a child that
 * repaints itself cannot end up over its upper siblings.
 */
#include "forms/fltk/stacking.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <set>

#include "forms/fltk/fl_draw.h"

namespace forms::fltk {

bool IsWindowed(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Image:
    case ControlKind::Separator:
    case ControlKind::Gauge:
      return false;
    default:
      return true;
  }
}

namespace {

// The controls of `all` with the given parent (null: the top ones), bottom first.
std::vector<Control*> Layer(const std::vector<Control*>& all, const std::set<const Control*>& in,
                            const Control* parent) {
  std::vector<Control*> layer;
  for (Control* c : all) {
    // A parent missing from the list counts as none, so its children join the top layer.
    const Control* p = c->Parent && in.count(c->Parent) ? c->Parent : nullptr;
    if (p == parent) layer.push_back(c);
  }
  // Keeps creation order within each kind: [Edit1, Label1, Button1, Label2] becomes [Label1,
  // Label2, Edit1, Button1].
  std::stable_partition(layer.begin(), layer.end(),
                        [](const Control* c) { return !IsWindowed(c->Kind); });
  return layer;
}

void Walk(const std::vector<Control*>& all, const std::set<const Control*>& in,
          const Control* parent, std::vector<Control*>& out) {
  for (Control* c : Layer(all, in, parent)) {
    out.push_back(c);
    // Each control's subtree follows it at once, so every parent comes before its children.
    Walk(all, in, c, out);
  }
}

}  // namespace

std::vector<Control*> BuildOrder(const std::vector<Control*>& controls) {
  const std::set<const Control*> in(controls.begin(), controls.end());
  std::vector<Control*> out;
  out.reserve(controls.size());
  Walk(controls, in, nullptr, out);
  return out;
}

namespace {

bool Meet(const StackRect& a, const StackRect& b, StackRect& common) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  // Edges are half-open, so rectangles that only touch do not meet: {0,0,10,10} and {10,0,5,5}
  // give right = left = 10.
  if (right <= left || bottom <= top) return false;
  common = {left, top, right - left, bottom - top};
  return true;
}

// The bounding box of both, which can also cover pixels that lie in neither.
StackRect Hull(const StackRect& a, const StackRect& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<ChildRepaint> ChildRepaints(const std::vector<StackedChild>& children) {
  std::vector<ChildRepaint> paints;
  std::vector<StackRect> painted;  // areas painted so far
  for (size_t i = 0; i < children.size(); ++i) {
    const StackedChild& child = children[i];
    if (!child.shown) continue;
    bool over = false;
    StackRect clip;
    for (const StackRect& area : painted) {
      StackRect common;
      if (!Meet(child.rect, area, common)) continue;
      // The clip becomes the hull of every overlap with lower painted areas: a child {0,0,100,100}
      // over {10,10,20,20} and {50,50,10,10} gets {10,10,50,50}.
      clip = over ? Hull(clip, common) : common;
      over = true;
    }
    if (child.damaged) {
      // Over a painted area, a child that asked for a repaint (perhaps of
      // one of its own children only) is painted whole.
      paints.push_back({i, !over, child.rect});
      painted.push_back(child.rect);
    } else if (over) {
      // An undamaged child is redrawn only within the overlap, and that overlap then counts as
      // painted for the children above.
      paints.push_back({i, false, clip});
      painted.push_back(clip);
    }
  }
  return paints;
}

void UpdateChildrenInStack(Fl_Group& group) {
  const int count = group.children();
  std::vector<StackedChild> children(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Fl_Widget& w = *group.child(i);
    children[static_cast<size_t>(i)] = {{w.x(), w.y(), w.w(), w.h()},
                                        w.visible() && w.type() < FL_WINDOW,
                                        w.damage() != 0};
  }
  for (const ChildRepaint& paint : ChildRepaints(children)) {
    Fl_Widget& w = *group.child(static_cast<int>(paint.index));
    if (paint.own) {
      // Here the widget's own damage bits decide what it redraws.
      if (fl_not_clipped(w.x(), w.y(), w.w(), w.h())) w.draw();
    } else {
      fl_push_clip(paint.clip.x, paint.clip.y, paint.clip.w, paint.clip.h);
      // Setting the damage to FL_DAMAGE_ALL makes the widget draw its whole face, limited by the
      // clip.
      w.clear_damage(FL_DAMAGE_ALL);
      w.draw();
      fl_pop_clip();
    }
    // Clearing the damage keeps FLTK from painting this child a second time.
    w.clear_damage();
  }
}

}  // namespace forms::fltk
