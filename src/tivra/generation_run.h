#pragma once
// A generation run with no window: it fills a ticket list with tickets drawn
// under the settings a window gives it, checking for duplicates as it goes,
// and lets the window handle its messages before every ticket attempt.
#include <cstdint>
#include <string_view>

#include "forms/strings.h"
#include "tivra/random_source.h"
#include "tivra/run_ticket_set.h"
#include "tivra/ticket_bits.h"
#include "tivra/ticket_draw.h"
#include "tivra/ticket_tail_index.h"

namespace tivra {

// What the player can change while a run goes on.
struct RunInputs {
  bool stop_requested = false;
  bool duplicate_control = false;
  int count = 1;  // numbers per ticket
  TicketFilter filter;
};

// The window's side of a run.
class RunWindow {
 public:
  virtual ~RunWindow() = default;
  // Shows `next`, the number of the ticket being made, and handles the
  // window's pending messages; true when anything may have been handled.
  virtual bool Pump(int next) = 0;
  // The inputs as the window's controls say now. The run reads them before
  // its first attempt and again after every pump that handled something:
  // only then can they have changed.
  virtual RunInputs Inputs() = 0;
};

class GenerationRun {
 public:
  // Appends up to `tickets` tickets of numbers from 1 to `range` (below
  // kTicketBitsLimit; std::invalid_argument otherwise) to `list`, drawn from
  // a random source seeded with `seed`, each line the next serial's prefix
  // and the numbers ascending. A ticket whose numbers some line of the list
  // already has is drawn again while duplicate control is on. Ends when all
  // are made or the window asks for a stop; returns how many were made.
  // A filter that leaves too few numbers throws std::invalid_argument.
  int Run(forms::Strings& list, int tickets, int range, uint32_t seed, RunWindow& window);

 private:
  // Whether some line of `list` has the ticket's numbers. The run's own set
  // answers from the bits while the list holds nothing but this run's
  // tickets; otherwise the list's tail index answers from the text.
  bool Holds(const forms::Strings& list, TicketBits bits, std::string_view numbers_text);

  // Both keep their storage from run to run.
  RunTicketSet run_tickets_;
  TicketTailIndex ticket_tails_;
};

}  // namespace tivra
