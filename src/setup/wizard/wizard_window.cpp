/*
 * Builds the wizard window and runs its language step, the Yes question, the licence and the ways
 * out. The constructor places each panel hidden at 0,0 with its size, for PlacePanel to position
 * when the panel is shown, fills in the Slovak captions and connects every control to its handler.
 * Choosing a language sets LanguageCode and reapplies every caption from Texts() before the Yes
 * question appears. Every way out removes the staging files through the session. Most of them go
 * through EndSetup, which sets ended_, so a step still running throws SetupStopped at its next
 * report.
 */
#include "setup/wizard/wizard_window.h"

#include <iostream>

#include "forms/label_setup.h"
#include "platform/cp1250.h"

namespace setup {

namespace {

using platform::W;

constexpr int kW = kWizardOuterWidth;
constexpr int kH = kWizardOuterHeight;

using forms::SetUpLabel;

// Buttons are 25 high; the caption is usually left empty here and filled in later by
// ApplyCaptions.
void SetUpButton(forms::Button& button, int left, int top, int width,
                 const std::string& caption = "") {
  button.SetBounds(left, top, width, 25);
  button.Caption = caption;
}

// Panels start hidden at 0,0 with the shared background picture; Panel3 and Panel6 then clear the
// picture.
void SetUpPanel(forms::Panel& panel, int width, int height) {
  panel.SetBounds(0, 0, width, height);
  panel.Visible = false;
  panel.Picture = "PanelBackground";
}

constexpr forms::TColor kYellow = 0xFFFF00;
constexpr forms::TColor kBlue = 0x0000FF;

}  // namespace

TForm1::TForm1(forms::Application& app, WizardSystem& system, const ModuleRegistry& registry)
    : forms::Form(app, "Form1"), system_(system), session_(system, registry, app.ExeName()) {
  Caption = "Pakset Setup";
  ClientWidth = kWizardClientWidth;
  ClientHeight = kWizardClientHeight;
  Icons = forms::BorderIcons{.SystemMenu = true, .Minimize = false, .Maximize = false};
  Position = forms::FormPosition::DesktopCenter;

  Image1.SetBounds(0, 0, kWizardClientWidth, kWizardClientHeight);
  Image1.Picture = "Background";
  Image1.Stretch = true;
  SetUpLabel(Label3, 24, 24, "", 33, true, forms::colors::White);
  SetUpLabel(Label19, 24, 64, "", 16, true, kYellow);
  SetUpLabel(Label11, 30, kH - 80, "", 15, false, forms::colors::White);
  Label11.Visible = false;

  // Confirmation.
  SetUpPanel(Panel3, 449, 130);
  // The confirmation panel is plain silver rather than the background picture.
  Panel3.Picture.clear();
  Panel3.Color = forms::colors::Silver;
  GroupBox3.SetBounds(8, 4, 433, 118);
  GroupBox3.Color = forms::colors::Silver;
  // Inside the frame at 8,4: the buttons stand at 144,80 and 232,80 of the
  // panel.
  Image5.SetBounds(8, 20, 32, 32);
  Image5.Picture = "StopSign";
  SetUpLabel(Label6, 56, 20, "", 16);
  // Label7 is given the package title during the language step.
  SetUpLabel(Label7, 56, 44, "", 17, false, kBlue);
  SetUpButton(Button4, 136, 76, 75);
  SetUpButton(Button3, 224, 76, 75);

  // Loading.
  SetUpPanel(Panel9, 400, 41);
  Image7.SetBounds(6, 4, 32, 32);
  Image7.Picture = "StopSign";
  SetUpLabel(Label17, 48, 4, "");
  SetUpLabel(Label18, 48, 22, "");
  SetUpLabel(Label16, 96, 22, "");

  // Progress.
  SetUpPanel(Panel1, 361, 113);
  GroupBox1.SetBounds(8, 4, 345, 101);
  SetUpLabel(Label1, 16, 20, "");
  SetUpLabel(Label29, 16, 20, "");
  SetUpLabel(Label31, 16, 40, "");
  // Label1 and Label29 share the spot at 16,20, with Label31 below; each step shows only the
  // labels it needs.
  Label1.Visible = Label29.Visible = Label31.Visible = false;
  ProgressBar1.SetBounds(16, 68, 313, 16);

  // Licence.
  SetUpPanel(Panel7, 450, 313);
  SetUpLabel(Label13, 8, 8, "", 11, true);
  SetUpLabel(Label28, 130, 8, "", 11, true, kBlue);
  Memo1.SetBounds(8, 24, 433, 249);
  Memo1.ReadOnly = true;
  Memo1.WordWrap = false;
  Memo1.Scroll = forms::ScrollBars::Both;
  SetUpButton(Button13, 112, 280, 105);
  SetUpButton(Button12, 224, 280, 105);

  // Folder confirmation.
  SetUpPanel(Panel4, 432, 120);
  GroupBox4.SetBounds(8, 4, 416, 108);
  SetUpLabel(Label8, 16, 20, "");
  SetUpLabel(Label9, 16, 40, "", 11, true, kBlue);
  SetUpButton(Button5, 16, 70, 150);
  SetUpButton(Button6, 172, 70, 120);
  SetUpButton(Button11, 298, 70, 110);

  // Folder choice.
  SetUpPanel(Panel5, 400, 180);
  GroupBox5.SetBounds(4, 2, 392, 176);
  DirectoryListBox1.SetBounds(10, 18, 200, 122);
  DriveComboBox1.SetBounds(10, 146, 200, 21);
  SetUpButton(Button7, 220, 16, 164);
  SetUpButton(Button8, 220, 43, 164);
  SetUpButton(Button15, 220, 70, 164);
  SetUpButton(Button9, 220, 97, 164);
  Edit1.SetBounds(220, 127, 164, 21);
  SetUpButton(Button10, 220, 150, 164);
  Button10.Height = 22;
  // The new-folder entry and its button appear only after Button8 is pressed.
  Edit1.Visible = Button10.Visible = false;

  // Create-folder prompt (never shown).
  SetUpPanel(Panel2, 250, 60);
  SetUpButton(Button1, 40, 20, 75, W("Vytvoriť"));
  SetUpButton(Button2, 130, 20, 75, W("Zrušiť"));

  // Gauges.
  SetUpPanel(Panel6, 100, 230);
  Panel6.Picture.clear();
  GroupBox6.SetBounds(5, 2, 89, 224);
  Gauge1.SetBounds(8, 14, 32, 160);
  Gauge1.Orientation = forms::GaugeKind::Vertical;
  Gauge1.ForeColor = kBlue;
  Gauge2.SetBounds(48, 14, 32, 160);
  Gauge2.Orientation = forms::GaugeKind::Vertical;
  Gauge2.ForeColor = forms::colors::Lime;
  Image2.SetBounds(8, 182, 32, 32);
  Image2.Picture = "StopSign";
  Image3.SetBounds(48, 182, 32, 32);
  Image3.Picture = "StopSign";

  // Not enough space.
  SetUpPanel(Panel8, 306, 120);
  Image4.SetBounds(12, 12, 32, 32);
  Image4.Picture = "StopSign";
  SetUpLabel(Label14, 56, 16, "");
  SetUpLabel(Label15, 56, 40, "", 11, true);
  SetUpButton(Button14, 115, 80, 75);

  // Language.
  SetUpPanel(Panel10, 177, 177);
  SetUpLabel(Label30, 12, 10, "Language:", 11, true);
  ListBox1.SetBounds(12, 28, 153, 100);
  SetUpButton(Button16, 51, 140, 75, "Ok");
  Panel12.SetBounds(156, 6, 15, 15);
  Panel12.Picture = "StopSign";
  Panel12.BevelOuter = forms::BevelCut::None;
  Panel12.Hint = kExitHint;
  Panel12.ShowHint = true;

  // The form's own captions are the Slovak ones until a language is chosen.
  ApplyCaptions(TextsFor("1"));

  OnShow = [this] { FormShow(); };
  OnClose = [this](forms::CloseAction& action) { FormClose(action); };
  // The close box while a long step runs (the copy, the decoding): the step
  // stops at its next report and cleans up; the window closes after it.
  OnCloseDeferred = [this] { ended_ = true; };
  ListBox1.OnKeyPress = [this](char& key) { ListBox1KeyPress(key); };
  Button16.OnClick = [this] { Button16Click(); };
  Panel12.OnClick = [this] { Panel12Click(); };
  Button4.OnClick = [this] { Button4Click(); };
  Button3.OnClick = [this] { Button3Click(); };
  Button13.OnClick = [this] { Button13Click(); };
  Button12.OnClick = [this] { Button12Click(); };
  // Messages are pumped before each long step, so the press has been handled on screen first.
  Button5.OnClick = [this] {
    App().ProcessMessages();
    CheckSpaceDefault();
  };
  Button6.OnClick = [this] {
    App().ProcessMessages();
    ShowDirectoryChoice();
  };
  Button7.OnClick = [this] {
    App().ProcessMessages();
    CheckSpaceChosen();
  };
  Button8.OnClick = [this] { Button8Click(); };
  // The two cancel buttons both remove the staging and end the setup.
  Button9.OnClick = [this] { CancelInstallation(); };
  Button11.OnClick = [this] { CancelInstallation(); };
  Button10.OnClick = [this] {
    App().ProcessMessages();
    CreateAndSetDirectory();
  };
  Button14.OnClick = [this] { Button14Click(); };
  Button15.OnClick = [this] { Button15Click(); };
  DriveComboBox1.OnChange = [this] { DriveComboBox1Change(); };
}

// ---- language step ----

void TForm1::StartLanguageStep() {
  ResetWizardLayout();
  // The language offer and the titles come from the configuration file in the session's place.
  const LanguageOffer offer = ReadLanguageOffer(ConfigPath(session_.Place()));
  // The title is cut to 30 characters and NText to 60; Label28 gets the whole title.
  Label3.Caption = offer.MenoTitul.substr(0, 30);
  Label19.Caption = offer.NText.substr(0, 60);
  Label7.Caption = offer.MenoTitul.substr(0, 30);
  Label28.Caption = offer.MenoTitul;
  ListBox1.Items.Clear();
  ListBox1.ItemIndex = -1;
  // Example: with EN and SK offered the count is 2 and the list shows English and Slovensky; with
  // only CZ offered the count is 1 and code "2" applies at once; with none offered English
  // applies.
  const int offered = int{offer.EN} + int{offer.SK} + int{offer.CZ};
  if (offered >= 2) {
    if (offer.EN) ListBox1.Items.Add("English");
    if (offer.SK) ListBox1.Items.Add("Slovensky");
    if (offer.CZ) ListBox1.Items.Add(W("Česky"));
    Panel10.Visible = true;
    ListBox1.SetFocus();
  } else if (offered == 1) {
    // With a single language, Slovak is tested first, then Czech, else English.
    ApplyLanguage(offer.SK ? "1" : offer.CZ ? "2" : "3");
  } else {
    ApplyLanguage("3");
  }
}

void TForm1::ApplyLanguage(const std::string& language_code) {
  LanguageCode = language_code;
  // Texts() depends on LanguageCode, so the code must be set first.
  ApplyCaptions(Texts());
  Label11.Left = 30;
  Label11.Top = kH - 80;
  Label11.Caption = Texts().package_note;
  Label11.Visible = true;
  Panel3.Visible = true;
  // "Yes" is the question's default, as in a Windows question box.
  Button3.SetFocus();
}

void TForm1::ApplyCaptions(const SetupTexts& t) {
  GroupBox1.Caption = t.GroupBox1;
  GroupBox3.Caption = t.GroupBox3;
  GroupBox4.Caption = t.GroupBox4;
  GroupBox5.Caption = t.GroupBox5;
  Label1.Caption = t.Label1;
  Label13.Caption = t.Label13;
  Label6.Caption = t.Label6;
  Label8.Caption = t.Label8;
  Label14.Caption = t.Label14;
  Label17.Caption = t.Label17;
  Label29.Caption = t.Label29;
  Label31.Caption = t.Label31;
  Button3.Caption = t.Button3;
  Button4.Caption = t.Button4;
  Button5.Caption = t.Button5;
  Button6.Caption = t.Button6;
  Button7.Caption = t.Button7;
  Button8.Caption = t.Button8;
  Button9.Caption = t.Button9;
  Button10.Caption = t.Button10;
  Button11.Caption = t.Button11;
  Button12.Caption = t.Button12;
  Button13.Caption = t.Button13;
  Button14.Caption = t.Button14;
  Button15.Caption = t.Button15;
}

void TForm1::ListBox1KeyPress(char& key) {
  // Enter in the list acts as the OK button.
  if (key == '\r') Button16Click();
}

void TForm1::Button16Click() {
  const int index = ListBox1.ItemIndex;
  // With no selection (-1) the click does nothing and the panel stays.
  if (index < 0 || index >= ListBox1.Items.Count()) return;
  const std::string item = ListBox1.Items[index];
  Panel10.Visible = false;
  // The item is matched by its displayed text; any other item, English included, gives code "3".
  if (item == "Slovensky") ApplyLanguage("1");
  else if (item == W("Česky")) ApplyLanguage("2");
  else ApplyLanguage("3");
}

void TForm1::Panel12Click() {
  CleanUpStaging();
  EndSetup();
}

// ---- confirmation and licence ----

void TForm1::Button4Click() {
  CleanUpStaging();
  EndSetup();
}

void TForm1::ShowLicencePanel() {
  PlacePanel(Panel7);
  // The heading's width as drawn: about 6 pixels a character in bold 8 point.
  const int heading_width = static_cast<int>(Label13.Caption.size()) * 6;
  // Example: a 25-character heading is 150 wide, more than 130, so Label28 moves to 160; shorter
  // headings put it at 105 for English and 130 otherwise.
  if (heading_width > 130) Label28.Left = heading_width + 10;
  else Label28.Left = LanguageCode == "3" ? 105 : 130;
  Panel7.Visible = true;
  // The licence text takes the keys (its arrows scroll it), so a second
  // Enter after "Yes" accepts nothing unread.
  Memo1.SetFocus();
}

void TForm1::Button13Click() {
  CleanUpStaging();
  EndSetup();
}

void TForm1::CoverFolderPanels(bool covered) {
  // While covered, both folder panels are disabled and focus goes to Button14; uncovering gives
  // focus back to whichever folder panel is showing, checking Panel5 first.
  Panel4.Enabled = Panel5.Enabled = !covered;
  if (covered) Button14.SetFocus();
  else if (Panel5.Visible) DirectoryListBox1.SetFocus();
  else if (Panel4.Visible) Button5.SetFocus();
}

void TForm1::Button12Click() {
  Panel7.Visible = false;
  ShowDirectorySetting();
}

// ---- ways out ----

void TForm1::EndSetup() {
  // ended_ is set before closing, so a step still pumping messages stops at its next report, and
  // Fail or EndWith keep the exit status already set.
  ended_ = true;
  Close();
  App().Terminate();
}

void TForm1::FormClose(forms::CloseAction&) {
  // The close box is a way out like the cancel buttons.
  CleanUpStaging();
  // The close box only marks the end; the step that is running notices it when it pumps messages.
  ended_ = true;
}

void TForm1::StopOnSignal(int signal_number) {
  // The status comes from the signal number and is set before the clean-up, so the exit reports
  // the signal.
  ExitStatus = ExitStatusForSignal(signal_number);
  CleanUpStaging();
  EndSetup();
}

// The session writes any clean-up problems to standard error; its result is passed back.
bool TForm1::CleanUpStaging() { return session_.CleanUp(std::cerr); }

}  // namespace setup
