#include "forms/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Appending changes the revision only, which is what lets a window append the
// new lines instead of rebuilding a list of 30000.
TEST(Strings, AddChangesRevisionButIsNoRewrite) {
  forms::Strings s;
  s.Add("a");
  s.Add("b");
  EXPECT_EQ(s.Revision(), 2u);
  EXPECT_EQ(s.Rewrites(), 0u);
  EXPECT_EQ(s.Count(), 2);
  EXPECT_EQ(s[1], "b");
}

struct RewriteCase {
  const char* what;
  std::function<void(forms::Strings&)> change;
};

class StringsRewrite : public testing::TestWithParam<RewriteCase> {};

TEST_P(StringsRewrite, EveryOtherChangeIsARewrite) {
  forms::Strings s;
  s.Add("a");
  s.Add("b");
  const uint64_t revision = s.Revision(), rewrites = s.Rewrites();
  GetParam().change(s);
  EXPECT_GT(s.Revision(), revision);
  EXPECT_GT(s.Rewrites(), rewrites);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StringsRewrite,
    testing::Values(RewriteCase{"Clear", [](forms::Strings& s) { s.Clear(); }},
                    RewriteCase{"Set", [](forms::Strings& s) { s.Set(0, "x"); }},
                    RewriteCase{"Delete", [](forms::Strings& s) { s.Delete(1); }},
                    RewriteCase{"Assign", [](forms::Strings& s) { s.Assign({"a", "b", "c"}); }}),
    [](const testing::TestParamInfo<RewriteCase>& info) { return info.param.what; });

// Lines added after a Clear into the storage it kept are the texts given,
// whatever the lengths of the lines before; nothing of the old lines shows.
TEST(Strings, AddTextAfterClearHoldsExactlyTheNewLines) {
  forms::Strings s;
  for (const char* line : {"a long line that needs storage of its own", "b", "cc"}) s.AddText(line);
  EXPECT_EQ(s.Items(), (std::vector<std::string>{"a long line that needs storage of its own", "b", "cc"}));
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  const uint64_t revision = s.Revision(), rewrites = s.Rewrites();
  for (const char* line : {"x", "a second line, longer than the spare it gets", "", "y", "z"}) s.AddText(line);
  EXPECT_EQ(s.Items(), (std::vector<std::string>{"x", "a second line, longer than the spare it gets", "", "y", "z"}));
  EXPECT_EQ(s.Revision(), revision + 5);
  EXPECT_EQ(s.Rewrites(), rewrites);  // appends, as with Add
  s.Clear();
  s.Add("w");
  s.AddText("v");
  EXPECT_EQ(s.Items(), (std::vector<std::string>{"w", "v"}));
}

TEST(Strings, ClearingAnEmptyListChangesNothing) {
  forms::Strings s;
  s.Clear();
  EXPECT_EQ(s.Revision(), 0u);
  EXPECT_EQ(s.Rewrites(), 0u);
}

// Deleting a line that is not there fails like reading or setting one, and
// changes nothing.
TEST(Strings, DeleteChecksItsIndex) {
  forms::Strings s;
  s.Assign({"a", "b"});
  const uint64_t revision = s.Revision();
  EXPECT_THROW(s.Delete(2), std::out_of_range);
  EXPECT_THROW(s.Delete(-1), std::out_of_range);
  EXPECT_EQ(s.Items(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.Revision(), revision);
  s.Delete(0);
  EXPECT_EQ(s.Items(), (std::vector<std::string>{"b"}));
}

TEST(Strings, IndexOfFindsTheFirstEqualLine) {
  forms::Strings s;
  s.Assign({"x", "y", "x"});
  EXPECT_EQ(s.IndexOf("x"), 0);
  EXPECT_EQ(s.IndexOf("y"), 1);
  EXPECT_EQ(s.IndexOf("z"), -1);
}

}  // namespace
