/*
 * Refuses package input that the setup or --verify would refuse, before anything is written.
 * CheckPackageInput checks the counts against the setup's bounds first, then the payload name.
 * Next come each configuration value (no control characters, no edge blanks), the relative default
 * folder and [TMP] names, shortcut entry numbers and every entry path. Last, it builds the
 * configuration text with BuildConfig and reads it back through the setup's own reader and name
 * checks. Messages quote names through Quoted, in UTF-8 with control characters escaped. Any
 * exception from the setup's reading becomes EAuthorInput.
 */
#include "packbuilder/build_checks.h"

#include <algorithm>
#include <exception>

#include "packbuilder/author_text.h"
#include "platform/cp1250.h"
#include "install_rules/entry_safety.h"
#include "setup/package/big_ini_file.h"
#include "setup/package/package_config.h"
#include "setup/package/package_errors.h"
#include "setup/package/staging_folder.h"

namespace packbuilder {
namespace {

// A name for a one-line message: in quotes, its control characters written
// as escapes ("\n", "\x01").
std::string Quoted(const std::string& cp1250) {
  std::string shown;
  // Converted first, so escapes apply to the UTF-8 bytes; bytes of multi-byte characters are 0x80
  // or above and pass unchanged. For example "a\x01" is shown as "a\x01" with a literal backslash.
  for (const char ch : platform::Cp1250ToUtf8(cp1250)) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') shown += "\\n";
    else if (c == '\r') shown += "\\r";
    else if (c == '\t') shown += "\\t";
    else if (c < 0x20 || c == 0x7F) {
      static const char kHex[] = "0123456789ABCDEF";
      // High nibble and low nibble: 0x1B becomes "\x1B".
      shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    } else {
      shown += ch;
    }
  }
  return "\"" + shown + "\"";
}

bool HasControlCharacter(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == 0x7F;
  });
}

// A configuration value must stay on its line and keep its blanks: the
// setup's reader ends a value at a line break and trims its ends.
void CheckValue(const std::string& value, const char* what) {
  if (HasControlCharacter(value))
    throw EAuthorInput(std::string(what) + " " + Quoted(value) + " holds a control character");
  // Only the space character is checked here; a tab is already refused as a control character
  // above.
  if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
    throw EAuthorInput(std::string(what) + " " + Quoted(value) +
                       " begins or ends with a blank, which the setup drops");
}

// A relative path below a folder: the default folder and the [TMP] names.
void CheckRelativePath(std::string path, const char* what) {
  // An empty path passes, so an empty default folder or [TMP] name is not refused.
  if (path.empty()) return;
  // One trailing '\' is dropped so a folder written as "TIVRA 1.0\" is checked as "TIVRA 1.0".
  if (path.back() == '\\') path.pop_back();
  const setup::NameProblem problem = setup::PackagePathProblem(path);
  if (problem != setup::NameProblem::None)
    throw EAuthorInput(std::string(what) + " " + Quoted(path) + " " +
                       setup::NameProblemText(problem));
}

}  // namespace

