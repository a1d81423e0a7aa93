/*
 * Tests the code around FLTK's file chooser. ChooserFilter turns a program filter into the
 * chooser's tab-separated form, KeepOnlyGivenFilters prunes FLTK's own entries from the type list,
 * and ResolveTypedName resolves a name typed into the chooser. The type-list test calls
 * UseSlovakLabels first, then fills a list as the chooser would. Only then does it prune, telling
 * the pruning how many entries the program gave.
 */
#include "forms/fltk/file_chooser.h"

#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Chooser.H>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "forms/fltk/file_filter.h"
#include "platform/cp1250.h"

namespace {

using forms::fltk::ChooserFilter;
using forms::fltk::ChooserFilterCount;
using forms::fltk::KeepOnlyGivenFilters;
using forms::fltk::MenuEntries;

// Fills a type list the way FLTK 1.3's chooser does from a filter: one entry
// per tab-separated filter ("*" alone shown as the all-files label), then
// the all-files entry unless a given one already shows every file ("(*)"),
// then the custom-filter entry; the first entry selected.
void FillLikeTheChooser(Fl_Choice& types, const std::string& filter) {
  bool all_files = false;
  size_t start = 0;
  for (;;) {
    const size_t end = filter.find('\t', start);
    // For the last entry end is npos, which substr takes as the rest of the string.
    const std::string entry = filter.substr(start, end == std::string::npos ? end : end - start);
    if (entry == "*") {
      types.add(Fl_File_Chooser::all_files_label);
      all_files = true;
    } else {
      types.add(entry.c_str());
      // An entry whose label already reads "(*)" counts as showing all files, so FLTK's all-files
      // label is not added after it.
      if (entry.find("(*)") != std::string::npos) all_files = true;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (!all_files) types.add(Fl_File_Chooser::all_files_label);
  types.add(Fl_File_Chooser::custom_filter_label);
  types.value(0);
}

struct TypeListCase {
  const char* name;
  const char* filter;  // the program's filter, UTF-8 source
  std::vector<std::string> entries;
};

class ChooserTypeList : public testing::TestWithParam<TypeListCase> {};

TEST_P(ChooserTypeList, OffersExactlyTheGivenFilters) {
  forms::fltk::UseSlovakLabels();
  const std::string filter = ChooserFilter(platform::W(GetParam().filter));
  Fl_Choice types(0, 0, 100, 20);
  FillLikeTheChooser(types, filter);
  // The fill must have added FLTK's own entries, or the pruning below would pass without removing
  // anything.
  ASSERT_GT(MenuEntries(types).size(), GetParam().entries.size());  // FLTK added its own

  KeepOnlyGivenFilters(types, ChooserFilterCount(filter));

  EXPECT_EQ(MenuEntries(types), GetParam().entries);
  // Pruning must leave the first entry selected; ASSERT stops the test before text() is read at a
  // wrong index.
  ASSERT_EQ(types.value(), 0);
  EXPECT_STREQ(types.text(types.value()), GetParam().entries.front().c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ChooserTypeList,
    testing::Values(
        TypeListCase{"TicketListSave", "Textové súbory|*.txt", {"Textové súbory (*.txt)"}},
        TypeListCase{"TicketListOpen", "txt|*.txt", {"txt (*.txt)"}},
        // A given entry that reads exactly like FLTK's own stays.
        TypeListCase{"GivenAllFilesEntry", "Všetky súbory|*.*", {"Všetky súbory (*)"}},
        TypeListCase{"GivenEntryNamedLikeCustomFilter", "Vlastný filter|*.flt",
                     {"Vlastný filter (*.flt)"}},
        TypeListCase{"TwoEntries", "Texty (*.txt)|*.txt|Všetky súbory (*.*)|*.*",
                     {"Texty (*.txt)", "Všetky súbory (*)"}}),
    [](const testing::TestParamInfo<TypeListCase>& info) { return std::string(info.param.name); });

// What a name typed into the chooser's field stands for.
struct TypedNameCase {
  const char* name;
  const char* folder;
  const char* typed;
  const char* path;
};

void PrintTo(const TypedNameCase& c, std::ostream* os) { *os << c.name; }

class TypedName : public testing::TestWithParam<TypedNameCase> {};

TEST_P(TypedName, ResolvesAgainstTheFolderShown) {
  EXPECT_EQ(forms::fltk::ResolveTypedName(GetParam().folder, GetParam().typed, "/home/hráč"),
            GetParam().path);
}

// The home folder is the third argument, /home/hráč. A leading ~ alone or before a slash becomes
// it, while ~ at the start of a name stays literal. An absolute name ignores the folder, an empty
// folder counts as the root, and an empty name gives an empty path.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedName,
    testing::Values(
        TypedNameCase{"BareName", "/data/archiv", "zoznam", "/data/archiv/zoznam"},
        TypedNameCase{"FolderWithSlash", "/data/archiv/", "zoznam", "/data/archiv/zoznam"},
        TypedNameCase{"InRoot", "/", "zoznam", "/zoznam"},
        TypedNameCase{"NoFolderShown", "", "zoznam", "/zoznam"},
        TypedNameCase{"SubfolderAndName", "/data", "tikety/zoznam", "/data/tikety/zoznam"},
        TypedNameCase{"FullPath", "/data/archiv", "/home/hráč/tikety/zoznam",
                      "/home/hráč/tikety/zoznam"},
        TypedNameCase{"HomeFolder", "/data", "~/tikety", "/home/hráč/tikety"},
        TypedNameCase{"HomeAlone", "/data", "~", "/home/hráč"},
        TypedNameCase{"TildeInAName", "/data", "~zoznam", "/data/~zoznam"},
        TypedNameCase{"Empty", "/data", "", ""}),
    [](const testing::TestParamInfo<TypedNameCase>& info) { return std::string(info.param.name); });

}  // namespace
