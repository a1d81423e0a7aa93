// Selection-only drop-down lists. The user's pick goes to ComboBox::UserSelect
// (every pick, also of the item already shown); an index set from code only
// changes what is shown and fires nothing. A click, Space, F4 or Alt+Down
// opens the list (see drop_down_list.h); with the box focused, Down and Up
// (and Home, End, Page Up, Page Down) step through the items without opening
// it, each step a pick like one made in the list.
#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Item.H>

#include <algorithm>
#include <vector>

#include "forms/fltk/drop_down_list.h"
#include "forms/fltk/guard.h"
#include "forms/fltk/text.h"
#include "forms/fltk/views/views.h"
#include "forms/form.h"

namespace forms::fltk {
namespace {

class ComboBoxView;

// The box: FLTK's choice draws it; opening and keys are ours.
class ComboBoxWidget : public Fl_Choice {
 public:
  explicit ComboBoxWidget(ComboBoxView& view) : Fl_Choice(0, 0, 0, 0), view_(view) {}
  int handle(int event) override;

 private:
  ComboBoxView& view_;
};

class ComboBoxView : public ControlView {
 public:
  explicit ComboBoxView(ComboBox& combo)
      : ControlView(combo, new ComboBoxWidget(*this)),
        combo_(combo),
        widget_(static_cast<Fl_Choice*>(Widget())) {
    widget_->down_box(FL_DOWN_BOX);
  }

  // Opens the list; a pick goes to the model.
  void Open() {
    const int picked = RunDropDownList(*widget_, plain_, widget_->value(), Current().font);
    if (picked >= 0) Pick(picked);
  }

  // Down (+1), Up (-1) and the like on the closed box: the item that many
  // steps away, within the list, is picked; at either end nothing happens.
  void Step(int steps) {
    const int count = static_cast<int>(texts_.size());
    if (count == 0) return;
    const int from = widget_->value();
    const int to = from < 0 ? (steps > 0 ? 0 : count - 1) : std::clamp(from + steps, 0, count - 1);
    if (to != from) Pick(to);
  }

 protected:
  void ApplyLook(const Look& look) override {
    widget_->textfont(look.font.face);
    widget_->textsize(look.font.size);
    widget_->textcolor(look.font.color);
    for (Fl_Menu_Item& item : items_) {
      if (!item.text) continue;
      item.labelfont(look.font.face);
      item.labelsize(look.font.size);
    }
  }

  bool SyncContent() override {
    bool changed = false;
    if (!built_ || combo_.Items.Revision() != revision_) {
      built_ = true;
      revision_ = combo_.Items.Revision();
      Rebuild();
      changed = true;
    }
    const int index =
        combo_.ItemIndex >= 0 && combo_.ItemIndex < combo_.Items.Count() ? combo_.ItemIndex : -1;
    if (changed || widget_->value() != index) {
      widget_->value(index);
      changed = true;
    }
    return changed;
  }

 private:
  void Rebuild() {
    texts_.clear();
    plain_.clear();
    for (const std::string& item : combo_.Items.Items()) {
      texts_.push_back(WidgetLabel(item));
      plain_.push_back(DisplayText(item));
    }
    items_.assign(texts_.size() + 1, Fl_Menu_Item{});
    for (size_t i = 0; i < texts_.size(); ++i) {
      items_[i].text = texts_[i].c_str();
      items_[i].labelfont(Current().font.face);
      items_[i].labelsize(Current().font.size);
    }
    widget_->menu(items_.data());
  }

  void Pick(int index) {
    Guarded(combo_.Owner().App(), [this, index] { combo_.UserSelect(index); });
    SyncContent();
    Repaint();
  }

  ComboBox& combo_;
  Fl_Choice* widget_;
  bool built_ = false;
  uint64_t revision_ = 0;
  std::vector<std::string> texts_;      // UTF-8 item labels the menu points into
  std::vector<std::string> plain_;      // UTF-8 item texts as the open list shows them
  std::vector<Fl_Menu_Item> items_;     // the menu, ended by an empty item
};

int ComboBoxWidget::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() != FL_LEFT_MOUSE) return 1;
      if (Fl::visible_focus()) Fl::focus(this);
      view_.Open();
      return 1;
    case FL_KEYBOARD: {
      const int key = Fl::event_key();
      const int state = Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
      const bool alt = state == FL_ALT;
      if ((key == ' ' && !state) || key == FL_F + 4 ||
          (alt && (key == FL_Down || key == FL_Up))) {
        view_.Open();
        return 1;
      }
      if (state) return 0;
      switch (key) {
        case FL_Down: view_.Step(1); return 1;
        case FL_Up: view_.Step(-1); return 1;
        case FL_Page_Down: view_.Step(kDropDownRows - 1); return 1;
        case FL_Page_Up: view_.Step(-(kDropDownRows - 1)); return 1;
        case FL_Home: view_.Step(-size()); return 1;
        case FL_End: view_.Step(size()); return 1;
        default: return 0;
      }
    }
    default:
      return Fl_Choice::handle(event);
  }
}

}  // namespace

std::unique_ptr<ControlView> MakeComboBoxView(ComboBox& combo) {
  return std::make_unique<ComboBoxView>(combo);
}

}  // namespace forms::fltk
