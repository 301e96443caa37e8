// 检查: an equation checked as the student wrote it, coefficients included.
// Each row gives the exact line the check says, the answer line after it,
// and the place the dialog selects (from 1, in typed characters; 0 for none).
#include <gtest/gtest.h>

#include <string>

#include "balance/chemequation.h"
#include "balance/equationcheck.h"
#include "explain/checkwording.h"
#include "param_name.h"

namespace {

struct CheckCase {
    const char* name;
    const char* input;
    const char* line;     // CheckLine
    const char* answer;   // CheckAnswerLine
    bool balanced;
    int at;   // the first problem's place
    int length;
};

class CheckedEquations : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckedEquations, SayTheMistakeAndTheAnswer)
{
    const CheckCase& row = GetParam();
    const auto chem = korvel::BalanceAsTyped(row.input);
    const korvel::EquationCheck check = korvel::CheckEquation(*chem);
    EXPECT_EQ(korvel::CheckLine(check, *chem), row.line);
    EXPECT_EQ(korvel::CheckAnswerLine(*chem), row.answer);
    EXPECT_EQ(check.balanced, row.balanced);
    EXPECT_EQ(check.correct, std::string(row.line) == "正确");
    const int at = check.problems.empty() ? 0 : check.problems.front().at;
    const int length = check.problems.empty() ? 0 : check.problems.front().length;
    EXPECT_EQ(at, row.at);
    EXPECT_EQ(length, row.length);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Correct, CheckedEquations, testing::Values(
    CheckCase{"plain", "2H2+O2=2H2O", "正确", "正确答案：2H2+O2=2H2O", true, 0, 0},
    CheckCase{"no coefficient needed", "NaOH+HCl=NaCl+H2O", "正确", "正确答案：NaOH+HCl=NaCl+H2O", true, 0, 0},
    CheckCase{"printed forms kept", "2KClO3=MnO2,\u25B3=2KCl+3O2\u2191", "正确",
              "正确答案：2KClO3=MnO2,\u25B3=2KCl+3O2\u2191", true, 0, 0},
    CheckCase{"ionic", "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", "正确",
              "正确答案：MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", true, 0, 0},
    CheckCase{"electron given off", "Zn-2e^-=Zn^2+", "正确", "正确答案：Zn-2e^-=Zn^2+", true, 0, 0},
    CheckCase{"full-width digits", "\uFF12H2+O2=\uFF12H2O", "正确", "正确答案：2H2+O2=2H2O", true, 0, 0},
    CheckCase{"fraction in a thermochemical equation", "H2(g)+1/2O2(g)=H2O(l)", "正确",
              "正确答案：2H2(g)+O2(g)=2H2O(l)", true, 0, 0}),
    ParamName<CheckCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Wrong, CheckedEquations, testing::Values(
    CheckCase{"atoms, the page's misprint", "3Cl2+2KI+3H2O===6HCl+KIO3",
              "K 原子数不等：左边 2，右边 1；I 原子数不等：左边 2，右边 1", "正确答案：3Cl2+KI+3H2O===6HCl+KIO3",
              false, 7, 1},
    CheckCase{"no coefficients at all", "H2+O2=H2O", "O 原子数不等：左边 2，右边 1", "正确答案：2H2+O2=2H2O", false, 4, 1},
    CheckCase{"electrons under the typed coefficients", "3Cl2+6KOH=4KCl+KClO3+3H2O",
              "Cl 原子数不等：左边 6，右边 5；K 原子数不等：左边 6，右边 5；失去 5e⁻，得到 4e⁻，得失不相等",
              "正确答案：3Cl2+6KOH=5KCl+KClO3+3H2O", false, 2, 2},
    CheckCase{"no atoms left to lose: the atoms alone", "2KMnO4+HCl=2KCl+2MnCl2+5Cl2+8H2O",
              "H 原子数不等：左边 1，右边 16；Cl 原子数不等：左边 1，右边 16；Cl2 后应标 ↑",
              "正确答案：2KMnO4+16HCl=2KCl+2MnCl2+5Cl2\u2191+8H2O", false, 8, 1},
    CheckCase{"charge", "Cu+Ag^+=Cu^2++Ag", "电荷不守恒：左边 +1，右边 +2；失去 2e⁻，得到 1e⁻，得失不相等",
              "正确答案：Cu+2Ag^+=Cu^2++2Ag", false, 0, 0},
    CheckCase{"charge and atoms", "2MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O",
              "Mn 原子数不等：左边 2，右边 1；O 原子数不等：左边 8，右边 4；电荷不守恒：左边 +16，右边 +17",
              "正确答案：MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", false, 2, 2},
    CheckCase{"common factor", "4H2+2O2=4H2O", "系数有公约数 2，应约简为 2H2+O2=2H2O", "正确答案：2H2+O2=2H2O",
              true, 0, 0},
    CheckCase{"common factor keeps the printed forms", "4H2+2O2=\u70B9\u71C3=4H2O",
              "系数有公约数 2，应约简为 2H2+O2=\u70B9\u71C3=2H2O", "正确答案：2H2+O2=\u70B9\u71C3=2H2O", true, 0, 0},
    CheckCase{"one written", "2H2+1O2=2H2O", "O2 的系数 1 不写", "正确答案：2H2+O2=2H2O", true, 5, 1},
    CheckCase{"fraction outside a thermochemical equation", "H2+1/2O2=H2O",
              "O2 的系数 1/2 是分数，分数系数只用于热化学方程式", "正确答案：2H2+O2=2H2O", true, 4, 3},
    CheckCase{"zero", "0H2+O2=2H2O", "H 原子数不等：左边 0，右边 4；H2 的系数 0 不是正数", "正确答案：2H2+O2=2H2O",
              false, 2, 1},
    CheckCase{"negative", "2H2+O2=-2H2O",
              "H 原子数不等：左边 4，右边 -4；O 原子数不等：左边 2，右边 -2；H2O 的系数 -2 不是正数",
              "正确答案：2H2+O2=2H2O", false, 2, 1},
    CheckCase{"every coefficient problem in order", "2H2+1O2=0H2O",
              "H 原子数不等：左边 4，右边 0；O 原子数不等：左边 2，右边 0；O2 的系数 1 不写；H2O 的系数 0 不是正数",
              "正确答案：2H2+O2=2H2O", false, 2, 1}),
    ParamName<CheckCase>);
