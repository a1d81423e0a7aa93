#pragma once
// The tickets a generation run has put into the list, as bits, for the
// run's duplicate control: whether a ticket is there is answered from its
// bits alone, with no text read, copied or hashed. A ticket's numbers text
// is made from its bits and from nothing else, so two tickets have the same
// line tail exactly when they have the same bits.
//
// That answer holds only while the list holds nothing but those tickets,
// and the list's revisions tell whether it does: the set starts on an empty
// list and follows it append by append. After any other change to the list,
// or beyond the size it was started for, it has no answer, and the run asks
// the list's tail index instead.
#include <cstdint>
#include <optional>
#include <vector>

#include "forms/strings.h"
#include "tivra/control_group.h"
#include "tivra/ticket_bits.h"

namespace tivra {

class RunTicketSet {
 public:
  // Starts on `lines` for up to `tickets` tickets; the set answers only if
  // `lines` is empty. The storage of an earlier run is kept.
  void Start(const forms::Strings& lines, int tickets);

  // Whether `lines` holds the ticket `bits`, or nothing when the set cannot
  // tell.
  std::optional<bool> Contains(const forms::Strings& lines, TicketBits bits) const;

  // `lines` has just had the line of the ticket `bits` appended.
  void Added(const forms::Strings& lines, TicketBits bits);

 private:
  // Open addressing over groups of kControlGroup places, as in
  // TicketTailIndex: a control byte per place (kFreeControl, or seven bits
  // of the ticket's hash) and the ticket's bits, read only where the seven
  // bits agree.
  bool Follows(const forms::Strings& lines) const;
  ControlProbe Find(TicketBits bits, uint64_t hash) const;

  std::vector<uint8_t> control_;  // kControlGroup times a power of two, or empty
  std::vector<TicketBits> tickets_;
  size_t held_ = 0;
  // The list followed and where it stood after the last ticket added.
  const forms::Strings* source_ = nullptr;
  uint64_t revision_ = 0;
  uint64_t rewrites_ = 0;
  bool following_ = false;
};

}  // namespace tivra
