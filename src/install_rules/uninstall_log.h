#pragma once
// The uninstall log "uninstall.log": an INI-like text of Windows-1250 lines
// ended by CR LF. Sections appear in the order the run first wrote into
// them, keys in the order they were first written; names match without regard
// to letter case; writing an existing key replaces its value in place. Every
// section is followed by one empty line, and a section without keys is not
// written. An existing log at the path is read in when the log is opened and
// its keys stay; the file on disk changes only when WriteOut is called.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/windows_paths.h"
#include "setup/package/package_config.h"

namespace setup {

class UninstallLog {
 public:
  // Opens the log at a host path (program text). An existing file there is read in; a file
  // that exists and cannot be read raises platform::EInOutError. A missing
  // file gives an empty log.
  explicit UninstallLog(std::string path);
  // Opens the log at a Windows path through the Windows side: the file is
  // reached by its host name as the Windows side maps it, so a prefix whose
  // host name Windows-1250 cannot hold works as well. Errors as above.
  static UninstallLog OnWindowsSide(const platform::WindowsFileSystem& files,
                                    const std::string& windows_path);
  // A log that starts from the given text instead of a file (tests).
  static UninstallLog FromBytes(std::string path, const std::string& bytes);
  // A log that starts from the given text, written out to a host path
  // (UTF-8) that may hold names Windows-1250 cannot.
  static UninstallLog AtHostPath(std::string host_path, const std::string& bytes);

  // Sets a key: replaces the value of an existing key (the section and key
  // keep their places and the spelling first written), otherwise adds the key
  // at the end of its section, adding the section at the end of the log.
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value);

  // The log as it would be written: "[name]" lines, "key=value" lines, an
  // empty line after every section, CR LF line ends.
  std::string Bytes() const;

  // Writes the log to its path through platform::ReplaceHostFile: the text goes
  // into a new file beside it, which is flushed to the disk and then renamed
  // over the old file, so a failure at any point leaves the old file as it
  // was (or no file). A replaced log keeps its permission bits. Failures
  // raise platform::EInOutError; the new file is removed then.
  void WriteOut() const;

  const std::string& FileName() const { return path_; }

 private:
  struct Key {
    std::string name;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Key> keys;
  };

  UninstallLog() = default;
  // Reads an existing log at host_path_ (a missing one gives an empty log).
  void LoadFromHost();
  void Load(const std::string& bytes);
  Section& FindOrAddSection(const std::string& name);

  std::string path_;       // as the messages show it
  std::string host_path_;  // the host's name of the file (UTF-8)
  std::vector<Section> sections_;
};

// Names compared the way the log compares them: ASCII and Windows-1250
// letters without regard to case.
bool SameLogName(const std::string& a, const std::string& b);

// The value of FROM / ProgramDate: "<CREATED ", the date, " ", the time, " ",
// " width Pakset v 1.3>" (two spaces before "width").
std::string LogHeaderLine(const std::string& date_text, const std::string& time_text);
// The same with the Slovak short date "d.M.yyyy" and long time "H:mm:ss":
// <CREATED 12.3.2004 10:11:12  width Pakset v 1.3>.
std::string LogHeaderLine(const platform::DateTime& when);

// MenoTitul as the wizard holds it for the program group and the log: its
// first 30 characters.
inline constexpr size_t kProgramGroupNameLength = 30;
std::string ProgramGroupName(const std::string& meno_titul);

// The keys of one installation run, one call per step, in the order a run
// makes them. Shortcut keys are written by MakeShortcuts (shortcuts.h).
//
// FROM / ProgramDate = header line, FROM / ProgramName = first 30 characters
// of MenoTitul.
void LogOpened(UninstallLog& log, const std::string& header_line, const std::string& meno_titul);
// DefDir / Path = the target folder (chosen-location variant only).
void LogTargetFolder(UninstallLog& log, const std::string& target_folder);
// CreateDir / NewDir = CreatedDir (chosen-location variant, once, when not empty).
void LogCreatedDir(UninstallLog& log, const std::string& created_dir);
// NewPath / Path<k> = a folder made by the run (with its trailing '\'),
// k counting the folders made from 1.
void LogNewFolder(UninstallLog& log, int32_t folder_number, const std::string& folder);
// CopyPrg / Path<entry> = the full path of the entry's file.
void LogInstalledFile(UninstallLog& log, int32_t entry, const std::string& full_path);
// PathCount / Count, SUM / All, then TMP / <slot> = name for every [TMP] slot.
void LogClosingKeys(UninstallLog& log, int32_t folder_count, int32_t entry_count,
                    const std::vector<TempFileSlot>& temp_files);

}  // namespace setup