// clang-format on

// As students copy them: annotations, blanks, subscripts, ions without a
// caret. The answer keeps the text as typed, less the typed coefficients.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Copied, CheckedEquations, testing::Values(
    CheckCase{"the page's misprint with its annotation", "3Cl2(\u8FC7\u91CF)+2KI+3H2O===6HCl+KIO3",
              "K 原子数不等：左边 2，右边 1；I 原子数不等：左边 2，右边 1",
              "正确答案：3Cl2(\u8FC7\u91CF)+KI+3H2O===6HCl+KIO3", false, 11, 1},
    CheckCase{"ions without a caret, between blanks", "2Fe3+ + Cu = 2Fe2+ + Cu2+", "正确",
              "正确答案：2Fe3+ + Cu = 2Fe2+ + Cu2+", true, 0, 0},
    CheckCase{"ions without a caret, the coefficients wrong", "2Cu2++Fe=Cu+2Fe2+",
              "Cu 原子数不等：左边 2，右边 1；Fe 原子数不等：左边 1，右边 2", "正确答案：Cu2++Fe=Cu+Fe2+", false, 2, 2},
    CheckCase{"subscripts and an annotation", "KMnO\u2084 + 8HCl(\u6D53) = KCl + MnCl\u2082 + Cl\u2082\u2191 + H\u2082O",
              "O 原子数不等：左边 4，右边 1；H 原子数不等：左边 8，右边 2；Cl 原子数不等：左边 8，右边 5；失去 2e⁻，得到 5e⁻，得失不相等",
              "正确答案：2KMnO\u2084 + 16HCl(\u6D53) = 2KCl + 2MnCl\u2082 + 5Cl\u2082\u2191 + 8H\u2082O", false, 4, 1}),
    ParamName<CheckCase>);
// clang-format on