std::string PackagePathFromAuthor(std::string path) {
  // Every '/' becomes '\', so "a/b/c.txt" becomes "a\b\c.txt".
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

void CheckPackageInput(const PackageInput& input, PackageForm form) {
  const PackageSettings& s = input.settings;
  const size_t n_files =
      input.program_files.size() + input.windows_files.size() + input.system_files.size();
  if (n_files > static_cast<size_t>(setup::kMaxEntries))
    throw EAuthorInput("the package has " + std::to_string(n_files) + " files; the setup takes " +
                       std::to_string(setup::kMaxEntries) + " at most");
  // Each of PF, PL and TMP is bounded on its own, not as a sum.
  for (const size_t count : {s.PF.size(), s.PL.size(), s.TMP.size()})
    if (count > static_cast<size_t>(setup::kMaxListSlots))
      throw EAuthorInput("more than " + std::to_string(setup::kMaxListSlots) +
                         " shortcuts or [TMP] names of one kind");

  if (!setup::IsPlainFileName(s.Meno))
    throw EAuthorInput("the payload name " + Quoted(s.Meno) + " is not a plain file name");
  // Compared with SameTextCp1250 only in the side-file form, where the payload lies beside
  // install.dat.
  if (form == PackageForm::SideFiles && platform::SameTextCp1250(s.Meno, "install.dat"))
    throw EAuthorInput("the payload name cannot be install.dat, the configuration's own name");
  // Only a stored embedded package is tied to "data.cab"; the message quotes the name with ".datt"
  // added.
  if (form == PackageForm::Embedded && input.method == setup::PayloadMethod::Stored &&
      s.Meno != "data.cab")
    throw EAuthorInput("a stored (--method 0) setup file works only with the payload name "
                       "data.cab; the setup would not find " + Quoted(s.Meno + ".datt"));

  CheckValue(s.Meno, "the payload name");
  CheckValue(s.MenoTitul, "the title");
  CheckValue(s.NText, "the subtitle");
  CheckValue(s.DefDir, "the default folder");
  CheckValue(s.Lic, "the licence value");
  for (const std::string* task : {&s.Task4, &s.Task10, &s.Task17, &s.Task18})
    CheckValue(*task, "the value");
  CheckRelativePath(s.DefDir, "the default folder");
  for (const auto& name : s.TMP) {
    CheckValue(name, "the [TMP] name");
    CheckRelativePath(name, "the [TMP] name");
  }
  for (const auto* list : {&s.PF, &s.PL})
    for (const Shortcut& shortcut : *list) {
      CheckValue(shortcut.name, "the shortcut name");
      // Entries are numbered across all three file groups together, so 3 files give entries 0 to 2
      // and entry 3 is refused. The int64_t cast lets the message read "0 to -1" when there are no
      // files, instead of wrapping.
      if (shortcut.entry < 0 || static_cast<size_t>(shortcut.entry) >= n_files)
        throw EAuthorInput("the shortcut " + Quoted(shortcut.name) + " points to entry " +
                           std::to_string(shortcut.entry) + ", but the entries are 0 to " +
                           std::to_string(static_cast<int64_t>(n_files) - 1));
    }

  // The entries and shortcuts through the setup's own reading and checks.
  std::vector<EntryLayout> layout;
  for (const auto* group : {&input.program_files, &input.windows_files, &input.system_files})
    for (const PackageFile& f : *group) {
      if (HasControlCharacter(f.payload_path))
        throw EAuthorInput("the package path " + Quoted(f.payload_path) +
                           " holds a control character");
      // PackagePathFromAuthor converts '/' only for paths that pass through it; a PackageFile
      // filled in another way may still hold one.
      if (f.payload_path.find('/') != std::string::npos)
        throw EAuthorInput("the package path " + Quoted(f.payload_path) +
                           " holds '/': the setup separates folders by '\\'");
      std::string folder, name;
      setup::SplitPackagePath(f.payload_path, folder, name);
      // The limit applies to the file name after the split; the folder part is left to the setup's
      // name checks below.
      if (name.size() > setup::kMaxFileNameLength)
        throw EAuthorInput("the file name " + Quoted(name) + " is longer than " +
                           std::to_string(setup::kMaxFileNameLength) + " characters");
      layout.push_back({f.payload_path, 1, 1});
    }
  // The group sizes passed here must match the order the layout was filled in: program, Windows,
  // then system files.
  const std::string config = BuildConfig(
      s, input.method, static_cast<int32_t>(input.program_files.size()),
      static_cast<int32_t>(input.windows_files.size()),
      static_cast<int32_t>(input.system_files.size()), layout, {});
  try {
    // Refusals come from the same reader and name checks the setup applies to install.dat, so
    // every shown rule is enforced in one place.
    setup::CheckPackageNames(setup::ReadPackageConfig(setup::TBigIniFile::FromBytes(config)));
  } catch (const EAuthorInput&) {
    throw;
  } catch (const std::exception& e) {
    // Messages from the setup's code are Windows-1250 and are converted for the terminal.
    throw EAuthorInput(platform::Cp1250ToUtf8(e.what()));
  }
}

}  // namespace packbuilder
