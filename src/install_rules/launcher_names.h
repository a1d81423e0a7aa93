#pragma once
// The naming rule of the freedesktop launchers that go beside the shell
// links: which folder a shortcut's launcher lies in and what it is called.
// The setup writes launchers by it and the uninstaller finds them by it.
#include <array>
#include <filesystem>
#include <string>

#include "install_rules/desktop_launcher.h"

namespace setup {

// The wizard's language codes: Slovak, Czech, English.
inline constexpr std::array<const char*, 3> kLanguageCodes = {"1", "2", "3"};

// "Odinštalovať", "Odinstalovat" or "Uninstall" (Windows-1250) for a
// language code; any code but "1" and "2" gives English.
std::string UninstallVerb(const std::string& language_code);

// The uninstaller's launcher: the verb, a blank and the program-group name
// ("Odinštalovať TIVRA 1.0").
std::string UninstallerLauncherName(const std::string& language_code,
                                    const std::string& group_name);

// What a shell link is made for: a program-group shortcut, a desktop
// shortcut, or the uninstaller's shortcut in the program group.
enum class ShortcutKind { ProgramGroup, Desktop, Uninstaller };

struct LauncherPlace {
  std::filesystem::path folder;  // host folder (UTF-8); empty when none is known
  std::string name;    // the launcher's name, without ".desktop"
};

// Program-group shortcuts get a launcher of the same name in the menu's
// folder, desktop shortcuts one on the desktop, and the uninstaller shortcut
// one in the menu's folder named by UninstallerLauncherName.
LauncherPlace LauncherPlaceOf(ShortcutKind kind, const std::string& shortcut_name,
                              const std::string& group_name, const std::string& language_code,
                              const EnvironmentLookup& env);

}  // namespace setup
