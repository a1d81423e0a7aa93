#pragma once
// A list of texts (Windows-1250) as held by list boxes, drop-down lists and
// memos. Every change bumps a revision so that a window back-end can tell
// cheaply whether to repaint, and whether only lines were appended.
//
// A list emptied by Clear keeps the storage of up to kSpareLines of its
// lines, and AddText writes new lines into it: a list that is filled,
// emptied and filled again (a generation run after another) allocates and
// frees nothing per line.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace forms {

class Strings {
 public:
  Strings() = default;
  Strings(const Strings& other) : items_(other.items_) {}
  // Taking another list's lines is a change like any other: the revisions
  // move on from this list's own, never back to the other's.
  Strings& operator=(const Strings& other) {
    if (this != &other) Assign(other.items_);
    return *this;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
  const std::vector<std::string>& Items() const { return items_; }

  // The most lines whose storage Clear keeps for AddText.
  static constexpr size_t kSpareLines = 30000;

  int Add(std::string text) {
    items_.push_back(std::move(text));
    ++revision_;
    return Count() - 1;
  }
  // Appends a copy of `text`, in the storage of a line Clear let go when
  // there is one.
  int AddText(std::string_view text) {
    if (spare_.empty()) return Add(std::string(text));
    std::string line = std::move(spare_.back());
    spare_.pop_back();
    line.assign(text);
    return Add(std::move(line));
  }
  void Clear() {
    if (items_.empty()) return;
    // The lines become the spares, and the spares' emptied array (which has
    // room for as many lines) becomes the list's.
    if (items_.size() <= kSpareLines) {
      spare_.clear();
      std::swap(items_, spare_);
    } else {
      items_.clear();
    }
    ++revision_;
    ++rewrites_;
  }
  void Set(int i, std::string text) {
    items_.at(static_cast<size_t>(i)) = std::move(text);
    ++revision_;
    ++rewrites_;
  }
  void Delete(int i) {
    if (i < 0 || i >= Count()) throw std::out_of_range("Strings::Delete: no such line");
    items_.erase(items_.begin() + i);
    ++revision_;
    ++rewrites_;
  }
  void Assign(std::vector<std::string> items) {
    items_ = std::move(items);
    ++revision_;
    ++rewrites_;
  }
  void Reserve(int n) { items_.reserve(static_cast<size_t>(n < 0 ? 0 : n)); }
  int IndexOf(const std::string& text) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == text) return static_cast<int>(i);
    return -1;
  }

  // Any change at all.
  uint64_t Revision() const { return revision_; }
  // Changes other than appending at the end.
  uint64_t Rewrites() const { return rewrites_; }

 private:
  std::vector<std::string> items_;
  std::vector<std::string> spare_;  // lines let go by Clear, for AddText
  uint64_t revision_ = 0;
  uint64_t rewrites_ = 0;
};

}  // namespace forms
