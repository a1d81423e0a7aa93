// The program's file filters as the common dialogs' lists.
#include <gtest/gtest.h>

#include <string>

#include "forms/win32/file_dialog.h"
#include "platform/cp1250.h"

namespace forms::win32 {
namespace {

TEST(DialogFilter, PairsEndedByNulsAndAnotherAtTheEnd) {
  const std::wstring list = DialogFilter(platform::W("Tikety (*.txt)|*.txt|Všetky (*.*)|*.*"));
  EXPECT_EQ(list, std::wstring(L"Tikety (*.txt)\0*.txt\0Všetky (*.*)\0*.*\0\0", 39));
}

TEST(DialogFilter, EmptyFilterIsAnEmptyList) {
  EXPECT_EQ(DialogFilter(""), std::wstring(L"\0\0", 2));
}

}  // namespace
}  // namespace forms::win32
