#pragma once
// The section and key names of the uninstall log, shared by the setup, which
// writes the log, and the uninstaller, which reads it.
namespace setup::log_keys {

inline constexpr const char* kFileName = "uninstall.log";

inline constexpr const char* kFrom = "FROM";
inline constexpr const char* kProgramDate = "ProgramDate";
inline constexpr const char* kProgramName = "ProgramName";
inline constexpr const char* kDefDir = "DefDir";
inline constexpr const char* kCreateDir = "CreateDir";
inline constexpr const char* kNewDir = "NewDir";
inline constexpr const char* kNewPath = "NewPath";
inline constexpr const char* kCopyPrg = "CopyPrg";
inline constexpr const char* kPathKeyPrefix = "Path";  // Path, Path1, Path2 ...
inline constexpr const char* kPrf = "PRF";
inline constexpr const char* kPrff = "PRFF";
inline constexpr const char* kPrfp = "PRFP";
inline constexpr const char* kPlf = "PLF";
inline constexpr const char* kPlfp = "PLFP";
inline constexpr const char* kSlotCount = "PC";
inline constexpr const char* kPrlg = "PRLG";
inline constexpr const char* kPrlff = "PRLFF";
inline constexpr const char* kPathCount = "PathCount";
inline constexpr const char* kCount = "Count";
inline constexpr const char* kSum = "SUM";
inline constexpr const char* kAll = "All";
inline constexpr const char* kTmp = "TMP";

// The header line's start, "<CREATED ", and its end after the time.
inline constexpr const char* kHeaderStart = "<CREATED ";
inline constexpr const char* kHeaderEnd = "  width Pakset v 1.3>";
// The uninstaller's payload entry and its shortcut in the program group.
inline constexpr const char* kUninstallerFile = "uninstaller.exe";
inline constexpr const char* kUninstallerLink = "uninstaller.lnk";
inline constexpr const char* kUninstallerLinkName = "uninstaller";

}  // namespace setup::log_keys
