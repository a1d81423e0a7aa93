/*
 * Gives each shortcut's freedesktop launcher a folder and a name. Only the uninstaller's launcher
 * takes its name from the language's verb and the program-group name instead of from the shortcut
 * name.
 */
#include "install_rules/launcher_names.h"

#include "platform/cp1250.h"

namespace setup {

std::string UninstallVerb(const std::string& language_code) {
  if (language_code == "1") return platform::W("Odinštalovať");
  if (language_code == "2") return "Odinstalovat";
  return "Uninstall";
}

std::string UninstallerLauncherName(const std::string& language_code,
                                    const std::string& group_name) {
  return UninstallVerb(language_code) + " " + group_name;
}

LauncherPlace LauncherPlaceOf(ShortcutKind kind, const std::string& shortcut_name,
                              const std::string& group_name, const std::string& language_code,
                              const EnvironmentLookup& env) {
  // ProgramGroup, and any value outside the enum, lands in the applications folder under the
  // shortcut's own name.
  switch (kind) {
    case ShortcutKind::Desktop:
      return {DesktopFolder(env), shortcut_name};
    case ShortcutKind::Uninstaller:
      return {ApplicationsFolder(env), UninstallerLauncherName(language_code, group_name)};
    case ShortcutKind::ProgramGroup:
    default:
      return {ApplicationsFolder(env), shortcut_name};
  }
}

}  // namespace setup
