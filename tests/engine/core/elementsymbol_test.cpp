// The element symbol: what it keeps of a text, and how symbols compare.
#include <gtest/gtest.h>

#include <string_view>

#include "core/elementsymbol.h"

namespace {

using korvel::ElementSymbol;

TEST(ElementSymbol, KeepsTheFirstThreeLetters)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"H", "H"}, {"Cl", "Cl"}, {"Uue", "Uue"}, {"Abcd", "Abc"},
    };
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(ElementSymbol(text).Text(), kept) << text;
    EXPECT_TRUE(ElementSymbol{}.Empty());
    EXPECT_EQ(ElementSymbol{}, ElementSymbol(""));
}

TEST(ElementSymbol, ComparesWholeSymbols)
{
    EXPECT_EQ(ElementSymbol("Na"), ElementSymbol(std::string_view("NaCl", 2)));
    EXPECT_NE(ElementSymbol("N"), ElementSymbol("Na"));
    EXPECT_NE(ElementSymbol("C"), ElementSymbol("Co"));
    // Alphabetical, a symbol before the longer ones it begins.
    EXPECT_LT(ElementSymbol(""), ElementSymbol("A"));
    EXPECT_LT(ElementSymbol("H"), ElementSymbol("He"));
    EXPECT_LT(ElementSymbol("He"), ElementSymbol("Hg"));
    EXPECT_LT(ElementSymbol("Hg"), ElementSymbol("N"));
    EXPECT_LT(ElementSymbol("Z"), ElementSymbol("Zn"));
}

}   // namespace
