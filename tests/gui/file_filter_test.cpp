#include "forms/fltk/file_filter.h"

#include <gtest/gtest.h>

#include "platform/cp1250.h"

namespace {

using forms::fltk::ChooserFilter;

struct FilterCase {
  const char* name;
  const char* model;  // UTF-8 source, turned into Windows-1250
  const char* chooser;
};

class ChooserFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(ChooserFilterTest, ConvertsToTabSeparatedDescriptionsWithPatterns) {
  EXPECT_EQ(ChooserFilter(platform::W(GetParam().model)), GetParam().chooser);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ChooserFilterTest,
    testing::Values(
        FilterCase{"TwoEntries", "Text files (*.txt)|*.txt|All files (*.*)|*.*",
                   "Text files (*.txt)\tAll files (*)"},
        FilterCase{"PatternAddedToTheDescription", "Tikety|*.txt", "Tikety (*.txt)"},
        FilterCase{"SeveralPatterns", "Texty (*.txt;*.log)|*.txt; *.log",
                   "Texty ({*.txt,*.log})"},
        FilterCase{"AllFilesWins", "Všetky súbory|*.txt;*.*", "Všetky súbory (*)"},
        FilterCase{"NoDescription", "|*.txt", "*.txt (*.txt)"},
        FilterCase{"DanglingDescriptionDropped", "Text (*.txt)|*.txt|Dangling", "Text (*.txt)"},
        FilterCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

}  // namespace
