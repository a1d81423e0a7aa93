#pragma once
// The generator window of a started program, with helpers to act inside it
// while it is shown. The process's current folder, which saving changes, is
// put back after each test.
#include <string>
#include <vector>

#include "platform/files.h"
#include "tivra_program.h"

namespace tivra::testing {

class GeneratorWindowFixture : public StartedTivraTest {
 protected:
  void TearDown() override { platform::SetCurrentDir(cwd_); }

  // Runs `inside` while the generator window is shown.
  template <class F>
  void Inside(F inside) {
    program.InGenerator(inside);
  }
  void SetList(const std::vector<std::string>& lines) { g.TextListBox1.Items.Assign(lines); }
  std::vector<std::string> List() const { return g.TextListBox1.Items.Items(); }
  std::string ProgramFolder() const { return platform::IncludeTrailingDelimiter(folder.Path()); }

  std::string cwd_ = platform::GetCurrentDir();
  TForm2& g = program.Generator();
  forms::HeadlessBackend& backend = *program.backend;
};

}  // namespace tivra::testing
