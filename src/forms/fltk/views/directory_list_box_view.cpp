// The folder list: each line indented by its level, with a drive picture on
// the root line and a folder picture, open or closed, on every other line.
// The lines follow the model's items; a double click or Enter opens a
// folder through the model, a single click only selects.
#include <FL/Fl.H>

#include <vector>

#include "forms/file_controls.h"
#include "forms/fltk/fl_draw.h"
#include "forms/fltk/text.h"
#include "forms/fltk/views/list_browser.h"
#include "forms/fltk/views/views.h"

namespace forms::fltk {
namespace {

constexpr int kIndent = 12;     // pixels per level
constexpr int kIconWidth = 20;  // the picture and the gap after it

// levels and open run parallel to the browser's lines, index line-1; the view fills them in
// SyncContent together with the lines.
class DirectoryBrowser : public ListBrowser {
 public:
  explicit DirectoryBrowser(DirectoryListBox& list) : ListBrowser(list) {}
  std::vector<int> levels;
  std::vector<bool> open;

 protected:
  // The indent is counted in the line width, so horizontal scrolling reaches the end of deep
  // lines.
  int item_width(void* item) const override {
    return Fl_Hold_Browser::item_width(item) + Offset(lineno(item));
  }

  void item_draw(void* item, int X, int Y, int W, int H) const override {
    const int line = lineno(item);
    const int offset = Offset(line);
    // The picture sits in the last kIconWidth pixels of the offset, 2 pixels in; at level 2 the
    // offset is 44 and the picture starts at X+26.
    const int ix = X + offset - kIconWidth + 2, iy = Y + (H - 12) / 2;
    // The first line always gets the drive, whatever its level or open flag.
    if (line == 1) {
      DrawDrive(ix, iy);
    } else if (line >= 1 && static_cast<size_t>(line - 1) < open.size()) {
      DrawFolder(ix, iy, open[static_cast<size_t>(line - 1)]);
    }
    Fl_Hold_Browser::item_draw(item, X + offset, Y, W - offset, H);
  }

 private:
  int Offset(int line) const {
    // Lines below 1 or past levels count as level 0, so only the icon width is added.
    const size_t i = line >= 1 ? static_cast<size_t>(line - 1) : 0;
    const int level = i < levels.size() ? levels[i] : 0;
    return level * kIndent + kIconWidth;
  }

  static void DrawDrive(int x, int y) {
    fl_color(fl_rgb_color(0xC0, 0xC0, 0xC0));
    fl_rectf(x, y + 3, 16, 8);
    fl_color(FL_BLACK);
    fl_rect(x, y + 3, 16, 8);
    fl_color(FL_GREEN);
    fl_rectf(x + 12, y + 8, 2, 2);
  }

  static void DrawFolder(int x, int y, bool is_open) {
    const Fl_Color body = fl_rgb_color(0xF0, 0xD0, 0x60);
    fl_color(body);
    fl_rectf(x, y + 1, 6, 2);  // the tab
    fl_rectf(x, y + 3, 15, 9);
    fl_color(fl_rgb_color(0x80, 0x60, 0x00));
    fl_rect(x, y + 3, 15, 9);
    if (is_open) {
      // The lifted front of an open folder.
      fl_color(fl_rgb_color(0xFF, 0xF0, 0xA0));
      fl_polygon(x + 3, y + 6, x + 17, y + 6, x + 14, y + 12, x, y + 12);
      fl_color(fl_rgb_color(0x80, 0x60, 0x00));
      fl_loop(x + 3, y + 6, x + 17, y + 6, x + 14, y + 12, x, y + 12);
    }
  }
};

class DirectoryListBoxView : public ControlView {
 public:
  explicit DirectoryListBoxView(DirectoryListBox& list)
      : ControlView(list, new DirectoryBrowser(list)),
        list_(list),
        widget_(static_cast<DirectoryBrowser*>(Widget())) {
    // With no format character, a leading '@' in a folder name is shown as text.
    widget_->format_char(0);
    widget_->box(FL_DOWN_BOX);
    // The callback runs on every change of the selected line.
    widget_->when(FL_WHEN_CHANGED);
    widget_->callback(&DirectoryListBoxView::Selected, this);
    // After the list browser hands keys or a double click to the model, the widget is rebuilt from
    // it.
    widget_->after = [this] { SyncContent(); };
  }

 protected:
  void ApplyLook(const Look& look) override {
    ApplyTextLook(*widget_, look);
    widget_->selection_color(ColorOf(colors::Navy));
  }

  bool SyncContent() override {
    bool changed = false;
    // Any change to the items rebuilds all lines with their levels and open flags.
    if (!built_ || list_.Items.Revision() != revision_) {
      built_ = true;
      revision_ = list_.Items.Revision();
      widget_->clear();
      widget_->levels.clear();
      widget_->open.clear();
      for (int i = 0; i < list_.Items.Count(); ++i) {
        widget_->levels.push_back(list_.ItemLevel(i));
        widget_->open.push_back(list_.ItemOpen(i));
        widget_->add(DisplayText(list_.Items[i]).c_str());
      }
      changed = true;
    }
    const int count = list_.Items.Count();
    const int line = list_.ItemIndex >= 0 && list_.ItemIndex < count ? list_.ItemIndex + 1 : 0;
    if (changed || widget_->value() != line) {
      if (line) {
        widget_->value(line);
        // Scrolls only when the selected line is out of view.
        if (!widget_->displayed(line)) widget_->middleline(line);
      } else {
        widget_->deselect();
      }
      changed = true;
    }
    return changed;
  }

 private:
  static void Selected(Fl_Widget*, void* data) {
    auto* self = static_cast<DirectoryListBoxView*>(data);
    // value() is 1-based and 0 when nothing is selected.
    const int index = self->widget_->value() - 1;
    if (index < 0) return;
    Guarded(self->list_.Owner().App(), [self, index] { self->list_.UserSelect(index); });
    // The model may change items or selection, so the widget follows it at once.
    self->SyncContent();
  }

  DirectoryListBox& list_;
  DirectoryBrowser* widget_;
  bool built_ = false;
  uint64_t revision_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> MakeDirectoryListBoxView(DirectoryListBox& list) {
  return std::make_unique<DirectoryListBoxView>(list);
}

}  // namespace forms::fltk
