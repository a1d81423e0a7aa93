#pragma once
// The texts a package author hands the builder, turned into the program's
// Windows-1250: the command line's words (UTF-8, as every terminal gives
// them) and the text files the wizard shows (the licence), which may be
// UTF-8 or already Windows-1250.
#include <stdexcept>
#include <string>
#include <string_view>

namespace packbuilder {

// Input the builder refuses before it writes anything; the text is UTF-8
// for the terminal and names what is wrong and where.
class EAuthorInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// A UTF-8 text from the command line as Windows-1250. A character the code
// page lacks is refused, naming `what` (the option) and the character.
std::string CommandLineText(std::string_view utf8, std::string_view what);

// How a text file for the wizard is taken.
enum class TextFileBytes {
  Detect,  // valid UTF-8 is converted (its byte order mark dropped); other bytes are kept
  Keep,    // the bytes are the author's Windows-1250 already
};

// A text file for the wizard as Windows-1250. Valid UTF-8 is converted; a
// character the code page lacks is refused, naming `what` (the file as the
// author gave it), the line and the character.
std::string WizardTextFile(std::string_view bytes, TextFileBytes mode, std::string_view what);

}  // namespace packbuilder
