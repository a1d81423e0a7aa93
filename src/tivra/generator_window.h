#pragma once
// The generator window: game, count, range and filter choices, the ticket
// count, the own-ticket row, the ticket list, the progress gauge, the list
// commands, and the three panels (draw check, forbidden numbers, sure
// numbers) that open over it.
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "tivra/random_source.h"
#include "tivra/ticket_draw.h"
#include "tivra/ticket_tail_index.h"

namespace tivra {

class TForm2 : public forms::Form {
 public:
  explicit TForm2(forms::Application& app);

  // Game, count, range and filter choices with their labels.
  forms::Label Label2{*this, "Label2"};
  forms::ComboBox ComboBox1{*this, "ComboBox1"};
  forms::Label Label5{*this, "Label5"};
  forms::ComboBox ComboBox2{*this, "ComboBox2"};
  forms::Label Label8{*this, "Label8"};
  forms::ComboBox ComboBox3{*this, "ComboBox3"};
  forms::Label Label9{*this, "Label9"};
  forms::ComboBox ComboBox4{*this, "ComboBox4"};

  // Ticket count, start and stop of a run, duplicate control.
  forms::Label Label1{*this, "Label1"};
  forms::Edit Edit1{*this, "Edit1"};
  forms::Button Button4{*this, "Button4"};
  forms::BitBtn BitBtn3{*this, "BitBtn3"};
  forms::Label Label10{*this, "Label10"};
  forms::CheckBox CheckBox1{*this, "CheckBox1"};
  forms::Label Label14{*this, "Label14"};

  forms::Separator Separator1{*this, "Separator1"};

  // The own-ticket row: serial field and ten number fields.
  forms::Label Label6{*this, "Label6"};
  forms::Label Label7{*this, "Label7"};
  forms::Edit Edit33{*this, "Edit33"};
  forms::Edit Edit23{*this, "Edit23"};
  forms::Edit Edit24{*this, "Edit24"};
  forms::Edit Edit25{*this, "Edit25"};
  forms::Edit Edit26{*this, "Edit26"};
  forms::Edit Edit27{*this, "Edit27"};
  forms::Edit Edit28{*this, "Edit28"};
  forms::Edit Edit29{*this, "Edit29"};
  forms::Edit Edit30{*this, "Edit30"};
  forms::Edit Edit31{*this, "Edit31"};
  forms::Edit Edit32{*this, "Edit32"};
  forms::Button Button8{*this, "Button8"};

  forms::Separator Separator2{*this, "Separator2"};

  // The ticket list and its commands.
  forms::TextListBox TextListBox1{*this, "TextListBox1"};
  forms::Button Button10{*this, "Button10"};
  forms::Gauge Gauge1{*this, "Gauge1"};
  forms::Button Button1{*this, "Button1"};
  forms::Button Button7{*this, "Button7"};
  forms::Button Button3{*this, "Button3"};
  forms::Button Button2{*this, "Button2"};

  // Panels over the main area, all hidden at start-up: forbidden numbers,
  // sure numbers, and the draw check (made last so that it lies on top).
  forms::Panel Panel2{*this, "Panel2"};
  forms::Panel Panel3{*this, "Panel3"};
  forms::Panel Panel1{*this, "Panel1"};

  forms::SaveDialog SaveDialog1{App()};
  forms::OpenDialog OpenDialog1{App()};

  // Set by the stop button; a run checks it before every ticket attempt.
  bool StopRequested = false;

  // The game choice's handler: applies the picked game's count and range.
  void ApplyGamePreset();
  // "Zatvoriť": closes the window (FormClose does the rest).
  void Button2Click();
  // Runs however the window closes: releases the input lock and hides the
  // draw-check panel.
  void FormClose(forms::CloseAction& action);

  // Releases the input lock: every input it covers becomes usable again.
  void EnableInputs();
  // The inputs the lock covers.
  std::vector<forms::Control*> LockedInputs();

  // Generation, filters and the input lock ---------------------------------

