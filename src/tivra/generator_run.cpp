// The generation run of the generator window: "Vytvor", the stop button, and
// the window's side of a run (its controls read, its messages pumped); the
// run itself is a GenerationRun.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/convert.h"
#include "platform/cp1250.h"
#include "tivra/generator_window.h"
#include "tivra/number_filter.h"

namespace tivra {

namespace {

constexpr int kMaxTickets = 30000;

std::vector<std::string> Texts(const std::vector<forms::Edit*>& fields) {
  std::vector<std::string> texts;
  texts.reserve(fields.size());
  for (const forms::Edit* field : fields) texts.push_back(field->Text);
  return texts;
}

NumberFilter ChosenFilter(const forms::ComboBox& choice) {
  return choice.ItemIndex >= 0 && choice.ItemIndex <= static_cast<int>(NumberFilter::Odd)
             ? static_cast<NumberFilter>(choice.ItemIndex)
             : NumberFilter::None;
}

}  // namespace

// What a run sees of the window: the gauge and the message pump, and the
// controls the player can change during the run.
class TForm2::RunControls : public RunWindow {
 public:
  explicit RunControls(TForm2& form) : form_(form) {}
  bool Pump(int next) override {
    form_.Gauge1.Progress = next;
    return form_.App().ProcessMessages();
  }
  RunInputs Inputs() override {
    RunInputs inputs;
    inputs.stop_requested = form_.StopRequested;
    inputs.duplicate_control = form_.CheckBox1.Checked;
    inputs.count = form_.ComboBox2.ItemIndex + 1;
    inputs.filter = form_.CurrentTicketFilter(form_.SureNumberCount);
    return inputs;
  }

 private:
  TForm2& form_;
};

void TForm2::SetUpGeneration() {
  SetUpFilterPanels();
  Button4.OnClick = [this] { Button4Click(); };
  BitBtn3.OnClick = [this] { BitBtn3Click(); };
  // Closing the window during a run stops the run; the window closes once
  // the run has returned (the form library defers the close until then).
  OnCloseDeferred = [this] { StopRequested = true; };
}

void TForm2::Button4Click() { GenerateTickets(); }

void TForm2::BitBtn3Click() { StopRequested = true; }

TicketFilter TForm2::CurrentTicketFilter(int sure_count) {
  TicketFilter filter;
  filter.kind = ChosenFilter(ComboBox4);
  if (filter.kind == NumberFilter::Forbidden) {
    for (const forms::Edit* field : ForbiddenFields())
      filter.forbidden.push_back(ForbiddenValue(field->Text));
  } else if (filter.kind == NumberFilter::Sure) {
    const std::vector<forms::Edit*> fields = SureFields();
    for (int p = 0; p < sure_count && p < kSureFieldCount; ++p)
      filter.sure.push_back(SureNumber(fields[static_cast<size_t>(p)]->Text));
  }
  return filter;
}

void TForm2::GenerateTickets() {
  // Sure numbers that could never be accepted at their positions would keep
  // a run drawing for ever: such a run does not start, and nothing changes.
  if (ChosenFilter(ComboBox4) == NumberFilter::Sure) {
    const int range = platform::StrToInt(ComboBox3.Text());
    const int count = ComboBox2.ItemIndex + 1;
    const int taking_part = std::min(tivra::SureNumberCount(Texts(SureFields())), count);
    if (!SureNumbersUsable(CurrentTicketFilter(taking_part).sure, range)) {
      App().ShowMessage(platform::W("Tutovky musia byť rôzne čísla od 1 do ") +
                        platform::IntToStr(range) + ".");
      return;
    }
  }

  const uint32_t seed = SeedFromTimeOfDay(App().UtcNow());
  const int range = platform::StrToInt(ComboBox3.Text());
  DrawBound = range + 1;
  StopRequested = false;
  TextListBox1.Items.Clear();

  // However the run ends, even by an error, the stop button goes and the
  // lock is released.
  struct RunEnd {
    TForm2& form;
    ~RunEnd() {
      form.running_ = false;
      form.BitBtn3.Visible = false;
      form.EnableInputs();
    }
  } run_end{*this};

  if (Edit1.Text.empty()) return;
  const int requested = platform::TryStrToInt(Edit1.Text).value_or(0);
  if (requested < 1 || requested > kMaxTickets) return;

  Gauge1.MinValue = 0;
  Gauge1.MaxValue = requested;
  Gauge1.Progress = 0;
  DisableInputs();
  SureNumberCount = tivra::SureNumberCount(Texts(SureFields()));
  BitBtn3.Visible = true;
  running_ = true;
  RunControls controls(*this);
  generation_.Run(TextListBox1.Items, requested, range, seed, controls);
}

}  // namespace tivra
