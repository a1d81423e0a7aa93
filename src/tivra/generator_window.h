#pragma once
// The generator window: game, count, range and filter choices, the ticket
// count, the own-ticket row, the ticket list, the progress gauge, the list
// commands, and the three panels (draw check, forbidden numbers, sure
// numbers) that open over it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "tivra/generation_run.h"
#include "tivra/ticket_draw.h"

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

  // "Vytvor": runs GenerateTickets.
  void Button4Click();
  // The stop button: the run stops before its next ticket attempt.
  void BitBtn3Click();
  // Replaces the list with the requested number of tickets (from Edit1,
  // 1 to 30000) of the chosen count and range under the chosen filter,
  // through a GenerationRun.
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

 private:
  class RunControls;  // the window's side of a run (generator_run.cpp)

  void SetUpGeneration();
  void SetUpFilterPanels();
  // The filter as the choice and its fields say at this moment.
  TicketFilter CurrentTicketFilter(int sure_count);

  GenerationRun generation_;  // keeps its tables from run to run
  bool running_ = false;

 public:
  // List commands, own ticket and the draw check ---------------------------

  // The draw-check panel: drawn numbers, stake, hit-class boxes, report.
  forms::Label Label4{*this, "Label4", &Panel1};
  forms::Edit Edit2{*this, "Edit2", &Panel1};
  forms::Edit Edit3{*this, "Edit3", &Panel1};
  forms::Edit Edit4{*this, "Edit4", &Panel1};
  forms::Edit Edit5{*this, "Edit5", &Panel1};
  forms::Edit Edit6{*this, "Edit6", &Panel1};
  forms::Edit Edit7{*this, "Edit7", &Panel1};
  forms::Edit Edit8{*this, "Edit8", &Panel1};
  forms::Edit Edit9{*this, "Edit9", &Panel1};
  forms::Edit Edit10{*this, "Edit10", &Panel1};
  forms::Edit Edit11{*this, "Edit11", &Panel1};
  forms::Edit Edit13{*this, "Edit13", &Panel1};
  forms::Edit Edit14{*this, "Edit14", &Panel1};
  forms::Edit Edit15{*this, "Edit15", &Panel1};
  forms::Edit Edit16{*this, "Edit16", &Panel1};
  forms::Edit Edit17{*this, "Edit17", &Panel1};
  forms::Edit Edit18{*this, "Edit18", &Panel1};
  forms::Edit Edit19{*this, "Edit19", &Panel1};
  forms::Edit Edit20{*this, "Edit20", &Panel1};
  forms::Edit Edit21{*this, "Edit21", &Panel1};
  forms::Edit Edit22{*this, "Edit22", &Panel1};
  forms::Label Label3{*this, "Label3", &Panel1};
  forms::Edit Edit12{*this, "Edit12", &Panel1};
  forms::Button Button6{*this, "Button6", &Panel1};
  forms::Button Button5{*this, "Button5", &Panel1};
  forms::Label Label12{*this, "Label12", &Panel1};
  forms::CheckBox CheckBox3{*this, "CheckBox3", &Panel1};
  forms::CheckBox CheckBox4{*this, "CheckBox4", &Panel1};
  forms::CheckBox CheckBox5{*this, "CheckBox5", &Panel1};
  forms::CheckBox CheckBox6{*this, "CheckBox6", &Panel1};
  forms::CheckBox CheckBox7{*this, "CheckBox7", &Panel1};
  forms::CheckBox CheckBox8{*this, "CheckBox8", &Panel1};
  forms::CheckBox CheckBox9{*this, "CheckBox9", &Panel1};
  forms::CheckBox CheckBox10{*this, "CheckBox10", &Panel1};
  forms::CheckBox CheckBox11{*this, "CheckBox11", &Panel1};
  forms::CheckBox CheckBox12{*this, "CheckBox12", &Panel1};
  forms::CheckBox CheckBox13{*this, "CheckBox13", &Panel1};
  forms::RichEdit RichEdit1{*this, "RichEdit1", &Panel1};
  forms::Gauge Gauge2{*this, "Gauge2", &Panel1};
  forms::BitBtn BitBtn2{*this, "BitBtn2", &Panel1};
  forms::BitBtn BitBtn1{*this, "BitBtn1", &Panel1};

  // Positions of the tickets of each hit count (0 to 10) of the last check,
  // each followed by a comma.
  std::array<std::string, 11> HitClassLists;
  // The date and time text of the report header (tests fix it).
  std::function<std::string()> ReportDateTime;

  // "Uložiť": the list into a ticket file in "archiv".
  void Button1Click();
  void SaveTicketList();
  // "Otvoriť": a ticket file chosen in the program's folder replaces the list.
  void Button7Click();
  void LoadTicketList(const std::string& path);
  // "Vložiť": appends the player's own ticket.
  void Button8Click();
  void InsertOwnTicket();
  // "Zmazať obsah": empties the list.
  void Button10Click();

  // "Skontrolovať": opens the draw-check panel.
  void Button3Click();
  // "Kontroluj": checks the list against the draw and writes the report.
  void Button5Click();
  // "Vymazať": empties the twenty drawn-number fields.
  void Button6Click();
  // "Uložiť" on the panel: the report into a file in "vysledky".
  void BitBtn2Click();
  // "Zatvoriť" on the panel: closes it and releases the lock.
  void BitBtn1Click();

 private:
  // What the shared save dialog was opened for.
  enum class SaveMode { TicketList, Report };

  void SetUpListCommands();
  void SetUpDrawCheckPanel();
  // Writes the list or the report, by the save mode, into `path`.
  void WriteChosenFile(const std::string& path);
  // Makes the folder `name` among the user's files (next to the program, or
  // in the user's data folder: user_folder.h) the current folder, making it
  // when missing, and returns it; EInOutError when it cannot be entered.
  std::string EnterUserSubfolder(const std::string& name);
  // The range top the report header shows.
  int64_t ReportRangeTop();
  std::array<forms::Edit*, 20> DrawnNumberFields();
  std::array<forms::Edit*, 10> OwnTicketFields();

  SaveMode save_mode_ = SaveMode::TicketList;
};

}  // namespace tivra
