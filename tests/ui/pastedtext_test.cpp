// What stays of a piece of text put into a one-line box: the rule both
// platforms' edit boxes apply to a paste.
#include <gtest/gtest.h>

#include <string_view>

#include "pastedtext.h"

namespace {
struct Case {
    const char* name;
    std::string_view inserted;
    std::string_view kept;
};

// clang-format off
constexpr Case kCases[] = {
    {"line copied whole, LF", "H2+O2=H2O\n", "H2+O2=H2O"},
    {"line copied whole, CR LF", "H2+O2=H2O\r\n", "H2+O2=H2O"},
    {"several line breaks of both kinds", "H2+O2=H2O\r\n\n\r\n\r", "H2+O2=H2O"},
    {"blanks stay for the engine to refuse", " H2+O2=H2O \n", " H2+O2=H2O "},
    {"a line break inside stays", "H2+O2\n=H2O", "H2+O2\n=H2O"},
    {"a blank after the line break keeps it", "H2+O2=H2O\n ", "H2+O2=H2O\n "},
    {"only line breaks leave nothing", "\r\n", ""},
    {"nothing stays nothing", "", ""},
    {"Chinese text", "方程式\n", "方程式"},
};
// clang-format on
}   // namespace

TEST(PastedText, DropsOnlyTheLineBreaksThatEndIt)
{
    for (const Case& c : kCases)
        EXPECT_EQ(WithoutTrailingLineBreaks(c.inserted), c.kept) << c.name;
}

// Both platforms' boxes hold UTF-16 (Qt's char16_t, Windows' wchar_t): a code
// unit is a line break only when it is CR or LF itself, not when one of its
// bytes is.
TEST(PastedText, ReadsUtf16ByCodeUnit)
{
    EXPECT_TRUE(WithoutTrailingLineBreaks(std::u16string_view(u"方程式\r\n")) == u"方程式");
    EXPECT_TRUE(WithoutTrailingLineBreaks(std::u16string_view(u"H2\u010A\u0D0D")) == u"H2\u010A\u0D0D");
    EXPECT_TRUE(WithoutTrailingLineBreaks(std::wstring_view(L"H2+O2=H2O\r\n")) == L"H2+O2=H2O");
}
