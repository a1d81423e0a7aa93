#pragma once
// A temporary prefix folder and a temporary working folder for one test: the
// test starts in the working folder with PAKSET_PREFIX and TMPDIR pointing
// into the temporary tree, and everything is put back and removed after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TempPrefixTest : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pakset_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = std::filesystem::canonical(tmpl).string();
    prefix_ = root_ + "/prefix";
    work_ = root_ + "/work";
    std::filesystem::create_directories(work_);
    std::filesystem::create_directories(root_ + "/tmp");
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    ASSERT_EQ(chdir(work_.c_str()), 0);
    Save("PAKSET_PREFIX", prefix_);
    Save("TMPDIR", root_ + "/tmp");
  }

  void TearDown() override {
    if (!old_cwd_.empty()) (void)chdir(old_cwd_.c_str());
    // Newest first, so a variable saved twice gets its value from before
    // the test.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      const auto& [name, value] = *it;
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }

  // Sets an environment variable for this test only.
  void Save(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }

  static std::string Cwd() {
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? cwd : "";
  }

  std::string root_, prefix_, work_;

 private:
  std::string old_cwd_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
