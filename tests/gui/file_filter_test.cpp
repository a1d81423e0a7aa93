/*
 * ChooserFilter turns a "description|pattern|description|pattern" filter (built from UTF-8 into
 * Windows-1250 by W) into the FLTK chooser form "description (pattern)", with entries separated by
 * tabs. ChooserFilterCount counts the entries of that result. Each FilterCase holds the input, the
 * expected chooser text and the expected count, and its name becomes the test name.
 */
#include "forms/fltk/file_filter.h"

#include <gtest/gtest.h>

#include "platform/cp1250.h"

namespace {

using forms::fltk::ChooserFilter;

struct FilterCase {
  const char* name;
  const char* model;  // UTF-8 source, turned into Windows-1250
  const char* chooser;
  int count;
};

class ChooserFilterConversion : public testing::TestWithParam<FilterCase> {};

TEST_P(ChooserFilterConversion, ConvertsToTabSeparatedDescriptionsWithPatterns) {
  const std::string chooser = ChooserFilter(platform::W(GetParam().model));
  EXPECT_EQ(chooser, GetParam().chooser);
  EXPECT_EQ(forms::fltk::ChooserFilterCount(chooser), GetParam().count);
}

// Patterns split on ';' lose their spaces, and "*.txt; *.log" becomes "{*.txt,*.log}". A "*.*"
// anywhere in an entry makes the whole entry "*". An empty description takes the pattern's own
// text. A trailing description with no pattern is dropped.
INSTANTIATE_TEST_SUITE_P(
    Filters, ChooserFilterConversion,
    testing::Values(
        FilterCase{"TwoEntries", "Text files (*.txt)|*.txt|All files (*.*)|*.*",
                   "Text files (*.txt)\tAll files (*)", 2},
        FilterCase{"PatternAddedToTheDescription", "Tikety|*.txt", "Tikety (*.txt)", 1},
        FilterCase{"SeveralPatterns", "Texty (*.txt;*.log)|*.txt; *.log",
                   "Texty ({*.txt,*.log})", 1},
        FilterCase{"AllFilesWins", "Všetky súbory|*.txt;*.*", "Všetky súbory (*)", 1},
        FilterCase{"NoDescription", "|*.txt", "*.txt (*.txt)", 1},
        FilterCase{"DanglingDescriptionDropped", "Text (*.txt)|*.txt|Dangling", "Text (*.txt)", 1},
        FilterCase{"Empty", "", "", 0}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

}  // namespace
