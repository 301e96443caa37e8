// The whole pipeline, from equation text to result text or error code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "balance/chemequation.h"
#include "equation_cases.h"

namespace {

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
    if (c.candidates >= 0) {
        EXPECT_EQ(chem->Stats().candidates, c.candidates);
        EXPECT_EQ(chem->Stats().sweep, c.sweep);
        EXPECT_EQ(chem->Stats().subSearch, c.subSearch);
    }
    EXPECT_EQ(chem->Stats().source, korvel::ResultSource::Search);
}

struct ExactCase {
    const char* equation;
    const char* result;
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

INSTANTIATE_TEST_SUITE_P(Fallback, BalancesExactly, testing::Values(
    ExactCase{"C200H402+O2=CO2+H2O", "2C200H402+601O2=400CO2+402H2O", 36'029'700},
    ExactCase{"ABCDE=A9973+B9967+C9949+D9941+E9931",
              "97632129913824699689ABCDE=9789645032971493A9973+9795538267665767B9967+9813260620547261C9949"
              "+9821157822535429D9941+9831047217181019E9931", 0}));

// Stage 4 refuses exactly the equations that nothing positive balances.
TEST(Stage4, AcceptsEveryBalanceableEquation)
{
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

std::string CaseName(const testing::TestParamInfo<SearchCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Everyday, Balances, testing::ValuesIn(kSearchCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Heavy, Balances, testing::ValuesIn(kHeavySearchCases), CaseName);

struct Refusal {
    const char* equation;
    int code;
};

void PrintTo(const Refusal& refusal, std::ostream* os)
{
    *os << '"' << refusal.equation << "\" -> " << refusal.code;
}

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

INSTANTIATE_TEST_SUITE_P(InputChecks, Refuses, testing::Values(
    Refusal{"", 1},
    // Blanks between terms are read (copied text has them); inside a formula they are not.
    Refusal{"H2 O+O2=H2O", 2}, Refusal{"H2 O=O2=H2O", 2}, Refusal{"K4[Fe(CN)6]=K+Fe+C+N", 2},
    Refusal{"H2+O2=H2O\xA3\xBD", 2}, Refusal{" H 2+O2=H2O", 2}, Refusal{"H2-O2=H2O", 2},
    Refusal{"h2+O2=H2O", 3}, Refusal{"h2=O2=H2O", 3}, Refusal{"CO2+H2o=H2CO3", 3}, Refusal{"Mgo=Mg+O2", 3},
    Refusal{"H2+o2=H2O", 3}, Refusal{"(aH)2=H2", 3},
    Refusal{"H2+O2", 4}, Refusal{"2H2+O2", 4}, Refusal{"+H2=H2", 4}, Refusal{"=H2O", 4}, Refusal{"H2+O2=", 4},
    Refusal{"H2+O2=H2O+", 4}, Refusal{"H2=O2=", 4},
    Refusal{"2H2+O2=2H2O", 5}, Refusal{"H2+O2=2H2O", 5}, Refusal{"H2=2O->O", 5}, Refusal{"2H2=O2=H2O", 5},
    Refusal{"H2+O2=H2O\u2192H2O", 6}, Refusal{"H2+O2====H2O", 6},
    Refusal{"Ca(OH2+HCl=CaCl2+H2O", 7}, Refusal{"(H2+O2)=H2O", 7}, Refusal{"Ca)OH(2+HCl=CaCl2+H2O", 7},
    Refusal{"H2+O2=H2", 8}, Refusal{"Co+O2=CO2", 8}, Refusal{"H2+O0=H2", 8}, Refusal{"NaCL=Na+Cl2", 8},
    Refusal{"H0+O2=H2O", 9}, Refusal{"Ca(OH)0+HCl=CaCl2+H2O", 9},
    Refusal{"H2O=H2O2", 10}, Refusal{"CO+C=CO2+O2", 10}, Refusal{"NaCl=Na+Cl+NaCl2", 0},
    Refusal{"C+O2=CO+CO2+O3", 0}, Refusal{"H2+O2=H2O+H2O2+O3+H2", 0}), RefusalName);

// Groups: an empty pair anywhere, and a digit that opens a group.
INSTANTIATE_TEST_SUITE_P(Groups, Refuses, testing::Values(
    Refusal{"A+()=B", 14}, Refusal{"A+()2=B", 14}, Refusal{"Ca()=Ca", 14}, Refusal{"()=()", 14},
    Refusal{"(())2=H", 14}, Refusal{"(2H)3=H6", 5}, Refusal{"Ca(OH)2+(2H)3=CaO2H8", 5}), RefusalName);

// Equations as students type them: charges, electrons, hydrate dots and
// full-width forms. A result, or a refusal with the span of typed characters
// it points at (0 and 0 for none).
struct StudentCase {
    const char* name;
    const char* equation;
    const char* result;   // nullptr for a refusal
    int code;
    int at;
    int length;
};

void PrintTo(const StudentCase& c, std::ostream* os) { *os << '"' << c.equation << '"'; }

class StudentNotation : public testing::TestWithParam<StudentCase> {};

TEST_P(StudentNotation, BalancesOrPointsAtTheFault)
{
    const StudentCase& c = GetParam();
    const auto chem = Balanced(c.equation);
    EXPECT_EQ(chem->m_error, c.code) << CChemEquation::GetErrorText(chem->m_error);
    if (c.result != nullptr) {
        EXPECT_STREQ(chem->GetResult(), c.result);
    }
    EXPECT_EQ(chem->ErrorPosition(), c.at);
    EXPECT_EQ(chem->ErrorLength(), c.length);
}

std::string StudentCaseName(const testing::TestParamInfo<StudentCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Ionic, StudentNotation, testing::Values(
    StudentCase{"charge sign ends the charge", "Fe^3++Cu=Fe^2++Cu^2+", "2Fe^3++Cu=2Fe^2++Cu^2+", 0, 0, 0},
    StudentCase{"permanganate and iron", "MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O", "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", 0, 0, 0},
    StudentCase{"copper and silver", "Cu+Ag^+=Cu^2++Ag", "Cu+2Ag^+=Cu^2++2Ag", 0, 0, 0},
    StudentCase{"charges in braces", "Fe{3+}+Cu=Fe{2+}+Cu{2+}", "2Fe{3+}+Cu=2Fe{2+}+Cu{2+}", 0, 0, 0},
    StudentCase{"dichromate", "Cr2O7^2-+Fe^2++H^+=Cr^3++Fe^3++H2O", "Cr2O7^2-+6Fe^2++14H^+=2Cr^3++6Fe^3++7H2O", 0, 0, 0},
    StudentCase{"ions on one side only", "H2O=H^++OH^-", "H2O=H^++OH^-", 0, 0, 0},
    StudentCase{"group then charge", "Fe(CN)6^4-+Ce^4+=Fe(CN)6^3-+Ce^3+", "Fe(CN)6^4-+Ce^4+=Fe(CN)6^3-+Ce^3+", 0, 0, 0},
    StudentCase{"charge that cannot balance", "Fe^3+=Fe^2+", nullptr, 10, 0, 0},
    StudentCase{"several balances with charges", "H^++OH^-+H2O=H2O+H^++OH^-", "H^++OH^-+H2O=H2O+H^++OH^-", 0, 0, 0}),
    StudentCaseName);

INSTANTIATE_TEST_SUITE_P(Electrons, StudentNotation, testing::Values(
    StudentCase{"electron as typed", "Fe^3++e^-=Fe^2+", "Fe^3++e^-=Fe^2+", 0, 0, 0},
    StudentCase{"half reaction", "MnO4^-+H^++e^-=Mn^2++H2O", "MnO4^-+8H^++5e^-=Mn^2++4H2O", 0, 0, 0},
    StudentCase{"electron in braces", "Cu{2+}+e{-}=Cu", "Cu{2+}+2e{-}=Cu", 0, 0, 0},
    StudentCase{"lone small e", "Fe^3++e=Fe^2+", nullptr, 3, 7, 1},
    StudentCase{"positive electron", "Fe^3++e^+=Fe^2+", nullptr, 15, 8, 2}),
    StudentCaseName);

INSTANTIATE_TEST_SUITE_P(Hydrates, StudentNotation, testing::Values(
    StudentCase{"middle dot", "CuSO4\u00B75H2O=CuSO4+H2O", "CuSO4\u00B75H2O=CuSO4+5H2O", 0, 0, 0},
    StudentCase{"bullet", "CuSO4\u20225H2O=CuSO4+H2O", "CuSO4\u20225H2O=CuSO4+5H2O", 0, 0, 0},
    StudentCase{"asterisk", "CuSO4*5H2O=CuSO4+H2O", "CuSO4*5H2O=CuSO4+5H2O", 0, 0, 0},
    StudentCase{"full stop", "CuSO4.5H2O=CuSO4+H2O", "CuSO4.5H2O=CuSO4+5H2O", 0, 0, 0},
    StudentCase{"alum with a group", "KAl(SO4)2\u00B712H2O=KAl(SO4)2+H2O", "KAl(SO4)2\u00B712H2O=KAl(SO4)2+12H2O", 0, 0, 0},
    StudentCase{"dot at the end", "CuSO4\u00B7=CuSO4", nullptr, 16, 6, 1},
    StudentCase{"dot and number at the end", "CuSO4\u00B75=CuSO4", nullptr, 16, 6, 2},
    StudentCase{"dot starts a term", "\u00B75H2O=H2O", nullptr, 16, 1, 1},
    StudentCase{"dot starts the second term", "CuSO4+*5H2O=CuSO4", nullptr, 16, 7, 1},
    StudentCase{"dot inside a group", "Ca(H2O*H2O)2=CaH2O", nullptr, 16, 7, 1},
    StudentCase{"number before the formula", "5CuSO4\u00B75H2O=CuSO4+H2O", nullptr, 5, 1, 1},
    StudentCase{"zero after a dot", "CuSO4\u00B70H2O=CuSO4+H2O", nullptr, 9, 7, 1},
    StudentCase{"number after a dot too large", "CuSO4\u00B710000H2O=CuSO4+H2O", nullptr, 13, 7, 5}),
    StudentCaseName);

INSTANTIATE_TEST_SUITE_P(FullWidth, StudentNotation, testing::Values(
    StudentCase{"full-width plus and equals", "H2\uFF0BO2\uFF1DH2O", "2H2+O2=2H2O", 0, 0, 0},
    StudentCase{"full-width letters digits and arrow", "\uFF28\uFF12\uFF0B\uFF2F\uFF12\u2192\uFF28\uFF12\uFF2F", "2H2+O2\u21922H2O", 0, 0, 0},
    StudentCase{"full-width brackets", "Ca\uFF08OH\uFF092+HCl=CaCl2+H2O", "Ca(OH)2+2HCl=CaCl2+2H2O", 0, 0, 0},
    StudentCase{"ASCII arrow", "H2+O2->H2O", "2H2+O2->2H2O", 0, 0, 0},
    StudentCase{"full-width charge", "Cu+Ag\uFF3E\uFF0B=Cu\uFF3E2\uFF0B+Ag", "Cu+2Ag^+=Cu^2++2Ag", 0, 0, 0},
    StudentCase{"ideographic space inside a formula", "H2+O\u30002=H2O", nullptr, 2, 5, 1},
    StudentCase{"Chinese character", "H2+O2=\u6C34", nullptr, 2, 7, 1},
    StudentCase{"arrow counts as a second equals sign", "H2=O2->H2O", nullptr, 6, 6, 2},
    StudentCase{"full-width counts one character", "\uFF28\uFF12\uFF0B\uFF2F\uFF12\uFF1D\uFF28\uFF12\uFF4F", nullptr, 3, 9, 1}),
    StudentCaseName);

INSTANTIATE_TEST_SUITE_P(ChargeErrors, StudentNotation, testing::Values(
    StudentCase{"caret alone", "Fe^=Fe", nullptr, 15, 3, 1},
    StudentCase{"count without sign", "Fe^3=Fe", nullptr, 15, 3, 2},
    StudentCase{"brace left open", "Fe{3+=Fe", nullptr, 15, 3, 3},
    StudentCase{"charge in the middle", "Fe^3+O=FeO", nullptr, 15, 3, 3},
    StudentCase{"two charges", "Fe^2+^+=Fe", nullptr, 15, 6, 2},
    StudentCase{"charge inside a group", "(Fe^3+)2=Fe", nullptr, 15, 4, 1},
    StudentCase{"minus that is no charge", "H2-O2=H2O", nullptr, 2, 3, 1}),
    StudentCaseName);

// Every refusal that concerns a place in the text points at it.
INSTANTIATE_TEST_SUITE_P(Places, StudentNotation, testing::Values(
    StudentCase{"space inside a formula", "H2 + O 2 = H2O", nullptr, 2, 7, 1},
    StudentCase{"small letter", "CO2+H2o=H2CO3", nullptr, 3, 7, 1},
    StudentCase{"no equals sign", "H2+O2", nullptr, 4, 0, 0},
    StudentCase{"operator at the end", "H2+O2=H2O+", nullptr, 4, 0, 0},
    StudentCase{"coefficient", "H2+O2=22H2O", nullptr, 5, 7, 2},
    StudentCase{"second reaction sign", "H2+O2=H2O\u2192H2O", nullptr, 6, 10, 1},
    StudentCase{"closing bracket first", "Ca)OH(2+HCl=CaCl2+H2O", nullptr, 7, 3, 1},
    StudentCase{"bracket left open", "H2+Ca(OH2=CaO+H2O", nullptr, 7, 6, 1},
    StudentCase{"element on one side", "H2+O2=H2", nullptr, 8, 0, 0},
    StudentCase{"zero count", "H2+O0+O2=H2O", nullptr, 9, 5, 1},
    StudentCase{"zero multiplier", "H2+Ca(OH)0=H2O+Ca", nullptr, 9, 10, 1},
    StudentCase{"count too large", "H2=H10000", nullptr, 13, 5, 5},
    StudentCase{"product too large", "Ca(OH)2+(H5000)2=H", nullptr, 13, 16, 1},
    StudentCase{"empty brackets", "Ca+()2=Ca", nullptr, 14, 4, 2},
    StudentCase{"digit opens a group", "Ca(OH)2+(2H)3=CaO2H8", nullptr, 5, 10, 1}),
    StudentCaseName);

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
    const std::string side49 = Repeat("H", 49);
    EXPECT_EQ(Balanced(side49 + "=H2")->m_error, 0);
    EXPECT_EQ(Balanced(side49 + "H=H2")->m_error, 11);
    EXPECT_EQ(Balanced("H2=" + side49 + "H")->m_error, 11);
    // Expansion grows a side past 49 characters.
    EXPECT_EQ(Balanced("(ABCDEFGHIJKLMNOPQ)22=ABCDEFGHIJKLMNOPQ")->m_error, 11);
    // An over-long text is refused before anything else is looked at.
    EXPECT_EQ(Balanced(Repeat("x", 1000))->m_error, 11);
    EXPECT_EQ(Balanced(Repeat("H", 998) + "=H")->m_error, 11);
    EXPECT_EQ(Balanced(Repeat("H", 999))->m_error, 4);
}

TEST(Limits, PointAtTheFirstTermOverALimit)
{
    // The term that holds the side's 50th character, as typed.
    auto chem = Balanced(std::string("H2+").append(Repeat("H", 47)).append("=H2"));
    EXPECT_EQ(chem->m_error, 11);
    EXPECT_EQ(chem->ErrorPosition(), 4);
    EXPECT_EQ(chem->ErrorLength(), 47);
    // Grown past 49 by expansion: the typed group that grew.
    chem = Balanced("H2+(ABCDEFGHIJKLMNOPQ)22=ABCDEFGHIJKLMNOPQ+H2");
    EXPECT_EQ(chem->m_error, 11);
    EXPECT_EQ(chem->ErrorPosition(), 4);
    EXPECT_EQ(chem->ErrorLength(), 21);
    // A dot counts as one character.
    EXPECT_EQ(Balanced(std::string("CuSO4·").append(Repeat("H", 43)).append("=CuSO4+H"))->m_error, 0);
    // The 21st term.
    chem = Balanced(Repeat("H+", 20).append("He=H20"));
    EXPECT_EQ(chem->m_error, 12);
    EXPECT_EQ(chem->ErrorPosition(), 41);
    EXPECT_EQ(chem->ErrorLength(), 2);
}

TEST(Limits, TwentyTermsAtMost)
{
    const std::string nineteen = Repeat("H+", 18) + "H";
    EXPECT_EQ(Balanced(nineteen + "=H19")->m_error, 0);
    EXPECT_EQ(Balanced(nineteen + "+H=H20")->m_error, 12);
    EXPECT_EQ(Balanced(Repeat("H+", 24) + "H=" + Repeat("H+", 24) + "H")->m_error, 12);
}

TEST(Limits, MoreLinksThanTerms)
{
    // 25 elements, each in one reactant and one product: every one is a link.
    const auto chem = Balanced("ABCDEFGHIJKLMNOPQRSTUVWXY=ABCDEFGHIJ+KLMNOPQRST+UVWXY");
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
        "反应条件只能写一处,几个条件用逗号隔开,如=MnO2,△=",
        "反应条件中不能有+号,条件写在两个等号之间,如=点燃=",
        "↑、↓和状态符号紧跟在化学式后面,每项最多一个",
        "括号内不能写↑、↓或状态符号",
        "状态符号只能是(s)、(l)、(g)或(aq)",
        "离子电荷请用 ^ 标出,如 Cu^2+、SO4^2-",
        "在所选介质中无法补项配平,请检查反应物和生成物",
        "补项的方式不止一种,请补写部分物质后再配平",
    };
    for (int code = 0; code <= 24; ++code)
        EXPECT_EQ(CChemEquation::GetErrorText(code), expected[code]) << code;
    EXPECT_EQ(CChemEquation::GetErrorText(25), "");
    EXPECT_EQ(CChemEquation::GetErrorText(-1), "");
}

}  // namespace
