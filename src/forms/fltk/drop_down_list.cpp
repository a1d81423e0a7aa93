#include "forms/fltk/drop_down_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Window.H>

#include <algorithm>

#include "forms/fltk/x11.h"

namespace forms::fltk {

namespace {

constexpr int kFrame = 1;  // the list's border, on each side

// The list: the highlighted line is the item a pick takes. The highlight
// follows the pointer; a press and release on an item picks it; the scroll
// bar and the wheel scroll as usual.
class ItemList : public Fl_Hold_Browser {
 public:
  ItemList(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}

  bool picked = false;

  int RowHeight() { return item_first() ? item_height(item_first()) : 0; }

  // Highlights the line (1-based, clamped to the list) and scrolls just
  // enough to bring it into view. (FLTK's own scrolling on a selection works
  // from where the list was last drawn and may centre the line instead.)
  void Highlight(int line) {
    if (size() == 0) return;
    line = std::clamp(line, 1, size());
    const int row = RowHeight(), rows = RowsShown();
    int top = row > 0 ? Fl_Browser_::position() / row + 1 : 1;
    if (line < top) top = line;
    else if (line >= top + rows) top = line - rows + 1;
    value(line);
    topline(top);
  }
  // Lines that fit at once.
  int RowsShown() {
    const int row = RowHeight();
    return row > 0 ? std::max(1, (h() - 2 * kFrame) / row) : 1;
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        if (OnScrollBar()) break;
        pressed_ = true;
        HighlightUnderPointer();
        return 1;
      case FL_DRAG:
        if (!pressed_) break;
        HighlightUnderPointer();
        return 1;
      case FL_MOVE:
        HighlightUnderPointer();
        return 1;
      case FL_RELEASE:
        if (!pressed_) break;
        pressed_ = false;
        if (Fl::event_inside(this) && !OnScrollBar() && ItemUnderPointer()) {
          picked = true;
          window()->hide();
        }
        return 1;
      default:
        break;
    }
    return Fl_Hold_Browser::handle(event);
  }

 private:
  bool OnScrollBar() const { return scrollbar.visible() && Fl::event_inside(&scrollbar); }
  void* ItemUnderPointer() { return Fl::event_inside(this) ? find_item(Fl::event_y()) : nullptr; }
  void HighlightUnderPointer() {
    if (OnScrollBar()) return;
    if (void* item = ItemUnderPointer()) {
      const int line = lineno(item);
      if (line != value()) value(line);
    }
  }

  bool pressed_ = false;
};

class ListWindow : public Fl_Menu_Window {
 public:
  ListWindow(int w, int h) : Fl_Menu_Window(w, h), list_(0, 0, w, h) {
    end();
    set_override();
    set_menu_window();
    clear_overlay();
  }

  ItemList& List() { return list_; }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        // While the list is open every click comes here; one outside closes it.
        if (!Inside()) {
          hide();
          return 1;
        }
        break;
      case FL_KEYBOARD:
      case FL_SHORTCUT:
        Key(Fl::event_key());
        return 1;
      default:
        break;
    }
    return Fl_Menu_Window::handle(event);
  }

 private:
  bool Inside() const {
    const int px = Fl::event_x_root() - x(), py = Fl::event_y_root() - y();
    return px >= 0 && py >= 0 && px < w() && py < h();
  }

  void Key(int key) {
    const int line = list_.value();
    const int page = list_.RowsShown();
    const bool alt = (Fl::event_state() & FL_ALT) != 0;
    switch (key) {
      case FL_Escape:
        hide();
        break;
      case FL_Enter:
      case FL_KP_Enter:
      case FL_F + 4:
        Pick();
        break;
      case FL_Up:
        if (alt) Pick();
        else list_.Highlight(line > 0 ? line - 1 : 1);
        break;
      case FL_Down:
        if (alt) Pick();
        else list_.Highlight(line + 1);
        break;
      case FL_Page_Up:
        list_.Highlight(line > 0 ? line - (page - 1) : 1);
        break;
      case FL_Page_Down:
        list_.Highlight(line + (page - 1));
        break;
      case FL_Home:
        list_.Highlight(1);
        break;
      case FL_End:
        list_.Highlight(list_.size());
        break;
      default:
        break;
    }
  }

  void Pick() {
    list_.picked = list_.value() > 0;
    hide();
  }

  ItemList list_;
};

}  // namespace

ScreenRect PlaceDropDownList(const ScreenRect& box, int items, int row_height,
                             const ScreenRect& screen) {
  row_height = std::max(row_height, 1);
  const int rows = std::clamp(items, 1, kDropDownRows);
  const int below = screen.y + screen.h - (box.y + box.h);
  const int above = box.y - screen.y;
  ScreenRect list;
  list.w = box.w;
  list.x = std::max(screen.x, std::min(box.x, screen.x + screen.w - box.w));
  list.h = rows * row_height + 2 * kFrame;
  if (list.h <= below) {
    list.y = box.y + box.h;
    return list;
  }
  if (list.h <= above) {
    list.y = box.y - list.h;
    return list;
  }
  // Room for part of the list only: the side with more room, whole rows.
  const int room = std::max(below, above);
  const int fit = std::max(1, (room - 2 * kFrame) / row_height);
  list.h = fit * row_height + 2 * kFrame;
  list.y = below >= above ? box.y + box.h : box.y - list.h;
  return list;
}

int RunDropDownList(Fl_Widget& box, const std::vector<std::string>& items, int current,
                    const FlFont& font) {
  Fl_Window* owner = box.window();
  if (!owner || items.empty()) return -1;
  OpenDisplay();

  ListWindow window(box.w(), 10);
  ItemList& list = window.List();
  list.box(FL_BORDER_BOX);
  list.color(FL_WHITE);
  list.selection_color(fl_rgb_color(0, 0, 128));
  list.format_char(0);  // item texts are plain text, never formatting codes
  list.textfont(font.face);
  list.textsize(font.size);
  list.textcolor(font.color);
  list.has_scrollbar(Fl_Browser_::VERTICAL);
  for (const std::string& item : items) list.add(item.c_str());

  ScreenRect screen;
  const int box_x = owner->x_root() + box.x(), box_y = owner->y_root() + box.y();
  Fl::screen_work_area(screen.x, screen.y, screen.w, screen.h, box_x, box_y);
  const ScreenRect place = PlaceDropDownList({box_x, box_y, box.w(), box.h()},
                                             static_cast<int>(items.size()), list.RowHeight(),
                                             screen);
  window.resize(place.x, place.y, place.w, place.h);
  list.resize(0, 0, place.w, place.h);

  // The current item opens at the top of the list where the list is long
  // enough, else as low as it goes; the highlight starts on it.
  if (current >= 0 && current < static_cast<int>(items.size())) {
    const int rows = list.RowsShown();
    const int last_top = std::max(1, static_cast<int>(items.size()) - rows + 1);
    list.value(current + 1);
    list.topline(std::min(current + 1, last_top));
  }

  window.show();
  Fl::grab(&window);
  while (window.shown()) Fl::wait();
  Fl::grab(nullptr);
  return list.picked ? list.value() - 1 : -1;
}

}  // namespace forms::fltk
