#include "uninstaller/removal.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

#include "platform/beneath.h"
#include "platform/host_path.h"
#include "install_rules/log_keys.h"
#include "install_rules/uninstall_log.h"
#include "uninstaller/removal_journal.h"

namespace uninstaller {
namespace stdfs = std::filesystem;
namespace lk = setup::log_keys;

namespace {

enum class Outcome { Removed, Left, KeptNotEmpty };

// Names looked at in a folder that should hold only the log, the
// uninstaller and the next folder down.
constexpr size_t kMaxNamesLooked = 64;

bool Is(const std::error_code& ec, std::errc e) { return ec == std::make_error_code(e); }

// The folder a name lies in, opened from its root step by step without
// following a link; `gone` when a step is missing (so is the name).
platform::FolderHandle OpenParent(const stdfs::path& root, const stdfs::path& host,
                                  std::string& name, bool& gone, std::string& reason) {
  gone = false;
  std::error_code ec;
  std::vector<std::string> steps = platform::StepsOf(host.lexically_relative(root), ec);
  if (ec || steps.empty()) {
    reason = "cannot be reached from its folder";
    return {};
  }
  name = steps.back();
  steps.pop_back();
  const platform::FolderHandle top = platform::OpenFolder(root, ec);
  platform::FolderHandle parent;
  if (top.IsOpen()) parent = platform::OpenBeneath(top, steps, ec);
  if (parent.IsOpen()) return parent;
  if (Is(ec, std::errc::no_such_file_or_directory)) gone = true;
  else if (Is(ec, std::errc::too_many_symbolic_link_levels)) reason = "lies behind a symbolic link";
  else reason = ec.message();
  return {};
}

// Removes one name of the plan; `reason` says why it stays.
Outcome RemoveName(const RemovalItem& item, std::string& reason) {
  const stdfs::path root = item.root.empty() ? item.host.parent_path() : item.root;
  std::string name;
  bool gone = false;
  const platform::FolderHandle parent = OpenParent(root, item.host, name, gone, reason);
  if (gone) return Outcome::Removed;
  if (!parent.IsOpen()) return Outcome::Left;
  std::error_code ec;
  const platform::EntryType type = platform::EntryTypeBeneath(parent, name, ec);
  if (ec) {
    reason = ec.message();
    return Outcome::Left;
  }
  if (type == platform::EntryType::Missing) return Outcome::Removed;
  const bool folder = type == platform::EntryType::Folder;
  const bool folder_wanted = item.kind == ItemKind::Folder;
  if (folder && item.kind != ItemKind::Folder && item.kind != ItemKind::TempName) {
    reason = "is a folder";
    return Outcome::Left;
  }
  if (!folder && folder_wanted && type != platform::EntryType::Link) {
    reason = "is no folder";
    return Outcome::Left;
  }
  // A link, a file or an empty folder; never the contents of a folder.
  if (platform::RemoveBeneath(parent, name, folder, ec) || Is(ec, std::errc::no_such_file_or_directory))
    return Outcome::Removed;
  if (folder && (Is(ec, std::errc::directory_not_empty) || Is(ec, std::errc::file_exists)))
    return Outcome::KeptNotEmpty;
  reason = ec.message();
  return Outcome::Left;
}

bool HostIsOrBelow(const stdfs::path& inner, const stdfs::path& outer) {
  const stdfs::path rel = inner.lexically_relative(outer);
  return !rel.empty() && *rel.begin() != "..";
}

stdfs::path Canonical(const std::string& host) {
  std::error_code ec;
  const stdfs::path real = stdfs::weakly_canonical(stdfs::absolute(host, ec), ec);
  return ec ? stdfs::path(host).lexically_normal() : real;
}

// Whether a folder that still holds the log or the uninstaller holds
// nothing else but the next such folder down; the names it holds besides
// are what keeps it.
bool HoldsOnly(const RemovalItem& folder, const std::set<std::string>& allowed) {
  std::string name;
  bool gone = false;
  std::string reason;
  const platform::FolderHandle parent = OpenParent(folder.root, folder.host, name, gone, reason);
  if (gone) return true;
  if (!parent.IsOpen()) return false;
  std::error_code ec;
  const platform::FolderHandle self = platform::OpenBeneath(parent, {name}, ec);
  if (!self.IsOpen()) return Is(ec, std::errc::no_such_file_or_directory);
  const std::vector<std::string> names = platform::NamesIn(self, kMaxNamesLooked, ec);
  if (ec) return false;
  return std::all_of(names.begin(), names.end(),
                     [&](const std::string& n) { return allowed.count(n) != 0; });
}

}  // namespace

RemovalResult RemoveInstallation(const RemovalPlan& plan, const LogText& log,
                                 const std::string& log_path, const RemovalProgress& progress,
                                 const setup::EnvironmentLookup& env) {
  RemovalResult result;
  // The log as messages show it (log_path is the host's name).
  const std::string shown_log = platform::PathForMessage(platform::FromHostPath(log_path));
  const stdfs::path log_host = Canonical(log_path);
  result.skipped = plan.skipped;
  result.protected_folders = plan.protected_folders;
  std::set<KeyRef> kept;
  for (const SkippedLine& s : plan.skipped) kept.insert(s.key);
  for (const PlannedLeft& l : plan.left) {
    result.left.push_back({l.shown, l.reason});
    kept.insert(l.keys.begin(), l.keys.end());
  }
  const size_t total = plan.items.size() + 1;
  size_t done = 0;
  auto step = [&] {
    ++done;
    if (progress) progress(done, total);
  };
  auto keep = [&](const RemovalItem& item) { kept.insert(item.keys.begin(), item.keys.end()); };
  auto remove = [&](const RemovalItem& item) {
    std::string reason;
    switch (RemoveName(item, reason)) {
      case Outcome::Removed: break;
      case Outcome::Left:
        result.left.push_back({item.shown, reason});
        keep(item);
        break;
      case Outcome::KeptNotEmpty:
        result.kept_folders.push_back(item.shown);
        keep(item);
        break;
    }
    step();
  };

  const RemovalItem* own = nullptr;
  for (const RemovalItem& item : plan.items) {
    if (item.own_file) own = &item;
  }
  // The folders that hold the log or the uninstaller go after them.
  std::vector<const RemovalItem*> chain;
  for (const RemovalItem& item : plan.items) {
    if (item.kind == ItemKind::Folder &&
        (HostIsOrBelow(log_host, item.host) || (own != nullptr && HostIsOrBelow(own->host, item.host))))
      chain.push_back(&item);
  }
  auto in_chain = [&](const RemovalItem& item) {
    return std::find(chain.begin(), chain.end(), &item) != chain.end();
  };

  for (const RemovalItem& item : plan.items) {
    if (item.kind != ItemKind::Folder && &item != own) remove(item);
  }
  for (const RemovalItem& item : plan.items) {
    if (item.kind == ItemKind::Folder && !in_chain(item)) remove(item);
  }

  // Those folders go only when the log and the uninstaller are all they hold.
  bool finished = result.EverythingGone();
  for (const RemovalItem* folder : chain) {
    std::set<std::string> allowed;
    if (log_host.parent_path() == folder->host) allowed.insert(log_host.filename().string());
    if (own != nullptr && own->host.parent_path() == folder->host)
      allowed.insert(own->host.filename().string());
    for (const RemovalItem* inner : chain) {
      if (inner->host.parent_path() == folder->host) allowed.insert(inner->host.filename().string());
    }
    if (!HoldsOnly(*folder, allowed)) {
      result.kept_folders.push_back(folder->shown);
      finished = false;
    }
  }

  const stdfs::path journal = JournalPath(env, log_host);
  if (finished) {
    // Nothing else is left: the uninstaller goes, then the log; the folders
    // that held them are in the journal until they are gone too.
    std::vector<JournalFolder> pending;
    for (const RemovalItem* folder : chain) pending.push_back({folder->root, folder->host, folder->shown});
    const bool journaled = !pending.empty() && WriteJournal(journal, log_host, pending);
    if (own != nullptr) remove(*own);
    RemovalItem log_item{ItemKind::File, shown_log, log_host, {}, false, log_host.parent_path()};
    remove(log_item);
    for (const RemovalItem* folder : chain) remove(*folder);
    if (journaled) {
      std::error_code ec;
      stdfs::remove(journal, ec);
    }
    return result;
  }

  // Something stays: so do the uninstaller and the folders that hold it and
  // the log, and the log is rewritten to hold only what is left.
  if (own != nullptr) {
    keep(*own);
    step();
  }
  for (const RemovalItem* folder : chain) {
    keep(*folder);
    step();
  }
  std::error_code ec;
  stdfs::remove(journal, ec);  // one a killed run may have left is stale now
  // The log keeps its header, the target folder, the closing counts and
  // every key of what is left, in their places; a second run starts from
  // there.
  setup::UninstallLog rest = setup::UninstallLog::AtHostPath(log_path, "");
  for (size_t s = 0; s < log.sections.size(); ++s) {
    const LogSection& section = log.sections[s];
    const bool always = setup::SameLogName(section.name, lk::kFrom) ||
                        setup::SameLogName(section.name, lk::kDefDir) ||
                        setup::SameLogName(section.name, lk::kPathCount) ||
                        setup::SameLogName(section.name, lk::kSum);
    for (size_t k = 0; k < section.keys.size(); ++k) {
      if (always || kept.count({s, k}))
        rest.WriteString(section.name, section.keys[k].name, section.keys[k].value);
    }
  }
  try {
    rest.WriteOut();
    result.log_rewritten = true;
  } catch (const std::exception& e) {
    result.left.push_back({shown_log, e.what()});
  }
  return result;
}

std::optional<RemovalResult> FinishFromJournal(const std::string& log_path,
                                               const setup::EnvironmentLookup& env) {
  const stdfs::path log_host = Canonical(log_path);
  std::error_code ec;
  if (stdfs::symlink_status(log_host, ec).type() != stdfs::file_type::not_found) return std::nullopt;
  const stdfs::path journal = JournalPath(env, log_host);
  const std::optional<std::vector<JournalFolder>> folders = ReadJournal(journal, log_host);
  if (!folders) return std::nullopt;
  RemovalResult result;
  for (const JournalFolder& f : *folders) {
    // Each only when empty, beneath its root as when the plan was carried
    // out.
    const RemovalItem item{ItemKind::Folder, f.shown, f.host, {}, false, f.root};
    std::string reason;
    switch (RemoveName(item, reason)) {
      case Outcome::Removed: break;
      case Outcome::Left: result.left.push_back({f.shown, reason}); break;
      case Outcome::KeptNotEmpty: result.kept_folders.push_back(f.shown); break;
    }
  }
  stdfs::remove(journal, ec);
  return result;
}

}  // namespace uninstaller
