#pragma once
// Freedesktop launchers (".desktop" files) beside the shell links, so that an
// installed program shows up in the menu and on the desktop of this system.
// Launchers live in the user's folders, which may have names Windows-1250
// cannot hold, so every path here is a host path (UTF-8) as the host names
// it; only a launcher's name is program text (Windows-1250), converted where
// it becomes a file name or the launcher's Name line.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace setup {

struct DesktopLauncher {
  std::string name;            // the shortcut's name, Windows-1250 program text
  std::filesystem::path program;         // host path of the installed program
  std::filesystem::path working_folder;  // host path of its folder
  // A program that opens `program` (e.g. "xdg-open" for a document); empty
  // when `program` is itself the program to start.
  std::string opener;
  // Arguments after the program on the Exec line (the uninstaller's
  // "--prefix" and its prefix folder).
  std::vector<std::string> arguments = {};
};

// One argument of an Exec line: quoted in double quotes when it holds a
// character the desktop entry format reserves (blank, quote, backslash, '$',
// '*', ...), with '"', '`', '$' and '\' escaped by a backslash inside the
// quotes; every '%' doubled. The string escapes of the file come on top
// (EscapeDesktopValue).
std::string QuoteExecArgument(const std::string& argument);

// A value as the desktop entry format stores strings: '\' as "\\", line
// breaks, tabs and carriage returns as "\n", "\t", "\r", a leading blank
// as "\s".
std::string EscapeDesktopValue(const std::string& value);

// The launcher's text (UTF-8): [Desktop Entry] with Type=Application, Name,
// Exec (the program alone, or the opener and the file, then the arguments), Path (the working folder) and Terminal=false.
std::string DesktopEntryText(const DesktopLauncher& launcher);

// Writes the launcher as folder + name + ".desktop", making the
// folder and its parents when missing and replacing an older launcher of
// that name; the file is made executable for its owner (desktops trust only
// such launchers). Returns the path written. A name that is empty or could
// lead out of the folder raises setup::EPackageError; a file that cannot be
// written platform::EInOutError.
std::filesystem::path WriteDesktopLauncher(const std::filesystem::path& host_folder,
                                           const DesktopLauncher& launcher);

// The file of a launcher named `name` (program text) in a host folder:
// folder + name + ".desktop", the name converted to UTF-8.
std::filesystem::path LauncherPath(const std::filesystem::path& host_folder,
                                   const std::string& name);

// Looks up an environment variable, its value as the host holds it (UTF-8
// for paths); empty optional when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvironmentLookup ProcessEnvironment();

// The menu's launcher folder (host path): $XDG_DATA_HOME/applications/, else
// $HOME/.local/share/applications/; empty when neither variable is set.
std::filesystem::path ApplicationsFolder(const EnvironmentLookup& env);

// The user's desktop folder (host path): $XDG_DESKTOP_DIR, else
// XDG_DESKTOP_DIR of user-dirs.dirs in $XDG_CONFIG_HOME (or $HOME/.config)
// with "$HOME" replaced, else $HOME/Desktop/; always ending in '/'; empty
// when none is known.
std::filesystem::path DesktopFolder(const EnvironmentLookup& env);

}  // namespace setup