  // Forbidden numbers of the last draw (filter 1): a title, twenty fields in
  // two rows of ten, "Zmazať" and "Zatvoriť".
  forms::Label Label40{*this, "Label40", &Panel2};
  forms::Edit Edit34{*this, "Edit34", &Panel2};
  forms::Edit Edit35{*this, "Edit35", &Panel2};
  forms::Edit Edit36{*this, "Edit36", &Panel2};
  forms::Edit Edit37{*this, "Edit37", &Panel2};
  forms::Edit Edit38{*this, "Edit38", &Panel2};
  forms::Edit Edit39{*this, "Edit39", &Panel2};
  forms::Edit Edit40{*this, "Edit40", &Panel2};
  forms::Edit Edit41{*this, "Edit41", &Panel2};
  forms::Edit Edit42{*this, "Edit42", &Panel2};
  forms::Edit Edit43{*this, "Edit43", &Panel2};
  forms::Edit Edit44{*this, "Edit44", &Panel2};
  forms::Edit Edit45{*this, "Edit45", &Panel2};
  forms::Edit Edit46{*this, "Edit46", &Panel2};
  forms::Edit Edit47{*this, "Edit47", &Panel2};
  forms::Edit Edit48{*this, "Edit48", &Panel2};
  forms::Edit Edit49{*this, "Edit49", &Panel2};
  forms::Edit Edit50{*this, "Edit50", &Panel2};
  forms::Edit Edit51{*this, "Edit51", &Panel2};
  forms::Edit Edit52{*this, "Edit52", &Panel2};
  forms::Edit Edit53{*this, "Edit53", &Panel2};
  forms::Button Button11{*this, "Button11", &Panel2};
  forms::Button Button9{*this, "Button9", &Panel2};

  // Sure numbers (filter 2): a title, five fields in one row, "Zmazať" and
  // "Zatvoriť".
  forms::Label Label41{*this, "Label41", &Panel3};
  forms::Edit Edit54{*this, "Edit54", &Panel3};
  forms::Edit Edit55{*this, "Edit55", &Panel3};
  forms::Edit Edit56{*this, "Edit56", &Panel3};
  forms::Edit Edit57{*this, "Edit57", &Panel3};
  forms::Edit Edit58{*this, "Edit58", &Panel3};
  forms::Button Button13{*this, "Button13", &Panel3};
  forms::Button Button12{*this, "Button12", &Panel3};

  // The draw bound (range top plus one) of the latest run, for the draw
  // check's report; 0 before the first run.
  int DrawBound = 0;
  // How many sure numbers take part in the current run (fixed at its start).
  int SureNumberCount = 0;
  // The duplicate control's reference look-up: a scan of the whole list per
  // ticket instead of the index. Tests and benchmarks compare the two.
  bool ScanListForDuplicates = false;

  // "Vytvor": runs GenerateTickets.
  void Button4Click();
  // The stop button: the run stops before its next ticket attempt.
  void BitBtn3Click();
  // Replaces the list with the requested number of tickets (from Edit1,
  // 1 to 30000) of the chosen count and range under the chosen filter.
  void GenerateTickets();
  bool Running() const { return running_; }

  // Locks the inputs of LockedInputs and the report's save button.
  void DisableInputs();

  // The filter choice: opens the panel of a filter that needs numbers.
  void ComboBox4Change();
  void Button9Click();   // "Zatvoriť" on the forbidden-numbers panel
  void Button11Click();  // "Zmazať" on the forbidden-numbers panel
  void Button12Click();  // "Zatvoriť" on the sure-numbers panel
  void Button13Click();  // "Zmazať" on the sure-numbers panel
  std::vector<forms::Edit*> ForbiddenFields();  // Edit34 to Edit53
  std::vector<forms::Edit*> SureFields();       // Edit54 to Edit58

  // The duplicate control: whether some list line's numbers part equals the
  // text. Reads the list as it is now, whoever changed it last.
  bool ListContainsNumbersText(const std::string& numbers_text);

 private:
  void SetUpGeneration();
  void SetUpFilterPanels();
  // The filter as the choice and its fields say at this moment.
  TicketFilter CurrentTicketFilter(int sure_count);

  RandomSource random_;
  TicketTailIndex ticket_tails_;
  bool running_ = false;
};

}  // namespace tivra
