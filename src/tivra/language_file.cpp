/*
 * Builds the language file's path by joining the user's settings folder for the program file with
 * the file name.
 */
#include "tivra/language_file.h"

#include "tivra/user_folder.h"

namespace tivra {

std::string LanguageFilePath(const std::string& exe_name) {
  return UserFilesFolder(exe_name, UserFiles::Settings) + kLanguageFileName;
}

}  // namespace tivra
