#pragma once
// The crossing between program text (Windows-1250 bytes) and the UTF-16 of
// the wide-character Win32 API, through our own Windows-1250 table, so that
// nothing depends on the system's ANSI code page.
//
// Texts shown to the user convert with '?' for a character Windows-1250
// cannot hold. Paths must reach their files even then (a profile folder named
// in Greek or Japanese), so a path carries such a character as an escape: the
// byte kWideEscape (host_path.h), which Windows-1250 leaves unassigned, and
// the UTF-16 code unit as four upper-case hexadecimal digits. The escape holds no delimiter,
// letter-case folding leaves it alone, and WidePath turns it back into the
// same character; messages show it as '?' (PathForMessage).
#include <string>
#include <string_view>

#include "platform/host_path.h"

namespace platform {

// Program text as UTF-16 (escapes are taken as plain bytes).
std::wstring ToWideText(std::string_view text);
// UTF-16 as program text; a character Windows-1250 cannot hold becomes '?'.
std::string FromWideText(std::wstring_view text);

// A program-text path as the wide API takes it: escapes turned back into
// their characters; an absolute path as long as MAX_PATH or longer gets the
// "\\?\" prefix (and backslashes only), so long paths work.
std::wstring WidePath(std::string_view path);
// A path from the wide API as program text, with escapes for the characters
// Windows-1250 cannot hold; WidePath gives the same path back.
std::string FromWidePath(std::wstring_view path);

// The text of a Win32 error code, for messages (Windows-1250).
std::string SystemErrorText(unsigned long code);

}  // namespace platform
