/*
 * Builds freedesktop launcher files and finds the folders they go in. DesktopEntryText quotes each
 * Exec argument with QuoteExecArgument and then escapes every value with EscapeDesktopValue.
 * WriteDesktopLauncher checks the name, creates the folder, writes that text through a handle on
 * the folder and then makes the file executable. ApplicationsFolder and DesktopFolder resolve
 * folders through an EnvironmentLookup parameter. ProcessEnvironment supplies a lookup that reads
 * the process environment.
 */
#include "install_rules/desktop_launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/beneath.h"
#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/fd_io.h"
#include "platform/host_path.h"
#include "install_rules/entry_safety.h"
#include "setup/package/package_errors.h"

namespace setup {
namespace {

// Characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Adds a trailing '/' so that a relative part can be appended; an empty folder stays empty.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Strips one pair of surrounding double quotes, as user-dirs.dirs writes its values; anything
// inside is kept as it is.
std::string Unquote(std::string v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

// A host path as messages show it (program text, unheld characters as '?').
std::string ForMessage(const std::filesystem::path& host_path) {
  return platform::PathForMessage(platform::FromHostPath(host_path.string()));
}

}  // namespace

std::string QuoteExecArgument(const std::string& argument) {
  // An empty argument must be quoted, or it would vanish from the Exec line.
  const bool quote =
      argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
  std::string out;
  if (quote) out += '"';
  for (const char c : argument) {
    // '%' starts a field code in Exec, so it is doubled even outside quotes. Example: 50% becomes
    // 50%%, while a b becomes "a b".
    if (c == '%') {
      out += "%%";
      continue;
    }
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
      // Only a leading blank needs \s. Example: " x y" becomes "\sx y".
      case ' ': out += (i == 0 ? "\\s" : " "); break;
      default: out += c;
    }
  }
  return out;
}

std::string DesktopEntryText(const DesktopLauncher& launcher) {
  std::string exec = QuoteExecArgument(launcher.program.string());
  // With an opener, the program becomes the opener's first argument. Example: xdg-open and /a
  // b/doc.txt give Exec=xdg-open "/a b/doc.txt".
  if (!launcher.opener.empty()) exec = QuoteExecArgument(launcher.opener) + " " + exec;
  for (const std::string& argument : launcher.arguments) {
    exec += ' ';
    exec += QuoteExecArgument(argument);
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + EscapeDesktopValue(platform::Cp1250ToUtf8(launcher.name)) + "\n"
         "Exec=" + EscapeDesktopValue(exec) + "\n"
         "Path=" + EscapeDesktopValue(launcher.working_folder.string()) + "\n"
         "Terminal=false\n";
}

std::filesystem::path WriteDesktopLauncher(const std::filesystem::path& host_folder,
                                           const DesktopLauncher& launcher) {
  NameProblem problem = ShortcutNameProblem(launcher.name);
  // ShortcutNameProblem accepts an empty name, so emptiness is turned into NoFileName here.
  if (launcher.name.empty()) problem = NameProblem::NoFileName;
  if (problem != NameProblem::None)
    throw EPackageError("Launcher \"" + launcher.name + "\" " + NameProblemText(problem));
  std::error_code ec;
  // is_directory then confirms that the path is a folder, so a file already at that path fails
  // here.
  std::filesystem::create_directories(host_folder, ec);
  if (ec || !std::filesystem::is_directory(host_folder, ec))
    throw platform::EInOutError("Cannot create the folder " + ForMessage(host_folder));
  const std::filesystem::path path = LauncherPath(host_folder, launcher.name);
  // Written beneath the open folder: a link planted at the launcher's name
  // is replaced, never written through.
  const platform::FolderHandle folder = platform::OpenFolder(host_folder, ec);
  // The file is opened by name relative to the folder handle, so only path's file name is used.
  int fd = folder.IsOpen() ? platform::OpenFileForWritingBeneath(
                                 folder, path.filename().string(), 0666, ec)
                           : -1;
  if (fd < 0) throw platform::EInOutError("Cannot write the file \"" + ForMessage(path) + "\"");
  const std::string text = DesktopEntryText(launcher);
  struct stat st {};
  // ftruncate empties any older launcher of that name before the new text goes in.
  const bool written = ftruncate(fd, 0) == 0 &&
                       platform::WriteAll(fd, text.data(), text.size()) && fstat(fd, &st) == 0;
  // Desktops trust only launchers their owner may run.
  const bool executable = written && fchmod(fd, (st.st_mode & 07777) | S_IXUSR) == 0;
  ::close(fd);
  if (!written) throw platform::EInOutError("Cannot write the file \"" + ForMessage(path) + "\"");
  if (!executable)
    throw platform::EInOutError("Cannot set the permissions of \"" + ForMessage(path) + "\"");
  return path;
}

std::filesystem::path LauncherPath(const std::filesystem::path& host_folder,
                                   const std::string& name) {
  // Appended as one step. For a name coming from WriteDesktopLauncher, ShortcutNameProblem has
  // already ruled out separators.
  return host_folder / (platform::Cp1250ToUtf8(name) + ".desktop");
}

EnvironmentLookup ProcessEnvironment() {
  // The lambda reads the environment at each call, not when it is created.
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (v == nullptr) return std::nullopt;
    return std::string(v);
  };
}

std::filesystem::path ApplicationsFolder(const EnvironmentLookup& env) {
  if (auto data = env("XDG_DATA_HOME"); data && !data->empty())
    return WithSlash(*data) + "applications/";
  if (auto home = env("HOME"); home && !home->empty())
    return WithSlash(*home) + ".local/share/applications/";
  // When neither variable is usable, the result is an empty path, which callers must treat as no
  // folder.
  return {};
}

std::filesystem::path DesktopFolder(const EnvironmentLookup& env) {
  if (auto dir = env("XDG_DESKTOP_DIR"); dir && !dir->empty()) return WithSlash(*dir);
  const auto home = env("HOME");
  const bool has_home = home && !home->empty();
  std::string config;
  if (auto c = env("XDG_CONFIG_HOME"); c && !c->empty()) config = WithSlash(*c);
  else if (has_home) config = WithSlash(*home) + ".config/";
  if (!config.empty()) {
    // user-dirs.dirs is UTF-8 text, like the host paths it holds.
    std::ifstream dirs(std::filesystem::path(config + "user-dirs.dirs"), std::ios::binary);
    const std::string prefix = "XDG_DESKTOP_DIR=";
    std::string line;
    // Takes the first XDG_DESKTOP_DIR line whose value is absolute once $HOME is expanded;
    // relative values are skipped.
    while (dirs && std::getline(dirs, line)) {
      // Drops a carriage return so that a file with CRLF endings still matches.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(prefix, 0) != 0) continue;
      std::string value = Unquote(line.substr(prefix.size()));
      // Example: "$HOME/Work Desk" with HOME=/home/u gives /home/u/Work Desk/. Without HOME the
      // file is abandoned, and the result below is empty too.
      if (value.rfind("$HOME", 0) == 0) {
        if (!has_home) break;
        value = *home + value.substr(5);
      }
      if (!value.empty() && value.front() == '/') return WithSlash(value);
    }
  }
  return has_home ? WithSlash(*home) + "Desktop/" : std::string();
}

}  // namespace setup
