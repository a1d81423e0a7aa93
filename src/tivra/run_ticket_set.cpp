#include "tivra/run_ticket_set.h"

#include <algorithm>

#include "tivra/control_group.h"

namespace tivra {

namespace {

uint64_t TicketHash(TicketBits bits) {
  uint64_t h = bits.low * 0x9E3779B97F4A7C15ull ^ bits.high * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 32;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 29);
}

uint8_t Tag(uint64_t hash) { return static_cast<uint8_t>(hash >> 57); }

}  // namespace

void RunTicketSet::Start(const forms::Strings& lines, int tickets) {
  size_t size = kControlGroup;
  while (size < 2 * static_cast<size_t>(std::max(tickets, 1))) size *= 2;
  if (control_.size() != size) {
    control_.assign(size, kFreeControl);
    tickets_.assign(size, TicketBits{});
  } else {
    std::fill(control_.begin(), control_.end(), kFreeControl);
  }
  held_ = 0;
  source_ = &lines;
  revision_ = lines.Revision();
  rewrites_ = lines.Rewrites();
  following_ = lines.Count() == 0;
}

bool RunTicketSet::Follows(const forms::Strings& lines) const {
  return following_ && source_ == &lines && lines.Revision() == revision_ && lines.Rewrites() == rewrites_;
}

ControlProbe RunTicketSet::Find(TicketBits bits, uint64_t hash) const {
  // At most half the places are taken (Added stops short of that), so a
  // group with a free place comes long before the sequence has gone round.
  return ProbeControl(control_, hash, Tag(hash), [&](size_t place) {
    return tickets_[place].low == bits.low && tickets_[place].high == bits.high;
  });
}

std::optional<bool> RunTicketSet::Contains(const forms::Strings& lines, TicketBits bits) const {
  if (!Follows(lines)) return std::nullopt;
  return Find(bits, TicketHash(bits)).found;
}

void RunTicketSet::Added(const forms::Strings& lines, TicketBits bits) {
  // The list must have moved on by exactly this one append, and the table
  // stays at most half full.
  following_ = following_ && source_ == &lines && lines.Revision() == revision_ + 1 &&
               lines.Rewrites() == rewrites_ && 2 * (held_ + 1) <= control_.size();
  if (!following_) return;
  revision_ = lines.Revision();
  const uint64_t hash = TicketHash(bits);
  const ControlProbe place = Find(bits, hash);
  if (!place.found && place.place < control_.size()) {
    control_[place.place] = Tag(hash);
    tickets_[place.place] = bits;
    ++held_;
  }
}

}  // namespace tivra
