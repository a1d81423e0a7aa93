#include "tivra/ticket_tail_index.h"

#include "tivra/ticket_line.h"

namespace tivra {

void TicketTailIndex::Rebuild(const forms::Strings& lines) {
  tails_.clear();
  indexed_ = 0;
  source_ = &lines;
  rewrites_ = lines.Rewrites();
  ++rebuilds_;
}

void TicketTailIndex::Refresh(const forms::Strings& lines) {
  if (source_ == &lines && revision_ == lines.Revision()) return;
  if (source_ != &lines || rewrites_ != lines.Rewrites() || lines.Count() < indexed_)
    Rebuild(lines);
  if (tails_.bucket_count() < static_cast<size_t>(lines.Count()))
    tails_.reserve(static_cast<size_t>(lines.Count()) * 2);
  for (; indexed_ < lines.Count(); ++indexed_) tails_.insert(LineNumbersText(lines[indexed_]));
  revision_ = lines.Revision();
}

bool TicketTailIndex::Contains(const forms::Strings& lines, const std::string& numbers_text) {
  Refresh(lines);
  return tails_.count(numbers_text) > 0;
}

}  // namespace tivra
