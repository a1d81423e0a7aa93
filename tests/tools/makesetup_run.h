#pragma once
// Runs the makesetup program with a shell command line's arguments and
// collects its exit status and both outputs.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "temp_folder.h"

namespace packbuilder {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// `args` are shell words (quoted as the shell wants them); `prefix` goes
// before the program, e.g. "cd DIR &&" or an environment assignment.
inline Outcome RunProgram(const test_support::TempFolder& tmp, const std::string& program,
                          const std::string& args, const std::string& prefix = "") {
  const std::string command = prefix + " " + program + " " + args + " >" + tmp.File("stdout") +
                              " 2>" + tmp.File("stderr");
  const int raw = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = platform::ReadFileBytes(tmp.File("stdout"));
  o.err = platform::ReadFileBytes(tmp.File("stderr"));
  return o;
}

inline Outcome RunMakesetup(const test_support::TempFolder& tmp, const std::string& args) {
  return RunProgram(tmp, MAKESETUP_PROGRAM, args);
}

}  // namespace packbuilder
