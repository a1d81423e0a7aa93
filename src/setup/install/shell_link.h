#pragma once
// Shell link files (".lnk"), the shortcut files of Windows, written in their
// published binary format: the 76-byte header with the link class
// {00021401-0000-0000-C000-000000000046}, link information holding the
// target's local path, and the working folder as a counted UTF-16 string.
// Paths are Windows-style Windows-1250 text ("C:\TIVRA 1.0\tivra.exe").
#include <cstdint>
#include <string>

namespace setup {

// Link flags of the header that these links carry.
inline constexpr uint32_t kHasLinkInfo = 0x00000002;
inline constexpr uint32_t kHasWorkingDir = 0x00000010;
inline constexpr uint32_t kIsUnicode = 0x00000080;

inline constexpr uint32_t kShellLinkHeaderSize = 0x4C;
inline constexpr uint32_t kFileAttributeArchive = 0x20;
inline constexpr uint32_t kShowNormal = 1;
inline constexpr uint32_t kDriveFixed = 3;

// The bytes of a link to target (the file's full path) that starts in
// working_folder. The target is stored as the local base path in both the
// code page and UTF-16; the volume is a fixed drive without label or serial
// number. A path longer than 32767 characters cannot be stored and raises
// std::length_error.
std::string ShellLinkBytes(const std::string& target, const std::string& working_folder);

// Windows-1250 text as UTF-16LE bytes (no terminator).
std::string Cp1250ToUtf16Le(const std::string& cp1250);

}  // namespace setup
