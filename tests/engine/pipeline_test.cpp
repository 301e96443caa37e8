// The whole pipeline, from equation text to result text or error code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chemequation.h"
#include "equation_cases.h"

namespace {

// Sends equations through the whole of CChemEquation and checks the result text or the error code.
// Balanced sets the text, calls Balance and hands back the finished object, from which the tests
// read the error, the terms, the result and the search's statistics. The tables hold equations
// that the search answers, equations left to the exact balance, inputs refused with a given code,
// and inputs on both sides of each size limit.
std::unique_ptr<CChemEquation> Balanced(const std::string& equation)
{
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(equation.c_str());
    chem->Balance();
    return chem;
}

TEST(Pipeline, LeavesEveryStageInTheWorkspace)
{
    const auto chem = Balanced("Ca(OH)2+HCl=CaCl2+H2O");
    EXPECT_EQ(chem->m_error, 0);
    // Both counts must be right before the loop reads four terms and four elements.
    ASSERT_EQ(chem->TermCount(), 4);
    ASSERT_EQ(chem->ElementCount(), 4);
    const char* typed[] = {"Ca(OH)2", "HCl", "CaCl2", "H2O"};
    const char* expanded[] = {"CaO2H2", "HCl", "CaCl2", "H2O"};
    const char* elements[] = {"Ca", "O", "H", "Cl"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(chem->TermText(i), typed[i]);
        EXPECT_STREQ(chem->Term(i), expanded[i]);
        EXPECT_STREQ(chem->Element(i).symbol, elements[i]);
    }
    // Equation holds the expanded text, while GetResult puts the coefficients before the terms as
    // they were typed.
    EXPECT_STREQ(chem->Equation(), "CaO2H2+HCl=CaCl2+H2O");
    EXPECT_STREQ(chem->GetResult(), "Ca(OH)2+2HCl=CaCl2+2H2O");
}

class Balances : public testing::TestWithParam<SearchCase> {};

TEST_P(Balances, GivesTheFirstHitInLowestTerms)
{
    const SearchCase& c = GetParam();
    const auto chem = Balanced(c.equation);
    ASSERT_EQ(chem->m_error, 0) << CChemEquation::GetErrorText(chem->m_error);
    EXPECT_STREQ(chem->GetResult(), c.result);
    // A negative number marks a row without expected statistics; such a row checks only the result
    // and its source.
    if (c.candidates >= 0) {
        EXPECT_EQ(chem->Stats().candidates, c.candidates);
        EXPECT_EQ(chem->Stats().sweep, c.sweep);
        EXPECT_EQ(chem->Stats().subSearch, c.subSearch);
    }
    // Without this an equation the search had missed would still pass, since the exact balance can
    // give the same result.
    EXPECT_EQ(chem->Stats().source, korvel::ResultSource::Search);
}

struct ExactCase {
    const char* equation;
    const char* result;
    // How many candidates the search tried before it gave up; 0 when it tried none, as in the
    // ABCDE case.
    std::int64_t candidates;
};

class BalancesExactly : public testing::TestWithParam<ExactCase> {};

// What the search does not reach, the exact balance answers.
TEST_P(BalancesExactly, WhenTheSearchEndsWithoutAHit)
{
    const auto chem = Balanced(GetParam().equation);
    ASSERT_EQ(chem->m_error, 0) << CChemEquation::GetErrorText(chem->m_error);
    EXPECT_STREQ(chem->GetResult(), GetParam().result);
    EXPECT_EQ(chem->Stats().source, korvel::ResultSource::Exact);
    EXPECT_EQ(chem->Stats().candidates, GetParam().candidates);
}

// In the first case oxygen gives 601×2=1202 on the left and 400×2+402=1202 on the right. In the
// second the first coefficient is the product 9973×9967×9949×9941×9931, which has 20 digits and
// does not fit in 64 bits, so it can only be compared as text.
INSTANTIATE_TEST_SUITE_P(Fallback, BalancesExactly, testing::Values(
    ExactCase{"C200H402+O2=CO2+H2O", "2C200H402+601O2=400CO2+402H2O", 36'029'700},
    ExactCase{"ABCDE=A9973+B9967+C9949+D9941+E9931",
              "97632129913824699689ABCDE=9789645032971493A9973+9795538267665767B9967+9813260620547261C9949"
              "+9821157822535429D9941+9831047217181019E9931", 0}));

// Stage 4 refuses exactly the equations that nothing positive balances.
TEST(Stage4, AcceptsEveryBalanceableEquation)
{
    // In 2CH1000=CH2000+C the two carbons go one to each product and the 2×1000 hydrogens all go
    // to CH2000. Some of the cases have a single element or a single product, where a stricter
    // check could refuse too much.
    const std::pair<const char*, const char*> cases[] = {
        {"KClO3=KCl+O2", "2KClO3=2KCl+3O2"},
        {"KCl+O2=KClO3", "2KCl+3O2=2KClO3"},
        {"CH1000=CH2000+C", "2CH1000=CH2000+C"},
        {"H2O2=H2O+O2", "2H2O2=2H2O+O2"},
        {"NO2=N2O4", "2NO2=N2O4"},
        {"O2=O3", "3O2=2O3"},
        {"CH4+O2=CO2+H2O", "CH4+2O2=CO2+2H2O"},
    };
    for (const auto& [equation, result] : cases) {
        const auto chem = Balanced(equation);
        EXPECT_EQ(chem->m_error, 0) << equation;
        EXPECT_STREQ(chem->GetResult(), result);
    }
}

// Googletest allows only letters, digits and underscores in these names, so other characters
// become underscores. Names that differ only in such characters would collide. The cast is needed
// because isalnum is undefined for negative char values.
std::string CaseName(const testing::TestParamInfo<SearchCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Everyday, Balances, testing::ValuesIn(kSearchCases), CaseName);
// A prefix of its own lets the heavy rows be left out with a filter on Heavy.
INSTANTIATE_TEST_SUITE_P(Heavy, Balances, testing::ValuesIn(kHeavySearchCases), CaseName);

struct Refusal {
    const char* equation;
    // 0 means the equation must be accepted; such rows mark the near side of a limit or check.
    int code;
};

// Googletest finds this through the argument's namespace and shows the equation and code in place
// of raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* os)
{
    *os << '"' << refusal.equation << "\" -> " << refusal.code;
}

// Many rows share a code, so the index is what makes the name unique: the second row of code 2
// ends in its own number.
std::string RefusalName(const testing::TestParamInfo<Refusal>& info)
{
    return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
}

class Refuses : public testing::TestWithParam<Refusal> {};

TEST_P(Refuses, WithTheFirstFailingCheck)
{
    const auto chem = Balanced(GetParam().equation);
    EXPECT_EQ(chem->m_error, GetParam().code) << GetParam().equation;
}

// Inputs with two faults fix the order of the checks. "h2=O2=H2O" gives 3 and "2H2=O2=H2O" gives
// 5, although both have two equals signs, which alone would give 6. "Co+O2=CO2" gives 8 because Co
// is one element and C is missing on the left.
INSTANTIATE_TEST_SUITE_P(InputChecks, Refuses, testing::Values(
    Refusal{"", 1},
    Refusal{"H2 + O2 = H2O", 2}, Refusal{"H2 =O2=H2O", 2}, Refusal{"K4[Fe(CN)6]=K+Fe+C+N", 2},
    Refusal{"H2+O2=H2O\xA3\xBD", 2}, Refusal{" H2+O2=H2O", 2}, Refusal{"H2-O2=H2O", 2},
    Refusal{"h2+O2=H2O", 3}, Refusal{"h2=O2=H2O", 3}, Refusal{"CO2+H2o=H2CO3", 3}, Refusal{"Mgo=Mg+O2", 3},
    Refusal{"H2+o2=H2O", 3}, Refusal{"(aH)2=H2", 3},
    Refusal{"H2+O2", 4}, Refusal{"2H2+O2", 4}, Refusal{"+H2=H2", 4}, Refusal{"=H2O", 4}, Refusal{"H2+O2=", 4},
    Refusal{"H2+O2=H2O+", 4}, Refusal{"H2=O2=", 4},
    Refusal{"2H2+O2=2H2O", 5}, Refusal{"H2+O2=2H2O", 5}, Refusal{"H2=2O=O", 5}, Refusal{"2H2=O2=H2O", 5},
    Refusal{"H2+O2=H2O=H2O", 6},
    Refusal{"Ca(OH2+HCl=CaCl2+H2O", 7}, Refusal{"(H2+O2)=H2O", 7}, Refusal{"Ca)OH(2+HCl=CaCl2+H2O", 7},
    Refusal{"H2+O2=H2", 8}, Refusal{"Co+O2=CO2", 8}, Refusal{"H2+O0=H2", 8}, Refusal{"NaCL=Na+Cl2", 8},
    Refusal{"H0+O2=H2O", 9}, Refusal{"Ca(OH)0+HCl=CaCl2+H2O", 9},
    Refusal{"H2O=H2O2", 10}, Refusal{"CO+C=CO2+O2", 10}, Refusal{"NaCl=Na+Cl+NaCl2", 0},
    Refusal{"C+O2=CO+CO2+O3", 0}, Refusal{"H2+O2=H2O+H2O2+O3+H2", 0}), RefusalName);

// Groups: an empty pair anywhere, and a digit that opens a group.
INSTANTIATE_TEST_SUITE_P(Groups, Refuses, testing::Values(
    Refusal{"A+()=B", 14}, Refusal{"A+()2=B", 14}, Refusal{"Ca()=Ca", 14}, Refusal{"()=()", 14},
    Refusal{"(())2=H", 14}, Refusal{"(2H)3=H6", 5}, Refusal{"Ca(OH)2+(2H)3=CaO2H8", 5}), RefusalName);

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The workspace limits are refused, whatever else is wrong with the input.
INSTANTIATE_TEST_SUITE_P(Limits, Refuses, testing::Values(
    Refusal{"(ABCDEFGHIJKLMNOPQRST)00000000000000000000000002=ABCDEFGHIJKLMNOPQRST", 11},
    Refusal{"(ABCDEFGHIJKLMNOPQRST)000000000000000000000000002=(ABCDEFGHIJKLMNOPQRST)000000000000000000000000002", 11},
    Refusal{"H9999H9999=H2", 0}, Refusal{"H10000=H2", 13}, Refusal{"H2=H10000", 13},
    Refusal{"H00000000002=H2", 0}, Refusal{"(OH)10000=OH", 13}, Refusal{"(H5000)2=H", 13},
    Refusal{"(H9999)1=H", 0}, Refusal{"((H100)10)10=H", 13}, Refusal{"(H)09999=H", 0}), RefusalName);

TEST(Limits, SidesAndTextAreMeasured)
{
    // 49 characters is the longest side accepted; one more H on either side gives 11.
    const std::string side49 = Repeat("H", 49);
    EXPECT_EQ(Balanced(side49 + "=H2")->m_error, 0);
    EXPECT_EQ(Balanced(side49 + "H=H2")->m_error, 11);
    EXPECT_EQ(Balanced("H2=" + side49 + "H")->m_error, 11);
    // Expansion grows a side past 49 characters.
    EXPECT_EQ(Balanced("(ABCDEFGHIJKLMNOPQ)22=ABCDEFGHIJKLMNOPQ")->m_error, 11);
    // An over-long text is refused before anything else is looked at.
    EXPECT_EQ(Balanced(Repeat("x", 1000))->m_error, 11);
    EXPECT_EQ(Balanced(Repeat("H", 998) + "=H")->m_error, 11);
    // 999 characters get past the check of the whole text and fail for want of an equals sign, so
    // code 4 comes before the sides are measured.
    EXPECT_EQ(Balanced(Repeat("H", 999))->m_error, 4);
}

TEST(Limits, TwentyTermsAtMost)
{
    // One H and 18 times "+H" are 19 terms. The product makes 20, which is accepted; another
    // reactant makes 21.
    const std::string nineteen = "H" + Repeat("+H", 18);
    EXPECT_EQ(Balanced(nineteen + "=H19")->m_error, 0);
    EXPECT_EQ(Balanced(nineteen + "+H=H20")->m_error, 12);
    // 25 terms on each side, but each side is 1+24×2=49 characters, so the length limit does not
    // refuse it first.
    EXPECT_EQ(Balanced("H" + Repeat("+H", 24) + "=H" + Repeat("+H", 24))->m_error, 12);
}

TEST(Limits, MoreLinksThanTerms)
{
    // 25 elements, each in one reactant and one product: every one is a link.
    const auto chem = Balanced("ABCDEFGHIJKLMNOPQRSTUVWXY=ABCDEFGHIJ+KLMNOPQRST+UVWXY");
    // The products take 10, 10 and 5 of the letters, so 25 links stand against four terms, and
    // every coefficient is 1.
    EXPECT_EQ(chem->m_error, 0);
    EXPECT_STREQ(chem->GetResult(), "ABCDEFGHIJKLMNOPQRSTUVWXY=ABCDEFGHIJ+KLMNOPQRST+UVWXY");
}

TEST(ErrorText, HasAMessageForEveryCode)
{
    const char* expected[] = {
        "",
        "方程式不能为空",
        "方程式中存在有非法字符",
        "化学元素输入格式错误.例如,大小写错误",
        "该式不是化学方程式",
        "该化学方程式的某些项已经有系数,请去除",
        "格式错误,输入了多个等于号",
        "括号不匹配",
        "方程式一边出现了另一边没有的元素",
        "原子个数不得为零",
        "该式是一个错误的化学方程式，故不可能配平，请检查",
        "方程式太长,每边最多49个字符",
        "方程式的项太多,最多20项",
        "原子个数或括号倍数太大,最多9999",
        "括号内不能为空",
        "电荷格式错误,电荷写在项末,如Fe^3+",
        "结晶水格式错误,如CuSO4·5H2O",
    };
    // The array has one entry for each code from 0 to 16, so a new code needs a new entry, a
    // higher bound here and a higher first code in the check below.
    for (int code = 0; code <= 16; ++code)
        EXPECT_EQ(CChemEquation::GetErrorText(code), expected[code]) << code;
    EXPECT_EQ(CChemEquation::GetErrorText(17), "");
    // Codes on either side of the range give an empty text, the same as code 0.
    EXPECT_EQ(CChemEquation::GetErrorText(-1), "");
}

}  // namespace
