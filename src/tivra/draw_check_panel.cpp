// The draw-check panel of the generator window: its controls, the check of
// the list against a draw, the report and its hit-class view, saving the
// report; and the input lock's locking half, which also covers the report's
// save button.
#include "platform/convert.h"
#include "platform/cp1250.h"
#include "platform/date_time_text.h"
#include "platform/files.h"
#include "tivra/draw_check.h"
#include "tivra/generator_window.h"
#include "forms/label_setup.h"

namespace tivra {

using platform::W;

namespace {

constexpr forms::TColor kBlue = 0x0000FF;

// Re-enables the panel's two buttons however the check ends.
class ButtonsBack {
 public:
  ButtonsBack(forms::Control& a, forms::Control& b) : a_(a), b_(b) {}
  // The destructor re-enables both buttons on every exit of Button5Click, the early stake returns
  // and an EConvertError from a ticket line included. Copying is deleted, so only one guard does
  // this.
  ~ButtonsBack() { a_.Enabled = b_.Enabled = true; }
  ButtonsBack(const ButtonsBack&) = delete;
  ButtonsBack& operator=(const ButtonsBack&) = delete;

 private:
  forms::Control& a_;
  forms::Control& b_;
};

}  // namespace

// The order fixes which field is which DrawnNumbers index; Edit12 is left out because it holds the
// stake.
std::array<forms::Edit*, 20> TForm2::DrawnNumberFields() {
  return {&Edit2,  &Edit3,  &Edit4,  &Edit5,  &Edit6,  &Edit7,  &Edit8,
          &Edit9,  &Edit10, &Edit11, &Edit13, &Edit14, &Edit15, &Edit16,
          &Edit17, &Edit18, &Edit19, &Edit20, &Edit21, &Edit22};
}

void TForm2::SetUpDrawCheckPanel() {
  SetUpLabel(Label4, 16, 8, 86, W("Vylosované čísla:"));
  const auto drawn = DrawnNumberFields();
  // Fields 0 to 9 form the row at y 24 and 10 to 19 the row at y 48, 24 pixels apart, so each
  // 25-wide field overlaps its neighbour by one pixel.
  for (int i = 0; i < 10; ++i) {
    drawn[static_cast<size_t>(i)]->SetBounds(16 + 24 * i, 24, 25, 21);
    drawn[static_cast<size_t>(i + 10)]->SetBounds(16 + 24 * i, 48, 25, 21);
  }
  SetUpLabel(Label3, 16, 84, 32, "Vklad:");
  Edit12.SetBounds(56, 80, 49, 21);
  // The one-character texts are made as strings: assigning the literal
  // makes GCC 12 warn falsely of overlapping copies (-Wrestrict).
  Edit12.Text = std::string("0");
  Button6.SetBounds(112, 80, 75, 17);
  Button6.Caption = W("Vymazať");
  Button5.SetBounds(192, 80, 75, 17);
  Button5.Caption = "Kontroluj";
  SetUpLabel(Label12, 16, 112, 240, W("Zobraziť čísla  tiketov s počtom výherných čísel:"));
  forms::CheckBox* classes[] = {&CheckBox3, &CheckBox4,  &CheckBox5,  &CheckBox6,
                                &CheckBox7, &CheckBox8,  &CheckBox9,  &CheckBox10,
                                &CheckBox11, &CheckBox12};
  for (int i = 0; i < 10; ++i) {
    // Boxes for 1 to 5 take the first row and 6 to 10 the second, 40 pixels apart; the 0 box
    // follows at x 224, the sixth place of the second row.
    classes[i]->SetBounds(24 + 40 * (i % 5), i < 5 ? 128 : 152, 33, 17);
    classes[i]->Caption = platform::IntToStr(i + 1);
  }
  CheckBox13.SetBounds(224, 152, 33, 17);
  CheckBox13.Caption = std::string("0");
  RichEdit1.SetBounds(8, 176, 257, 193);
  RichEdit1.ReadOnly = true;
  RichEdit1.WordWrap = true;
  RichEdit1.Scroll = forms::ScrollBars::Both;
  Gauge2.SetBounds(8, 376, 257, 17);
  Gauge2.ForeColor = kBlue;
  BitBtn2.SetBounds(8, 400, 75, 17);
  BitBtn2.Caption = W("Uložiť");
  BitBtn1.SetBounds(200, 400, 65, 17);
  BitBtn1.Caption = W("Zatvoriť");

  // Button5Click uses an empty date text when ReportDateTime is unset.
  ReportDateTime = [] { return platform::NowDateTimeText(); };

  Button3.OnClick = [this] { Button3Click(); };
  Button5.OnClick = [this] { Button5Click(); };
  Button6.OnClick = [this] { Button6Click(); };
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
}

// Opening the panel disables five buttons and clears the last report and gauge; BitBtn1Click hides
// the panel again and calls EnableInputs.
void TForm2::Button3Click() {
  for (forms::Control* button : {&Button1, &Button2, &Button3, &Button4, &Button7})
    button->Enabled = false;
  RichEdit1.Lines.Clear();
  Gauge2.Progress = 0;
  Panel1.Visible = true;
}

int64_t TForm2::ReportRangeTop() {
  // A DrawBound of 81 reports 80.
  if (DrawBound != 0) return DrawBound - 1;
  // No generation run yet (the list came from a file or was typed in): the
  // range the window is set to is the best account of the list's range.
  return platform::TryStrToInt(ComboBox3.Text()).value_or(0);
}

void TForm2::Button5Click() {
  BitBtn1.Enabled = false;
  BitBtn2.Enabled = false;
  const ButtonsBack buttons_back(BitBtn1, BitBtn2);
  RichEdit1.Lines.Clear();
  const std::vector<std::string>& lines = TextListBox1.Items.Items();
  Gauge2.MinValue = 0;
  Gauge2.MaxValue = static_cast<int>(lines.size());
  Gauge2.Progress = 0;
  // The class lists are emptied before anything can stop the check, so none from an earlier check
  // survive into this one.
  for (std::string& list : HitClassLists) list.clear();

  std::array<std::string, kDrawnFields> texts;
  const auto fields = DrawnNumberFields();
  for (size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->Text;
  const std::optional<DrawnNumbers> drawn = ReadDrawnNumbers(texts);

  CheckTally tally;
  // With an unreadable draw only the message appears; the tally stays all zero, and the report
  // below still follows.
  if (!drawn) {
    App().ShowMessage(W("Niektorá číslo je nekorektné"));
  } else {
    TicketSlots slots{};
    for (size_t i = 0; i < lines.size(); ++i) {
      const int position = static_cast<int>(i) + 1;
      Gauge2.Progress = position;
      const int numbers = ReadTicketSlots(lines[i], slots);
      if (numbers > 0) tally.numbers = numbers;
      const int hits = HitCount(slots, *drawn);
      // At most ten non-zero slots can hit, so hits stays within the eleven tallies.
      ++tally.tickets[static_cast<size_t>(hits)];
      std::string& list = HitClassLists[static_cast<size_t>(hits)];
      // Positions are 1-based line numbers, each followed by a comma, e.g. "3,7,".
      list += platform::IntToStr(position);
      list += ',';
    }
  }

  // An empty or non-integer stake ends the check without a report, though the tallies and class
  // lists are kept.
  if (Edit12.Text.empty()) return;
  const auto stake = platform::TryStrToInt(Edit12.Text);
  if (!stake) return;
  ReportInput input;
  input.keno = ComboBox1.ItemIndex == 0;
  input.lines = static_cast<int64_t>(lines.size());
  input.stake = *stake;
  input.range_top = ReportRangeTop();
  input.date_time = ReportDateTime ? ReportDateTime() : std::string();
  for (std::string& line : ReportLines(tally, input)) RichEdit1.Lines.Add(std::move(line));

  // The hit-class view: classes 1 to 10, then 0, for the ticked boxes.
  const std::array<const forms::CheckBox*, kHitClasses> ticks{
      &CheckBox13, &CheckBox3, &CheckBox4, &CheckBox5,  &CheckBox6, &CheckBox7,
      &CheckBox8,  &CheckBox9, &CheckBox10, &CheckBox11, &CheckBox12};
  for (int step = 1; step <= kHitClasses; ++step) {
    // step % 11 keeps 1 to 10 and maps 11 to 0, so class 0 comes last; ticks is indexed by hit
    // count, with CheckBox13 as class 0.
    const size_t hits = static_cast<size_t>(step % kHitClasses);
    if (!ticks[hits]->Checked || HitClassLists[hits].empty()) continue;
    RichEdit1.Lines.Add(HitClassHeader(static_cast<int>(hits)));
    RichEdit1.Lines.Add(HitClassLists[hits]);
  }
}

void TForm2::Button6Click() {
  for (forms::Edit* field : DrawnNumberFields()) field->Text.clear();
}

void TForm2::BitBtn2Click() {
  SaveDialog1.Request.InitialDir = EnterUserSubfolder("vysledky");
  if (!SaveDialog1.Execute()) return;
  // A cancelled dialog leaves save_mode_ unchanged and writes nothing; otherwise the report goes
  // to the chosen name, with ".txt" added when missing.
  save_mode_ = SaveMode::Report;
  WriteChosenFile(ReportFilePath(SaveDialog1.FileName));
}

// Besides undoing Button3Click, closing re-enables ComboBox1.
void TForm2::BitBtn1Click() {
  ComboBox1.Enabled = true;
  EnableInputs();
  Panel1.Visible = false;
}

}  // namespace tivra
