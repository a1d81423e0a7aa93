// The generator window's input lock, shared by generation, the filter
// panels, the window's closing and the draw-check panel.
#include "tivra/generator_window.h"

namespace tivra {

std::vector<forms::Control*> TForm2::LockedInputs() {
  return {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &Button1, &Button2,
          &Button3,   &Button4,   &Button7,   &Button8,   &Button10};
}

void TForm2::DisableInputs() {
  for (forms::Control* input : LockedInputs()) input->Enabled = false;
  // The report's save button on the draw-check panel is locked too; only the
  // draw check enables it again, so EnableInputs leaves it alone.
  BitBtn2.Enabled = false;
}

void TForm2::EnableInputs() {
  for (forms::Control* input : LockedInputs()) input->Enabled = true;
}

}  // namespace tivra
