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

namespace tivra {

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
  // One place of the open-addressing table: a line whose tail no earlier
  // indexed line has, with the low 32 bits of the tail's hash.
  struct Slot {
    uint32_t hash = 0;
    int32_t line = kNoLine;
  };
  static constexpr int32_t kNoLine = -1;

  void Rebuild(const forms::Strings& lines);
  // Makes room for `lines` tails, keeping the table at most half full.
  void Reserve(size_t lines);
  // Adds line `line` unless a line with the same tail is indexed already.
  void Insert(const std::vector<std::string>& lines, int32_t line);

  std::vector<Slot> slots_;  // a power of two in size, or empty
  // The latest look-up that found nothing: its text, hash and the free place
  // its probe ended at. A generation run appends the line it just looked up,
  // which then goes there without being hashed and probed again.
  std::string missed_text_;
  uint32_t missed_hash_ = 0;
  size_t missed_slot_ = 0;
  bool missed_ = false;
  const forms::Strings* source_ = nullptr;
  uint64_t revision_ = 0;
  uint64_t rewrites_ = 0;
  int indexed_ = 0;  // lines of the list that are in the index
  int rebuilds_ = 0;
};

}  // namespace tivra
