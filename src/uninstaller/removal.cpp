#include "uninstaller/removal.h"

#include <set>
#include <system_error>

#include "setup/install/log_keys.h"
#include "setup/install/uninstall_log.h"
#include "platform/host_path.h"

namespace uninstaller {
namespace stdfs = std::filesystem;
namespace lk = setup::log_keys;

namespace {

enum class Outcome { Removed, Left, KeptNotEmpty };

bool IsNotEmpty(const std::error_code& ec) {
  return ec == std::errc::directory_not_empty || ec.value() == EEXIST;
}

// Removes one name of the plan; `reason` says why it stays.
Outcome RemoveName(const RemovalItem& item, std::string& reason) {
  std::error_code ec;
  const stdfs::file_status st = stdfs::symlink_status(item.host, ec);
  if (st.type() == stdfs::file_type::not_found) return Outcome::Removed;
  if (ec) {
    reason = ec.message();
    return Outcome::Left;
  }
  const bool folder = st.type() == stdfs::file_type::directory;
  const bool folder_wanted = item.kind == ItemKind::Folder;
  if (folder && item.kind != ItemKind::Folder && item.kind != ItemKind::TempName) {
    reason = "is a folder";
    return Outcome::Left;
  }
  if (!folder && folder_wanted && st.type() != stdfs::file_type::symlink) {
    reason = "is no folder";
    return Outcome::Left;
  }
  // A link, a file or an empty folder; never the contents of a folder.
  stdfs::remove(item.host, ec);
  if (!ec) return Outcome::Removed;
  if (folder && IsNotEmpty(ec)) return Outcome::KeptNotEmpty;
  reason = ec.message();
  return Outcome::Left;
}

}  // namespace

RemovalResult RemoveInstallation(const RemovalPlan& plan, const LogText& log,
                                 const std::string& log_path, const RemovalProgress& progress) {
  RemovalResult result;
  // The log as messages show it (log_path is the host's name).
  const std::string shown_log = platform::PathForMessage(platform::FromHostPath(log_path));
  result.skipped = plan.skipped;
  result.protected_folders = plan.protected_folders;
  std::set<KeyRef> kept;
  for (const SkippedLine& s : plan.skipped) kept.insert(s.key);
  const size_t total = plan.items.size() + 1;
  size_t done = 0;
  auto step = [&] {
    ++done;
    if (progress) progress(done, total);
  };
  auto remove = [&](const RemovalItem& item) {
    std::string reason;
    switch (RemoveName(item, reason)) {
      case Outcome::Removed: break;
      case Outcome::Left:
        result.left.push_back({item.shown, reason});
        kept.insert(item.keys.begin(), item.keys.end());
        break;
      case Outcome::KeptNotEmpty:
        result.kept_folders.push_back(item.shown);
        kept.insert(item.keys.begin(), item.keys.end());
        break;
    }
    step();
  };

  const RemovalItem* own = nullptr;
  for (const RemovalItem& item : plan.items) {
    if (item.kind == ItemKind::Folder) continue;
    if (item.own_file) {
      own = &item;
      continue;
    }
    remove(item);
  }

  const bool finished = result.EverythingGone();
  if (finished) {
    // Nothing is left to record: the log goes, and the uninstaller with it.
    RemovalItem log_item{ItemKind::File, shown_log, log_path, {}, false};
    remove(log_item);
    if (own != nullptr) remove(*own);
  } else {
    if (own != nullptr) {
      kept.insert(own->keys.begin(), own->keys.end());
      step();
    }
  }
  for (const RemovalItem& item : plan.items) {
    if (item.kind == ItemKind::Folder) remove(item);
  }

  if (!finished) {
    // The log keeps its header, the target folder and every key of what is
    // left, in their places; a second run starts from there.
    setup::UninstallLog rest = setup::UninstallLog::AtHostPath(log_path, "");
    for (size_t s = 0; s < log.sections.size(); ++s) {
      const LogSection& section = log.sections[s];
      const bool always = setup::SameLogName(section.name, lk::kFrom) ||
                          setup::SameLogName(section.name, lk::kDefDir);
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
  }
  return result;
}

}  // namespace uninstaller
