// Equations typed with names, as textbooks print the 文字表达式.
#include <gtest/gtest.h>

#include <string>

#include "balance/chemequation.h"
#include "core/errorcodes.h"
#include "param_name.h"
#include "typed_equation_test.h"

namespace {

using enum korvel::ErrorCode;

using WordEquation = TypedEquationTest;

// Balances equations typed with Chinese names, with formulas or with both, and expects either
// formula text or an error that points into the typed text. A refusal row has a null result, the
// error code, then the place and length of the word in characters counted from 1: in H2+O2=氺 the
// unknown word is character 7 and 1 long. An error about the equation as a whole has 0 and 0. The
// last test looks behind the text, at the entry each name was matched to.
TEST_P(WordEquation, BalancesIntoFormulasOrPointsAtTheWord) { ExpectOutcome(GetParam()); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, WordEquation, testing::Values(
    TypedCase{"heating a salt", "高锰酸钾=△=锰酸钾+二氧化锰+氧气", "2KMnO4=△=K2MnO4+MnO2+O2", 0, 0, 0},
    TypedCase{"burning", "铁+氧气=点燃=四氧化三铁", "3Fe+2O2=点燃=Fe3O4", 0, 0, 0},
    TypedCase{"catalyst named over the sign", "过氧化氢=二氧化锰=水+氧气", "2H2O2=MnO2=2H2O+O2", 0, 0, 0},
    TypedCase{"the solution's name", "碳酸钙+盐酸=氯化钙+水+二氧化碳", "CaCO3+2HCl=CaCl2+H2O+CO2", 0, 0, 0},
    TypedCase{"arrow", "氢气+氧气→水", "2H2+O2\u21922H2O", 0, 0, 0},
    TypedCase{"condition between arrows", "铁+氧气→点燃→四氧化三铁", "3Fe+2O2→点燃→Fe3O4", 0, 0, 0},
    TypedCase{"condition as a word", "红磷+氧气=点燃=五氧化二磷", "4P+5O2=点燃=2P2O5", 0, 0, 0},
    TypedCase{"names and formulas mixed", "铁+CuSO4=硫酸亚铁+Cu", "Fe+CuSO4=FeSO4+Cu", 0, 0, 0},
    TypedCase{"俗名", "小苏打+醋酸=醋酸钠+水+二氧化碳", "NaHCO3+CH3COOH=CH3COONa+H2O+CO2", 0, 0, 0},
    TypedCase{"annotation kept", "铜+硫酸(浓)=△=硫酸铜+二氧化硫↑+水", "Cu+2H2SO4(浓)=△=CuSO4+SO2↑+2H2O", 0, 0, 0},
    TypedCase{"hydrate", "胆矾=△=硫酸铜+水", "CuSO4\u00B75H2O=△=CuSO4+5H2O", 0, 0, 0},
    TypedCase{"blanks between the names", "氢气 + 氧气 = 水", "2H2 + O2 = 2H2O", 0, 0, 0}),
    ParamName<TypedCase>);
// clang-format on

// The word itself is pointed at, in characters of the text as typed.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Refusals, WordEquation, testing::Values(
    TypedCase{"unknown product", "H2+O2=氺", nullptr, kErrUnknownName, 7, 1},
    TypedCase{"unknown name after names", "高锰酸钾=△=锰酸钾+二氧化锰+氧七", nullptr, kErrUnknownName, 17, 2},
    TypedCase{"a mixture of several substances", "漂白粉+水=氯化钙", nullptr, kErrUnknownName, 1, 3},
    TypedCase{"a word beside a formula", "Fe粉+O2=Fe3O4", nullptr, kErrUnknownName, 3, 1},
    TypedCase{"fault in a name's formula points at the name", "氢气+氧气=氢气", nullptr, kErrOneSided, 0, 0},
    TypedCase{"coefficient before a name", "2氢气+氧气=水", nullptr, kErrCoefficient, 1, 1}),
    ParamName<TypedCase>);
// clang-format on

TEST(WordEquation, KeepsWhichFormulaEachNameWasReadAs)
{
    const auto chem = Balanced("小苏打+醋酸=醋酸钠+水+二氧化碳");
    // One word for each named substance, left side first; the fatal check keeps the indexes below
    // within the list.
    ASSERT_EQ(chem->Words().Count(), 5);
    EXPECT_EQ(chem->Words().Taken(0).name, "小苏打");
    EXPECT_EQ(chem->Words().Taken(0).entry->Formula(), "NaHCO3");
    // 醋酸 was typed, but the entry is listed under 乙酸, so the typed word and the name of its entry
    // may differ.
    EXPECT_EQ(chem->Words().Taken(1).entry->Name(), "乙酸");
}

}   // namespace
