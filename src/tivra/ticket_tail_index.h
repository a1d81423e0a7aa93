#pragma once
// An index of the numbers parts (the tails from the tenth character) of the
// lines of a ticket list, for the duplicate control of a generation run.
//
// The list's lines stay the one source of truth: the index holds no text of
// its own, only the positions of lines in the list and the hashes of their
// tails, and it brings itself up to date from the list before every look-up.
// The list's revisions tell it how: lines only appended since the last
// look-up are added to the index; any other change (emptying, opening a
// file, editing or deleting a line, taking another list) makes it index the
// whole list again. So whoever changes the list, by whatever call, needs to
// do nothing for the index, and each look-up of a run costs O(1) on average
// with no allocation once the table has grown to the list's size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/strings.h"
#include "tivra/control_group.h"

namespace tivra {

// The hash the index keeps of a tail.
uint32_t TicketTailHash(std::string_view tail);

class TicketTailIndex {
 public:
  // Whether some line of `lines`, taken from its tenth character, equals
  // `numbers_text` (a line shorter than ten characters has an empty tail):
  // the same answer as ContainsNumbersText on the same lines.
  bool Contains(const forms::Strings& lines, std::string_view numbers_text);

  // Brings the index up to date with `lines`.
  void Refresh(const forms::Strings& lines);

  // How often the whole list was indexed again (for tests).
  int Rebuilds() const { return rebuilds_; }

 private:
  // The table is open addressing over groups of kControlGroup places
  // (control_group.h). Each place has a control byte, kFreeControl or seven
  // bits of its tail's hash, and a slot with the whole hash and the line. A
  // look-up compares a whole group of control bytes at once and reads a
  // slot only where the seven bits agree, so a tail that is not there
  // (nearly every look-up of a run) costs one small read in the common
  // case; the slots, eight times larger, are touched only to add a line.
  struct Slot {
    uint32_t hash;
    int32_t line;
  };

  void Rebuild(const forms::Strings& lines);
  // Makes room for `lines` tails, keeping the table at most half full.
  void Reserve(size_t lines);
  // Looks for `tail` with hash `hash` among the tails of `lines`.
  ControlProbe Find(const std::vector<std::string>& lines, std::string_view tail, uint32_t hash) const;
  // The first free place on the probe sequence of `hash`.
  size_t FreePlace(uint32_t hash) const;
  void Put(size_t place, uint32_t hash, int32_t line);
  // Adds line `line` unless a line with the same tail is indexed already.
  void Insert(const std::vector<std::string>& lines, int32_t line);

  std::vector<uint8_t> control_;  // kControlGroup times a power of two in size, or empty
  std::vector<Slot> slots_;       // as many as control_
  // The latest look-up that found nothing: its text, hash and the free place
  // its probe ended at. A generation run appends the line it just looked up,
  // which then goes there without being hashed and probed again.
  std::string missed_text_;
  uint32_t missed_hash_ = 0;
  size_t missed_place_ = 0;
  bool missed_ = false;
  const forms::Strings* source_ = nullptr;
  uint64_t revision_ = 0;
  uint64_t rewrites_ = 0;
  int indexed_ = 0;  // lines of the list that are in the index
  int rebuilds_ = 0;
};

}  // namespace tivra
