// The generation run of the generator window: "Vytvor", the stop button and
// the run itself.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/convert.h"
#include "platform/cp1250.h"
#include "tivra/generator_window.h"
#include "tivra/number_filter.h"
#include "tivra/ticket_bits.h"
#include "tivra/ticket_line.h"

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

bool TForm2::ListContainsNumbersText(std::string_view numbers_text) {
  if (ScanListForDuplicates) return ContainsNumbersText(TextListBox1.Items.Items(), numbers_text);
  return ticket_tails_.Contains(TextListBox1.Items, numbers_text);
}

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

  random_.SetSeed(SeedFromTimeOfDay(App().UtcNow()));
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
  TextListBox1.Items.Reserve(requested);
  run_tickets_.Start(TextListBox1.Items, requested);

  // The count, the filter and its fields are the window's to change, and
  // they can change only while messages are handled: the drawer made from
  // them is made again after every pump that handled anything, which is as
  // if they were read for every ticket.
  std::optional<TicketDrawer> drawer;
  std::array<int, kMaxTicketNumbers> numbers;
  const TicketBitsTextWriter write_bits_text = FastestTicketBitsTextWriter();
  // The ticket's line, built in place for every attempt: the prefix of the
  // next serial, counted on after every ticket taken, and the numbers.
  std::array<char, kPrefixLength + kMaxTicketNumbers * kLongestNumberText> line;
  char* const numbers_text = WriteSerialPrefix(line.data(), 1, kGeneratedMarker);
  int next = 1;
  while (next <= requested) {
    Gauge1.Progress = next;
    const bool handled = App().ProcessMessages();
    if (StopRequested) break;
    if (handled || !drawer)
      drawer.emplace(ComboBox2.ItemIndex + 1, range, CurrentTicketFilter(SureNumberCount));
    const char* end;
    std::optional<TicketBits> bits;
    if (drawer->DrawsBits()) {
      bits = drawer->DrawBits(random_);
      end = write_bits_text(numbers_text, *bits, drawer->Count());
    } else {
      drawer->DrawSorted(random_, numbers);
      end = WriteNumbersText(numbers_text,
                             std::span<const int>(numbers.data(), static_cast<size_t>(drawer->Count())));
    }
    if (CheckBox1.Checked) {
      // The run's own set answers from the bits while the list holds only
      // this run's tickets; the scan the benchmark compares with never asks
      // it.
      const std::optional<bool> known =
          bits && !ScanListForDuplicates ? run_tickets_.Contains(TextListBox1.Items, *bits) : std::nullopt;
      if (known ? *known
                : ListContainsNumbersText(std::string_view(numbers_text, static_cast<size_t>(end - numbers_text))))
        continue;
    }
    ++next;
    TextListBox1.Items.AddText(std::string_view(line.data(), static_cast<size_t>(end - line.data())));
    // Without duplicate control the set is not kept: the list moves on
    // without it, and from then on it has no answer.
    if (bits && CheckBox1.Checked) run_tickets_.Added(TextListBox1.Items, *bits);
    AdvanceSerialPrefix(line.data());
  }
}

}  // namespace tivra
