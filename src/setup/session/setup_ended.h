#pragma once
// A step of the setup session that ends the setup with a message of its own
// and an exit status (setup/exit_status.h), rather than the language's
// failure message: a refused package or folder, a temporary folder in use.
#include <stdexcept>
#include <string>

namespace setup {

class ESetupEnded : public std::runtime_error {
 public:
  ESetupEnded(int exit_status, const std::string& message)
      : std::runtime_error(message), exit_status_(exit_status) {}
  int ExitStatus() const { return exit_status_; }

 private:
  int exit_status_;
};

}  // namespace setup
