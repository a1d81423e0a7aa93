/*
 * Builds freedesktop launcher files and finds the folders they go in. QuoteExecArgument and
 * EscapeDesktopValue prepare the text that DesktopEntryText assembles. WriteDesktopLauncher checks
 * the name, makes the folder and writes the entry as an executable file. ApplicationsFolder and
 * DesktopFolder answer from an EnvironmentLookup, and DesktopFolder also reads user-dirs.dirs;
 * either answers an empty string when nothing fits.
 */
#include "setup/install/desktop_launcher.h"

#include <cstdlib>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/text_file.h"
#include "setup/install/entry_safety.h"
#include "setup/package/package_errors.h"

namespace setup {
namespace {

// Characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// An empty folder stays empty rather than becoming "/", so callers can still test for "no folder".
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string Unquote(std::string v) {
  // Strips one pair of surrounding quotes only; a lone `"` is kept because the size must be at
  // least 2.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::string QuoteExecArgument(const std::string& argument) {
  const bool quote =
      argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
  std::string out;
  if (quote) out += '"';
  for (const char c : argument) {
    // A '%' is doubled whether quoted or not, so "50%" becomes "50%%".
    if (c == '%') {
      out += "%%";
      continue;
    }
    // Inside quotes these four characters get a backslash, e.g. a b"c becomes "a b\"c".
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
  }
  if (quote) out += '"';
  return out;
}

std::string EscapeDesktopValue(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      // Only a leading space needs the \s escape; later spaces stay as they are.
      case ' ': out += (i == 0 ? "\\s" : " "); break;
      default: out += c;
    }
  }
  return out;
}

std::string DesktopEntryText(const DesktopLauncher& launcher) {
  std::string exec = QuoteExecArgument(platform::ToHostPath(launcher.program));
  if (!launcher.opener.empty()) exec = QuoteExecArgument(launcher.opener) + " " + exec;
  // Exec is quoted first and escaped after, so a quoting backslash is doubled: a$b becomes "a\$b",
  // which is written as "a\\$b".
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + EscapeDesktopValue(platform::Cp1250ToUtf8(launcher.name)) + "\n"
         "Exec=" + EscapeDesktopValue(exec) + "\n"
         "Path=" + EscapeDesktopValue(platform::ToHostPath(launcher.working_folder)) + "\n"
         "Terminal=false\n";
}

std::string WriteDesktopLauncher(const std::string& host_folder, const DesktopLauncher& launcher) {
  NameProblem problem = ShortcutNameProblem(launcher.name);
  // An empty name is refused even when ShortcutNameProblem accepts it.
  if (launcher.name.empty()) problem = NameProblem::NoFileName;
  if (problem != NameProblem::None)
    throw EPackageError("Launcher \"" + launcher.name + "\" " + NameProblemText(problem));
  const std::string folder = WithSlash(host_folder);
  if (!platform::ForceDirectories(folder))
    throw platform::EInOutError("Cannot create the folder " + folder);
  const std::string path = LauncherPath(folder, launcher.name);
  platform::WriteFileBytes(path, DesktopEntryText(launcher));
  // Adds the owner's execute bit (0100) and keeps the other permission bits.
  platform::SetFilePermissions(path, platform::FilePermissions(path) | 0100);
  return path;
}

std::string LauncherPath(const std::string& host_folder, const std::string& name) {
  return WithSlash(host_folder) + name + ".desktop";
}

EnvironmentLookup ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    // An unset variable reads as nullopt, while a set one is converted from its host spelling.
    if (v == nullptr) return std::nullopt;
    return platform::FromHostPath(v);
  };
}

std::string ApplicationsFolder(const EnvironmentLookup& env) {
  if (auto data = env("XDG_DATA_HOME"); data && !data->empty())
    return WithSlash(*data) + "applications/";
  if (auto home = env("HOME"); home && !home->empty())
    return WithSlash(*home) + ".local/share/applications/";
  return {};
}

std::string DesktopFolder(const EnvironmentLookup& env) {
  // A non-empty XDG_DESKTOP_DIR wins outright, and user-dirs.dirs is then not read.
  if (auto dir = env("XDG_DESKTOP_DIR"); dir && !dir->empty()) return WithSlash(*dir);
  const auto home = env("HOME");
  const bool has_home = home && !home->empty();
  std::string config;
  if (auto c = env("XDG_CONFIG_HOME"); c && !c->empty()) config = WithSlash(*c);
  else if (has_home) config = WithSlash(*home) + ".config/";
  const std::string dirs = config.empty() ? "" : config + "user-dirs.dirs";
  if (!dirs.empty() && platform::FileExists(dirs)) {
    try {
      for (const std::string& line : platform::SplitLines(platform::ReadFileBytes(dirs))) {
        const std::string prefix = "XDG_DESKTOP_DIR=";
        if (line.rfind(prefix, 0) != 0) continue;
        std::string value = Unquote(line.substr(prefix.size()));
        // The 5 characters of "$HOME" are replaced, so "$HOME/Desk" with home /h gives /h/Desk.
        if (value.rfind("$HOME", 0) == 0) {
          // A $HOME value with no home ends the scan and falls back to the default below.
          if (!has_home) break;
          value = *home + value.substr(5);
        }
        // Non-absolute values are skipped and the scan goes on, so the first absolute
        // XDG_DESKTOP_DIR line wins.
        if (!value.empty() && value.front() == '/') return WithSlash(value);
      }
    } catch (const platform::EInOutError&) {
      // An unreadable user-dirs.dirs leaves the usual folder.
    }
  }
  // With no home known there is no desktop folder, and the empty string says so.
  return has_home ? WithSlash(*home) + "Desktop/" : std::string();
}

}  // namespace setup
