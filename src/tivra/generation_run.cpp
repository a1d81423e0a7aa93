#include "tivra/generation_run.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "tivra/ticket_line.h"

namespace tivra {

int GenerationRun::Run(forms::Strings& list, int tickets, int range, uint32_t seed, RunWindow& window) {
  if (range >= kTicketBitsLimit)
    throw std::invalid_argument("a run draws from ranges below " + std::to_string(kTicketBitsLimit));
  RandomSource random(seed);
  list.Reserve(tickets);
  run_tickets_.Start(list, tickets);

  // The drawer is made from the inputs whenever they are read, which is as
  // if they were read for every ticket.
  RunInputs inputs;
  std::optional<TicketDrawer> drawer;
  const TicketBitsTextWriter write_text = FastestTicketBitsTextWriter();
  // The ticket's line, built in place for every attempt: the prefix of the
  // next serial, counted on after every ticket taken, and the numbers (the
  // writer may use four characters per number).
  std::array<char, kPrefixLength + kMaxTicketNumbers * 4> line;
  char* const numbers_text = WriteSerialPrefix(line.data(), 1, kGeneratedMarker);
  int next = 1;
  while (next <= tickets) {
    if (window.Pump(next) || !drawer) {
      inputs = window.Inputs();
      if (inputs.stop_requested) break;
      drawer.emplace(inputs.count, range, inputs.filter);
    }
    const TicketBits bits = drawer->DrawBits(random);
    const char* const end = write_text(numbers_text, bits, drawer->Count());
    if (inputs.duplicate_control &&
        Holds(list, bits, std::string_view(numbers_text, static_cast<size_t>(end - numbers_text))))
      continue;
    ++next;
    list.AddText(std::string_view(line.data(), static_cast<size_t>(end - line.data())));
    // Without duplicate control the set is not kept: the list moves on
    // without it, and from then on it has no answer.
    if (inputs.duplicate_control) run_tickets_.Added(list, bits);
    AdvanceSerialPrefix(line.data());
  }
  return next - 1;
}

bool GenerationRun::Holds(const forms::Strings& list, TicketBits bits, std::string_view numbers_text) {
  if (const std::optional<bool> known = run_tickets_.Contains(list, bits)) return *known;
  return ticket_tails_.Contains(list, numbers_text);
}

}  // namespace tivra
