// The filter choice and the two filter panels of the generator window: the
// forbidden numbers of the last draw (Panel2) and the sure numbers (Panel3).
// Their fields keep their texts for the life of the program; only the
// panels' "Zmazať" buttons empty them.
#include "platform/cp1250.h"
#include "tivra/generator_window.h"
#include "forms/label_setup.h"
#include "tivra/number_filter.h"

namespace tivra {

using platform::W;

// Lays out both panels' titles, fields and buttons and wires the filter choice and the four panel
// buttons; the fields' order in ForbiddenFields and SureFields is also their order on screen.
void TForm2::SetUpFilterPanels() {
  SetUpLabel(Label40, 12, 10, 249, W("Filter 1 - zakázané čísla posledného ťahu"));
  Label40.Font.Bold = true;
  const std::vector<forms::Edit*> forbidden = ForbiddenFields();
  // Ten fields to a row, 25 pixels apart and 28 pixels between rows: field 13 goes to column 3 of
  // row 1, left 12 + 75 = 87, top 36 + 28 = 64.
  for (int i = 0; i < kForbiddenFieldCount; ++i)
    forbidden[static_cast<size_t>(i)]->SetBounds(12 + 25 * (i % 10), 36 + 28 * (i / 10), 24, 21);
  Button11.SetBounds(40, 98, 75, 25);
  Button11.Caption = W("Zmazať");
  Button9.SetBounds(158, 98, 75, 25);
  Button9.Caption = W("Zatvoriť");

  SetUpLabel(Label41, 12, 10, 233, "Filter 2: Tutovky");
  Label41.Font.Bold = true;
  const std::vector<forms::Edit*> sure = SureFields();
  // One row, 44 pixels apart: the fifth field (i = 4) starts at 24 + 176 = 200.
  for (int i = 0; i < kSureFieldCount; ++i)
    sure[static_cast<size_t>(i)]->SetBounds(24 + 44 * i, 34, 33, 21);
  Button13.SetBounds(36, 68, 75, 25);
  Button13.Caption = W("Zmazať");
  Button12.SetBounds(146, 68, 75, 25);
  Button12.Caption = W("Zatvoriť");

  ComboBox4.OnChange = [this] { ComboBox4Change(); };
  Button9.OnClick = [this] { Button9Click(); };
  Button11.OnClick = [this] { Button11Click(); };
  Button12.OnClick = [this] { Button12Click(); };
  Button13.OnClick = [this] { Button13Click(); };
}

std::vector<forms::Edit*> TForm2::ForbiddenFields() {
  return {&Edit34, &Edit35, &Edit36, &Edit37, &Edit38, &Edit39, &Edit40,
          &Edit41, &Edit42, &Edit43, &Edit44, &Edit45, &Edit46, &Edit47,
          &Edit48, &Edit49, &Edit50, &Edit51, &Edit52, &Edit53};
}

std::vector<forms::Edit*> TForm2::SureFields() {
  return {&Edit54, &Edit55, &Edit56, &Edit57, &Edit58};
}

void TForm2::ComboBox4Change() {
  // The list's item order must follow NumberFilter's order, since the index is cast straight to
  // it.
  switch (static_cast<NumberFilter>(ComboBox4.ItemIndex)) {
    case NumberFilter::None:
      Panel2.Visible = false;
      Panel3.Visible = false;
      EnableInputs();
      break;
    // Opening a panel takes the input lock and hides the other panel, so at most one filter panel
    // shows; the lock is released by that panel's "Zatvoriť" or by choosing None.
    case NumberFilter::Forbidden:
      DisableInputs();
      Panel3.Visible = false;
      Panel2.Visible = true;
      break;
    case NumberFilter::Sure:
      DisableInputs();
      Panel2.Visible = false;
      Panel3.Visible = true;
      break;
    // Even and Odd need no numbers: no panel opens, and the panels and the lock stay as they were.
    case NumberFilter::Even:
    case NumberFilter::Odd:
      break;
  }
}

// The choice and the field texts stay, so the filter still applies when a run reads it.
void TForm2::Button9Click() {
  Panel2.Visible = false;
  EnableInputs();
}

void TForm2::Button12Click() {
  Panel3.Visible = false;
  EnableInputs();
}

// Only the texts go; the filter choice is kept, and a run reads whatever the fields hold when it
// starts.
void TForm2::Button11Click() {
  for (forms::Edit* field : ForbiddenFields()) field->Text.clear();
}

void TForm2::Button13Click() {
  for (forms::Edit* field : SureFields()) field->Text.clear();
}

}  // namespace tivra
