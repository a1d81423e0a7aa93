#pragma once
// Where tivra keeps the user's files: "lang.ini" and the folders "archiv" and
// "vysledky".
//
// A copy of its own (unpacked by the setup, or started from the build) keeps
// them next to the program file, as it always has. A program installed for
// everyone, in a shared "bin" folder (/usr/bin, /usr/local/bin, a
// `cmake --install` prefix) or in a folder the user cannot write, keeps them
// in the user's own folders instead: "lang.ini" in $XDG_CONFIG_HOME/tivra
// (else ~/.config/tivra), "archiv" and "vysledky" in $XDG_DATA_HOME/tivra
// (else ~/.local/share/tivra).
#include <string>

namespace tivra {

enum class UserFiles {
  Settings,  // "lang.ini"
  Data,      // "archiv" and "vysledky"
};

// The environment values the rule reads, as the host gives them (UTF-8). An
// empty or relative XDG value counts as unset.
struct UserEnvironment {
  std::string home;
  std::string xdg_config_home;
  std::string xdg_data_home;
};

// The process's values; `home` from $HOME, else the user database.
UserEnvironment ProcessUserEnvironment();

// The folder (program text, trailing '/') for the user's files of `kind`,
// for the program file `exe_name`. `program_folder_read_only` tells whether
// the user may not write into the program's folder. Creates nothing.
std::string UserFilesFolder(const std::string& exe_name, bool program_folder_read_only,
                            UserFiles kind, const UserEnvironment& env);

// The same for the running program: the folder's access and the environment
// as they are now.
std::string UserFilesFolder(const std::string& exe_name, UserFiles kind);

}  // namespace tivra