// ↑ and ↓ where the textbook puts them: a mark of its own kind, last, which
// leaves the equation balanced; its place is the term with the mark typed,
// and the right answer has the marks put right. A state symbol is not a
// missing mark.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Marks, CheckedEquations, testing::Values(
    CheckCase{"gas up", "Zn+H2SO4=ZnSO4+H2\u2191", "正确", "正确答案：Zn+H2SO4=ZnSO4+H2\u2191", true, 0, 0},
    CheckCase{"solid heated, gas up", "2KMnO4=\u25B3=K2MnO4+MnO2+O2\u2191", "正确",
              "正确答案：2KMnO4=\u25B3=K2MnO4+MnO2+O2\u2191", true, 0, 0},
    CheckCase{"state symbols in place of marks", "CaCO3(s)+2HCl(aq)=CaCl2(aq)+H2O(l)+CO2(g)", "正确",
              "正确答案：CaCO3(s)+2HCl(aq)=CaCl2(aq)+H2O(l)+CO2(g)", true, 0, 0},
    CheckCase{"gas without its mark", "CaCO3+2HCl=CaCl2+H2O+CO2", "CO2 后应标 \u2191",
              "正确答案：CaCO3+2HCl=CaCl2+H2O+CO2\u2191", true, 22, 3},
    CheckCase{"precipitate without its mark", "CuSO4+2NaOH=Cu(OH)2+Na2SO4", "Cu(OH)2 后应标 \u2193",
              "正确答案：CuSO4+2NaOH=Cu(OH)2\u2193+Na2SO4", true, 13, 7},
    CheckCase{"the other mark", "CuSO4+2NaOH=Cu(OH)2\u2191+Na2SO4", "Cu(OH)2 后应标 \u2193，不标 \u2191",
              "正确答案：CuSO4+2NaOH=Cu(OH)2\u2193+Na2SO4", true, 13, 8},
    CheckCase{"solid reactant, no down", "Fe+CuSO4=FeSO4+Cu\u2193", "Cu 后不标 \u2193",
              "正确答案：Fe+CuSO4=FeSO4+Cu", true, 16, 3},
    CheckCase{"gas reactant, no up", "C+O2=\u70B9\u71C3=CO2\u2191", "CO2 后不标 \u2191",
              "正确答案：C+O2=\u70B9\u71C3=CO2", true, 9, 4},
    CheckCase{"after the coefficients", "CaCO3+HCl=CaCl2+H2O+CO2",
              "H 原子数不等：左边 1，右边 2；Cl 原子数不等：左边 1，右边 2；CO2 后应标 \u2191",
              "正确答案：CaCO3+2HCl=CaCl2+H2O+CO2\u2191", false, 7, 1},
    CheckCase{"an ionic equation's precipitate", "Ba^2++SO4^2-=BaSO4", "BaSO4 后应标 \u2193",
              "正确答案：Ba^2++SO4^2-=BaSO4\u2193", true, 14, 5},
    CheckCase{"a half-reaction's gas as typed", "2Cl^--2e^-=Cl2\u2191", "正确", "正确答案：2Cl^--2e^-=Cl2\u2191", true,
              0, 0}),
    ParamName<CheckCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Refused, CheckedEquations, testing::Values(
    CheckCase{"element on one side only", "2H2+O2=2H2", "O 原子数不等：左边 2，右边 0",
              "无法配平：方程式一边出现了另一边没有的元素", false, 5, 1},
    CheckCase{"cannot be balanced", "2H2O=H2O2", "H 原子数不等：左边 4，右边 2",
              "无法配平：该式是一个错误的化学方程式，故不可能配平，请检查", false, 2, 1},
    CheckCase{"not read", "2H2 O2=2H2O", "无法检查", "无法配平：方程式中存在有非法字符", false, 0, 0},
    CheckCase{"too many terms", "2H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H=H2", "无法检查",
              "无法配平：方程式的项太多,最多20项", false, 0, 0}),
    ParamName<CheckCase>);
// clang-format on

// The coefficients as typed, in term order; a term without one has 1.
TEST(EquationCheck, KeepsTheTypedCoefficients)
{
    const auto chem = korvel::BalanceAsTyped("H2(g)+1/2O2(g)=H2O(l)");
    const korvel::EquationCheck check = korvel::CheckEquation(*chem);
    ASSERT_EQ(check.typed.size(), 3u);
    EXPECT_EQ(check.typed[0], korvel::Fraction(1));
    EXPECT_EQ(check.typed[1], korvel::Fraction(1, 2));
    EXPECT_TRUE(check.thermochemical);
}

// 配平 itself still refuses typed coefficients: only the check reads them.
TEST(EquationCheck, BalancingStillRefusesCoefficients)
{
    CChemEquation chem;
    chem.SetEquation("2H2+O2=2H2O");
    chem.Balance();
    EXPECT_EQ(chem.m_error, korvel::kErrCoefficient);
    EXPECT_EQ(chem.ErrorPosition(), 1);
}

// The typed coefficients come out of the text after the annotations: each
// annotation stays with its term, where the amount words and the ionic
// equation read it.
TEST(CheckedEquations, AnnotationsStayWithTheirTermsPastTypedCoefficients)
{
    const auto chem = korvel::BalanceAsTyped("2KMnO4+16HCl(\u6D53)=2KCl+2MnCl2+5Cl2\u2191+8H2O");
    ASSERT_EQ(chem->m_error, 0);
    for (int t = 0; t < chem->TermCount(); ++t)
        EXPECT_EQ(chem->TermAnnotationCount(t), t == 1 ? 1 : 0) << chem->TermText(t);
    EXPECT_STREQ(chem->TermAnnotation(1, 0), "(\u6D53)");
}

}   // namespace
