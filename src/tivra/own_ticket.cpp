// The player's own ticket: the ten number fields and the serial field of the
// entry row become one ticket line at the end of the list.
#include "platform/convert.h"
#include "platform/cp1250.h"
#include "tivra/generator_window.h"
#include "tivra/ticket_line.h"

namespace tivra {

using platform::W;

std::array<forms::Edit*, 10> TForm2::OwnTicketFields() {
  return {&Edit23, &Edit24, &Edit25, &Edit26, &Edit27,
          &Edit28, &Edit29, &Edit30, &Edit31, &Edit32};
}

void TForm2::Button8Click() { InsertOwnTicket(); }

void TForm2::InsertOwnTicket() {
  const auto fields = OwnTicketFields();
  std::vector<int> numbers;
  bool any_filled = false;
  bool malformed = false;
  for (const forms::Edit* field : fields) {
    if (field->Text.empty()) continue;
    any_filled = true;
    const auto value = platform::TryStrToInt(field->Text);
    if (!value) malformed = true;
    else if (*value != 0) numbers.push_back(*value);
  }
  if (malformed || !any_filled) {
    App().ShowMessage(W("Niektoré číslo je v nekorektnom formáte"));
    return;
  }
  for (size_t i = 0; i < numbers.size(); ++i) {
    for (size_t j = i + 1; j < numbers.size(); ++j) {
      if (numbers[i] == numbers[j]) {
        App().ShowMessage(W("Niektoré čísla sa rovnajú"));
        return;
      }
    }
  }
  // A typed serial keeps its first five characters. The fallback, the list
  // length plus one, keeps its last five digits once it needs six, so the
  // numbers still start at the tenth character.
  const std::string prefix = Edit33.Text.empty()
                                 ? SerialPrefix(TextListBox1.Items.Count() + 1, kOwnMarker)
                                 : SerialPrefix(Edit33.Text.substr(0, kSerialWidth), kOwnMarker);
  TextListBox1.Items.Add(prefix + NumbersText(numbers));
  for (forms::Edit* field : fields) field->Text.clear();
}

}  // namespace tivra
