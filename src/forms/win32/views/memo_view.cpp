// Memos and rich-text areas: a read-only multi-line edit with word wrapping
// and scroll bars. Lines only appended since the last look are added at the
// end; any other change replaces the text.
#include "forms/win32/views/views.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {
namespace {

class MemoView : public ControlView {
 public:
  MemoView(Memo& memo, Resources& resources) : ControlView(memo, resources), memo_(memo) {}

  // Answers the edit's colour request with the control's current font colour and colour, and
  // paints the rest with a solid brush of that colour taken from resources_.
  HBRUSH ControlColor(HDC dc) override {
    SetTextColor(dc, Ref(Current().font.FontColor));
    SetBkColor(dc, Ref(Current().color));
    return resources_.SolidBrush(Current().color);
  }

 protected:
  // ES_READONLY comes only from memo_.ReadOnly. Without word wrap, ES_AUTOHSCROLL keeps each long
  // line on one row. Scroll picks the bars, and Both sets both of them.
  WindowSpec Spec() const override {
    DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_LEFT;
    if (memo_.ReadOnly) style |= ES_READONLY;
    if (!memo_.WordWrap) style |= ES_AUTOHSCROLL;
    if (memo_.Scroll == ScrollBars::Vertical || memo_.Scroll == ScrollBars::Both) style |= WS_VSCROLL;
    if (memo_.Scroll == ScrollBars::Horizontal || memo_.Scroll == ScrollBars::Both)
      style |= WS_HSCROLL;
    return {L"EDIT", style, WS_EX_CLIENTEDGE};
  }
  // The text comes from Lines in SyncContent, so a caption has nothing to set.
  void ApplyCaption(const std::string&) override {}

  bool SyncContent() override {
    const Strings& lines = memo_.Lines;
    // If the lines' revision is unchanged since the last sync, the window already shows them.
    if (built_ && lines.Revision() == revision_) return false;
    std::string more;
    if (!built_ || lines.Rewrites() != rewrites_ || lines.Count() < shown_) {
      SetWindowTextW(Handle(), L"");
      shown_ = 0;
    }
    for (int i = shown_; i < lines.Count(); ++i) {
      if (i > 0) more += "\r\n";
      more += lines[i];
    }
    if (!more.empty()) {
      // The text is appended by putting an empty selection at the end and replacing it, which
      // keeps the existing text and its scroll position logic intact.
      const int end = GetWindowTextLengthW(Handle());
      SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
      SendMessageW(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(more).c_str()));
    }
    built_ = true;
    shown_ = lines.Count();
    revision_ = lines.Revision();
    rewrites_ = lines.Rewrites();
    return false;
  }

 private:
  Memo& memo_;
  bool built_ = false;
  // Number of model lines already in the window.
  int shown_ = 0;
  uint64_t revision_ = 0;
  uint64_t rewrites_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> MakeMemoView(Memo& memo, Resources& resources) {
  return std::make_unique<MemoView>(memo, resources);
}

}  // namespace forms::win32
