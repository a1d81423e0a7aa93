#pragma once
// Failures of the operating-system services, raised as exceptions whose text
// is what the general error handler shows.
#include <stdexcept>
#include <string>

namespace platform {

// A file or folder could not be opened, read, written or created.
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A host file or folder name holds a character that program text cannot
// hold, so the program cannot name that file or folder.
class EHostNameError : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

// A text that should hold a decimal integer does not.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
