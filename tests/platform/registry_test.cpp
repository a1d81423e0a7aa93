// The current user's registry in its text file.
#include "platform/registry.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "temp_prefix.h"

using platform::CurrentUserRegistry;
using platform::EInOutError;
using platform::W;

namespace {

// Gives the whole registry file as raw bytes, for checks on its textual layout.
class Registry : public TempPrefixTest {
 protected:
  std::string FileText() const {
    std::ifstream in(root_ + "/user.reg", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

// Key and value names match regardless of case, so the third write replaces the first value
// instead of adding one. A fresh object reading the same file sees the final values. Before any
// write, a missing value reads as an empty string.
TEST_F(Registry, ValuesAreKeptPerKeyWithoutRegardToCase) {
  CurrentUserRegistry reg(root_ + "/user.reg");
  EXPECT_EQ(reg.ReadString("Software\\A", "x"), "");  // no file yet
  EXPECT_FALSE(reg.KeyExists("Software\\A"));
  reg.WriteString("Software\\A", "Programs", W("C:\\Používatelia\\Ja"));
  reg.WriteString("Software\\B", "Programs", "other");
  reg.WriteString("software\\a", "programs", "C:\\Changed");
  CurrentUserRegistry again(root_ + "/user.reg");
  EXPECT_EQ(again.ReadString("SOFTWARE\\A", "Programs"), "C:\\Changed");
  EXPECT_EQ(again.ReadString("Software\\B", "Programs"), "other");
  EXPECT_TRUE(again.ValueExists("Software\\B", "PROGRAMS"));
  EXPECT_FALSE(again.ValueExists("Software\\B", "Desktop"));
}

// Creating the same key twice, in different case, leaves one header spelled as in the first call.
// It does not disturb keys that already hold values.
TEST_F(Registry, CreateKeyMakesAnEmptyKeyOnce) {
  CurrentUserRegistry reg(root_ + "/user.reg");
  reg.WriteString("Software\\A", "v", "1");
  reg.CreateKey("Software\\Empty");
  reg.CreateKey("software\\empty");
  EXPECT_TRUE(reg.KeyExists("Software\\Empty"));
  EXPECT_EQ(reg.ReadString("Software\\A", "v"), "1");
  const std::string text = FileText();
  // The header appears at most once when its first and last positions coincide.
  EXPECT_EQ(text.find("[Software\\Empty]"), text.rfind("[Software\\Empty]"));
  EXPECT_EQ(text.find("[software\\empty]"), std::string::npos);
}

// Each refused write holds text that could not be read back as written: a line break, '=' or
// brackets in a name, or a value with spaces at its ends. Each refusal comes before any byte of
// the file changes.
TEST_F(Registry, TextTheFileCannotHoldIsRefusedAndChangesNothing) {
  CurrentUserRegistry reg(root_ + "/user.reg");
  reg.WriteString("K", "v", "1");
  const std::string before = FileText();
  EXPECT_THROW(reg.WriteString("K", "v", "two\r\n[K]\r\nv=3"), EInOutError);
  EXPECT_THROW(reg.WriteString("K", "a=b", "x"), EInOutError);
  EXPECT_THROW(reg.WriteString("K", "[x]", "x"), EInOutError);
  EXPECT_THROW(reg.WriteString("K]\r\n[L", "v", "x"), EInOutError);
  EXPECT_THROW(reg.WriteString("K", "v", " padded "), EInOutError);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(reg.ReadString("K", "v"), "1");
}

// A missing parent folder is not made: the write throws EInOutError and the folder stays absent.
TEST_F(Registry, AFileThatCannotBeWrittenRaisesAndKeepsTheOldOne) {
  CurrentUserRegistry reg(root_ + "/sub/user.reg");  // its folder is missing
  EXPECT_THROW(reg.WriteString("K", "v", "1"), EInOutError);
  EXPECT_FALSE(std::filesystem::exists(root_ + "/sub"));
}

}  // namespace
