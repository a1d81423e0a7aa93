#pragma once
// How the controls of a form stack. As on the platform the programs were
// designed for, the controls that are windows of their own (buttons, edits,
// lists, panels ...) always lie above the graphic controls of the same parent
// (labels, images, separators, gauges); within each of the two kinds, a
// control made later lies above one made earlier.
#include <cstddef>
#include <vector>

#include "forms/controls.h"

class Fl_Group;

namespace forms::fltk {

bool IsWindowed(ControlKind kind);

// The controls in the order in which to make their widgets: every parent
// before its children, and the children of one parent bottom first. Adding
// each widget at the top of its parent in this order gives the stacking
// above. A control whose parent is not in the list counts as a top control.
std::vector<Control*> BuildOrder(const std::vector<Control*>& controls);

// Repainting keeps that order. FLTK repaints a widget that asked for it on
// its own, over whatever lies above it (a drop-down box that takes the focus,
// or changes its text, would paint itself over a panel opened above it).
// So when a group's children are repainted without the group itself, every
// child that lies over a repainted area is painted again within that area,
// after the children below it.
struct StackRect {
  int x = 0, y = 0, w = 0, h = 0;
};
struct StackedChild {
  StackRect rect;
  bool shown = false;    // visible and painted in the group (no window of its own)
  bool damaged = false;  // asked to be repainted
};
struct ChildRepaint {
  size_t index = 0;   // into the children, bottom first
  bool own = false;   // the child's own repaint; otherwise it is painted entirely, within `clip`
  StackRect clip;
};
// The paints, bottom first, for children given bottom first.
std::vector<ChildRepaint> ChildRepaints(const std::vector<StackedChild>& children);

// Draws the children of `group` whose own face needs no repaint by
// ChildRepaints (used by the form window and the panels in place of FLTK's
// child update).
void UpdateChildrenInStack(Fl_Group& group);

}  // namespace forms::fltk
