// The whole pipeline, from equation text to result text or error code.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "balance/chemequation.h"
#include "core/errorcodes.h"
#include "equation_cases.h"
#include "param_name.h"
#include "typed_equation_test.h"

namespace {

using enum korvel::ErrorCode;

// Follows one equation through the results the workspace keeps after balancing: the terms as
// typed, the terms with groups multiplied out, the elements, the expanded equation and the final
// text. A change to one stage shows up here at the accessor that reads it, even where the final
// result still comes out right.
TEST(Pipeline, LeavesEveryStageInTheWorkspace)
{
    const auto chem = Balanced("Ca(OH)2+HCl=CaCl2+H2O");
    EXPECT_EQ(chem->m_error, 0);
    // Both counts are asserted, not merely expected, because the loop below uses one index for
    // terms and elements alike and would otherwise ask for entries that do not exist.
    ASSERT_EQ(chem->TermCount(), 4);
    ASSERT_EQ(chem->ElementCount(), 4);
    const char* typed[] = {"Ca(OH)2", "HCl", "CaCl2", "H2O"};
    // The multiplier of a group goes to each element inside it and the brackets disappear: Ca(OH)2
    // becomes CaO2H2. Terms without a group stay as typed.
    const char* expanded[] = {"CaO2H2", "HCl", "CaCl2", "H2O"};
    // Elements stand in the order in which they first appear in the equation: Ca, O and H from the
    // first term, then Cl from HCl, whose H is already listed.
    const char* elements[] = {"Ca", "O", "H", "Cl"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(chem->TermText(i), typed[i]);
        EXPECT_STREQ(chem->Term(i), expanded[i]);
        EXPECT_EQ(chem->Element(i).symbol.Text(), elements[i]);
    }
    // The equation text holds the expanded formulas, while the result puts the coefficients in
    // front of the typed ones. Ca(OH)2 therefore has to survive expansion to reappear below, with
    // 2HCl and 2H2O giving four H and two Cl on each side.
    EXPECT_STREQ(chem->Equation(), "CaO2H2+HCl=CaCl2+H2O");
    EXPECT_STREQ(chem->GetResult(), "Ca(OH)2+2HCl=CaCl2+2H2O");
}

// Rows that the search itself must solve. Two lists instantiate this suite further down, and both
// run the same body.
class Balances : public testing::TestWithParam<SearchCase> {};

// Checks the balance found and also, where the row gives figures, how the search got there. A
// change to the order in which candidates are tried can leave the result text alone and still fail
// here.
TEST_P(Balances, GivesTheFirstHitInLowestTerms)
{
    const SearchCase& c = GetParam();
    const auto chem = Balanced(c.equation);
    // Stops the row on an error, since the result and the statistics are only worth comparing
    // after a successful balance. The message text is printed in place of a bare code.
    ASSERT_EQ(chem->m_error, 0) << CChemEquation::GetErrorText(chem->m_error);
    EXPECT_STREQ(chem->GetResult(), c.result);
    // A negative candidate count in the row means that its search figures are not fixed, so the
    // three comparisons are skipped. Zero is a real count and is compared.
    if (c.candidates >= 0) {
        EXPECT_EQ(chem->Stats().candidates, c.candidates);
        EXPECT_EQ(chem->Stats().sweep, c.sweep);
        EXPECT_EQ(chem->Stats().subSearch, c.subSearch);
    }
    // Checked for rows without figures too: an equation that slipped through to the exact balance
    // could give the same text, and only the source would tell.
    EXPECT_EQ(chem->Stats().source, korvel::ResultSource::Search);
}

// An equation for which the search finds nothing, with the result expected from the exact balance.
struct ExactCase {
    const char* equation;
    const char* result;
    // Candidates the search goes through before the exact balance takes over; 0 means that it
    // tried none. The first row below expects 36'029'700.
    std::int64_t candidates;
};

// Kept apart from the search rows because the expected source is the opposite one.
class BalancesExactly : public testing::TestWithParam<ExactCase> {};

// What the search does not reach, the exact balance answers.
TEST_P(BalancesExactly, WhenTheSearchEndsWithoutAHit)
{
    const auto chem = Balanced(GetParam().equation);
    // No error may remain from the search that found nothing: once the exact balance answers, the
    // equation counts as balanced.
    ASSERT_EQ(chem->m_error, 0) << CChemEquation::GetErrorText(chem->m_error);
    EXPECT_STREQ(chem->GetResult(), GetParam().result);
    // The result text alone cannot show which way produced it, so the source is checked as well.
    // If the search were widened enough to reach one of these rows, this line would fail although
    // the balance is right.
    EXPECT_EQ(chem->Stats().source, korvel::ResultSource::Exact);
    // Fixes the amount of work done before giving up, so a change to the limits of the search
    // shows here.
    EXPECT_EQ(chem->Stats().candidates, GetParam().candidates);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fallback, BalancesExactly, testing::Values(
    ExactCase{"C200H402+O2=CO2+H2O", "2C200H402+601O2=400CO2+402H2O", 36'029'700},
    ExactCase{"ABCDE=A9973+B9967+C9949+D9941+E9931",
              "97632129913824699689ABCDE=9789645032971493A9973+9795538267665767B9967+9813260620547261C9949"
              "+9821157822535429D9941+9831047217181019E9931", 0}));
// clang-format on

// Stage 4 refuses exactly the equations that nothing positive balances.
TEST(Stage4, AcceptsEveryBalanceableEquation)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"KClO3=KCl+O2", "2KClO3=2KCl+3O2"},
        {"KCl+O2=KClO3", "2KCl+3O2=2KClO3"},
        {"CH1000=CH2000+C", "2CH1000=CH2000+C"},
        {"H2O2=H2O+O2", "2H2O2=2H2O+O2"},
        {"NO2=N2O4", "2NO2=N2O4"},
        {"O2=O3", "3O2=2O3"},
        {"CH4+O2=CO2+H2O", "CH4+2O2=CO2+2H2O"},
    };
    // clang-format on
    for (const auto& [equation, result] : cases) {
        // Each equation gets a fresh balance, and the checks below are expectations, so one
        // failing equation does not hide those after it.
        const auto chem = Balanced(equation);
        EXPECT_EQ(chem->m_error, 0) << equation;
        EXPECT_STREQ(chem->GetResult(), result);
    }
}

INSTANTIATE_TEST_SUITE_P(Everyday, Balances, testing::ValuesIn(kSearchCases), ParamName<SearchCase>);
INSTANTIATE_TEST_SUITE_P(Heavy, Balances, testing::ValuesIn(kHeavySearchCases), ParamName<SearchCase>);

// An equation and the code it must end with. Code 0 marks a row that must balance; such rows stand
// beside the refusals to show where a check has to let the input through.
struct Refusal {
    const char* equation;
    int code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refusal. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* os) { *os << '"' << refusal.equation << "\" -> " << refusal.code; }

// Test names may hold only ASCII letters, digits and underscores, which rules out the equation
// itself. Many rows share a code, so the row's index keeps the names unique: the third row of
// Limits, with code 0, is code0_2. A negative code would put a minus sign into the name and make
// it invalid.
std::string RefusalName(const testing::TestParamInfo<Refusal>& info)
{
    return "code" + std::to_string(info.param.code) + "_" + std::to_string(info.index);
}

// Looks at the code alone; the rows of StudentNotation also give the place in the text.
class Refuses : public testing::TestWithParam<Refusal> {};

// Several inputs have more than one fault, and the row fixes which check speaks first. 2H2+O2 has
// a coefficient and no equals sign and gets kErrNotEquation; 2H2=O2=H2O has a coefficient and two
// equals signs and gets kErrCoefficient; h2=O2=H2O gets kErrLetterCase. Reordering the checks
// changes these answers.
TEST_P(Refuses, WithTheFirstFailingCheck)
{
    const auto chem = Balanced(GetParam().equation);
    EXPECT_EQ(chem->m_error, GetParam().code) << GetParam().equation;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(InputChecks, Refuses, testing::Values(
    Refusal{"", kErrEmpty},
    // Blanks between terms are read (copied text has them); inside a formula they are not.
    Refusal{"H2 O+O2=H2O", kErrIllegalChar}, Refusal{"H2 O=O2=H2O", kErrIllegalChar},
    Refusal{"H2+O2=H2O\xA3\xBD", kErrIllegalChar}, Refusal{" H 2+O2=H2O", kErrIllegalChar}, Refusal{"H2-O2=H2O", kErrIllegalChar},
    Refusal{"h2+O2=H2O", kErrLetterCase}, Refusal{"h2=O2=H2O", kErrLetterCase}, Refusal{"CO2+H2o=H2CO3", kErrLetterCase}, Refusal{"Mgo=Mg+O2", kErrLetterCase},
    Refusal{"H2+o2=H2O", kErrLetterCase}, Refusal{"(aH)2=H2", kErrLetterCase},
    Refusal{"H2+O2", kErrNotEquation}, Refusal{"2H2+O2", kErrNotEquation}, Refusal{"+H2=H2", kErrNotEquation}, Refusal{"=H2O", kErrNotEquation}, Refusal{"H2+O2=", kErrNotEquation},
    Refusal{"H2+O2=H2O+", kErrNotEquation}, Refusal{"H2=O2=", kErrNotEquation},
    Refusal{"2H2+O2=2H2O", kErrCoefficient}, Refusal{"H2+O2=2H2O", kErrCoefficient}, Refusal{"H2=2O->O", kErrCoefficient}, Refusal{"2H2=O2=H2O", kErrCoefficient},
    Refusal{"H2+O2=H2O\u2192H2O", kErrManyEquals}, Refusal{"H2+O2====H2O", kErrManyEquals},
    Refusal{"Ca(OH2+HCl=CaCl2+H2O", kErrBrackets}, Refusal{"(H2+O2)=H2O", kErrBrackets}, Refusal{"Ca)OH(2+HCl=CaCl2+H2O", kErrBrackets},
    Refusal{"H2+O2=H2", kErrOneSided}, Refusal{"Co+O2=CO2", kErrOneSided}, Refusal{"H2+O0=H2", kErrOneSided}, Refusal{"NaCL=Na+Cl2", kErrOneSided},
    Refusal{"H0+O2=H2O", kErrZeroCount}, Refusal{"Ca(OH)0+HCl=CaCl2+H2O", kErrZeroCount},
    Refusal{"H2O=H2O2", kErrUnbalanceable}, Refusal{"CO+C=CO2+O2", kErrUnbalanceable}, Refusal{"NaCl=Na+Cl+NaCl2", 0},
    Refusal{"C+O2=CO+CO2+O3", 0}, Refusal{"H2+O2=H2O+H2O2+O3+H2", 0}), RefusalName);
// clang-format on

// Groups: an empty pair anywhere, and a digit that opens a group.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Groups, Refuses, testing::Values(
    Refusal{"A+()=B", kErrEmptyBrackets}, Refusal{"A+()2=B", kErrEmptyBrackets}, Refusal{"Ca()=Ca", kErrEmptyBrackets},
    Refusal{"()=()", kErrEmptyBrackets}, Refusal{"(())2=H", kErrEmptyBrackets},
    Refusal{"(2H)3=H6", kErrCoefficient}, Refusal{"Ca(OH)2+(2H)3=CaO2H8", kErrCoefficient}), RefusalName);
// clang-format on

// Equations as students type them: charges, electrons, hydrate dots and
// full-width forms.
using StudentNotation = TypedEquationTest;

// A row gives either a result with zeros after it, or nullptr with the code, the place from 1 and
// the length. In Fe^2+^+=Fe the second charge starts at character 6 and is 2 long. Places count
// characters, not bytes: the middle dot of CuSO4·10000H2O is one character, so the number after it
// starts at 7.
TEST_P(StudentNotation, BalancesOrPointsAtTheFault) { ExpectOutcome(GetParam()); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ionic, StudentNotation, testing::Values(
    TypedCase{"charge sign ends the charge", "Fe^3++Cu=Fe^2++Cu^2+", "2Fe^3++Cu=2Fe^2++Cu^2+", 0, 0, 0},
    TypedCase{"permanganate and iron", "MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O", "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", 0, 0, 0},
    TypedCase{"copper and silver", "Cu+Ag^+=Cu^2++Ag", "Cu+2Ag^+=Cu^2++2Ag", 0, 0, 0},
    TypedCase{"charges in braces", "Fe{3+}+Cu=Fe{2+}+Cu{2+}", "2Fe{3+}+Cu=2Fe{2+}+Cu{2+}", 0, 0, 0},
    TypedCase{"dichromate", "Cr2O7^2-+Fe^2++H^+=Cr^3++Fe^3++H2O", "Cr2O7^2-+6Fe^2++14H^+=2Cr^3++6Fe^3++7H2O", 0, 0, 0},
    TypedCase{"ions on one side only", "H2O=H^++OH^-", "H2O=H^++OH^-", 0, 0, 0},
    TypedCase{"group then charge", "Fe(CN)6^4-+Ce^4+=Fe(CN)6^3-+Ce^3+", "Fe(CN)6^4-+Ce^4+=Fe(CN)6^3-+Ce^3+", 0, 0, 0},
    TypedCase{"charge that cannot balance", "Fe^3+=Fe^2+", nullptr, kErrUnbalanceable, 0, 0},
    TypedCase{"several balances with charges", "H^++OH^-+H2O=H2O+H^++OH^-", "H^++OH^-+H2O=H2O+H^++OH^-", 0, 0, 0}),
    ParamName<TypedCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Electrons, StudentNotation, testing::Values(
    TypedCase{"electron as typed", "Fe^3++e^-=Fe^2+", "Fe^3++e^-=Fe^2+", 0, 0, 0},
    TypedCase{"half reaction", "MnO4^-+H^++e^-=Mn^2++H2O", "MnO4^-+8H^++5e^-=Mn^2++4H2O", 0, 0, 0},
    TypedCase{"electron in braces", "Cu{2+}+e{-}=Cu", "Cu{2+}+2e{-}=Cu", 0, 0, 0},
    TypedCase{"lone small e", "Fe^3++e=Fe^2+", nullptr, kErrLetterCase, 7, 1},
    TypedCase{"positive electron", "Fe^3++e^+=Fe^2+", nullptr, kErrCharge, 8, 2}),
    ParamName<TypedCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Hydrates, StudentNotation, testing::Values(
    TypedCase{"middle dot", "CuSO4\u00B75H2O=CuSO4+H2O", "CuSO4\u00B75H2O=CuSO4+5H2O", 0, 0, 0},
    TypedCase{"bullet", "CuSO4\u20225H2O=CuSO4+H2O", "CuSO4\u20225H2O=CuSO4+5H2O", 0, 0, 0},
    TypedCase{"asterisk", "CuSO4*5H2O=CuSO4+H2O", "CuSO4*5H2O=CuSO4+5H2O", 0, 0, 0},
    TypedCase{"full stop", "CuSO4.5H2O=CuSO4+H2O", "CuSO4.5H2O=CuSO4+5H2O", 0, 0, 0},
    TypedCase{"alum with a group", "KAl(SO4)2\u00B712H2O=KAl(SO4)2+H2O", "KAl(SO4)2\u00B712H2O=KAl(SO4)2+12H2O", 0, 0, 0},
    TypedCase{"dot at the end", "CuSO4\u00B7=CuSO4", nullptr, kErrHydrate, 6, 1},
    TypedCase{"dot and number at the end", "CuSO4\u00B75=CuSO4", nullptr, kErrHydrate, 6, 2},
    TypedCase{"dot starts a term", "\u00B75H2O=H2O", nullptr, kErrHydrate, 1, 1},
    TypedCase{"dot starts the second term", "CuSO4+*5H2O=CuSO4", nullptr, kErrHydrate, 7, 1},
    TypedCase{"dot inside a group", "Ca(H2O*H2O)2=CaH2O", nullptr, kErrHydrate, 7, 1},
    TypedCase{"number before the formula", "5CuSO4\u00B75H2O=CuSO4+H2O", nullptr, kErrCoefficient, 1, 1},
    TypedCase{"zero after a dot", "CuSO4\u00B70H2O=CuSO4+H2O", nullptr, kErrZeroCount, 7, 1},
    TypedCase{"number after a dot too large", "CuSO4\u00B710000H2O=CuSO4+H2O", nullptr, kErrNumberTooLarge, 7, 5}),
    ParamName<TypedCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(FullWidth, StudentNotation, testing::Values(
    TypedCase{"full-width plus and equals", "H2\uFF0BO2\uFF1DH2O", "2H2+O2=2H2O", 0, 0, 0},
    TypedCase{"full-width letters digits and arrow", "\uFF28\uFF12\uFF0B\uFF2F\uFF12\u2192\uFF28\uFF12\uFF2F", "2H2+O2\u21922H2O", 0, 0, 0},
    TypedCase{"full-width brackets", "Ca\uFF08OH\uFF092+HCl=CaCl2+H2O", "Ca(OH)2+2HCl=CaCl2+2H2O", 0, 0, 0},
    TypedCase{"ASCII arrow", "H2+O2->H2O", "2H2+O2->2H2O", 0, 0, 0},
    TypedCase{"full-width charge", "Cu+Ag\uFF3E\uFF0B=Cu\uFF3E2\uFF0B+Ag", "Cu+2Ag^+=Cu^2++2Ag", 0, 0, 0},
    TypedCase{"ideographic space inside a formula", "H2+O\u30002=H2O", nullptr, kErrIllegalChar, 5, 1},
    TypedCase{"arrow counts as a second equals sign", "H2=O2->H2O", nullptr, kErrManyEquals, 6, 2},
    TypedCase{"full-width counts one character", "\uFF28\uFF12\uFF0B\uFF2F\uFF12\uFF1D\uFF28\uFF12\uFF4F", nullptr, kErrLetterCase, 9, 1}),
    ParamName<TypedCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ChargeErrors, StudentNotation, testing::Values(
    TypedCase{"caret alone", "Fe^=Fe", nullptr, kErrCharge, 3, 1},
    TypedCase{"count without sign", "Fe^3=Fe", nullptr, kErrCharge, 3, 2},
    TypedCase{"brace left open", "Fe{3+=Fe", nullptr, kErrCharge, 3, 3},
    TypedCase{"charge in the middle", "Fe^3+O=FeO", nullptr, kErrCharge, 3, 3},
    TypedCase{"two charges", "Fe^2+^+=Fe", nullptr, kErrCharge, 6, 2},
    TypedCase{"charge inside a group", "(Fe^3+)2=Fe", nullptr, kErrCharge, 4, 1},
    TypedCase{"minus that is no charge", "H2-O2=H2O", nullptr, kErrIllegalChar, 3, 1}),
    ParamName<TypedCase>);
// clang-format on

// Every refusal that concerns a place in the text points at it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Places, StudentNotation, testing::Values(
    TypedCase{"space inside a formula", "H2 + O 2 = H2O", nullptr, kErrIllegalChar, 7, 1},
    TypedCase{"small letter", "CO2+H2o=H2CO3", nullptr, kErrLetterCase, 7, 1},
    TypedCase{"no equals sign", "H2+O2", nullptr, kErrNotEquation, 0, 0},
    TypedCase{"operator at the end", "H2+O2=H2O+", nullptr, kErrNotEquation, 0, 0},
    TypedCase{"coefficient", "H2+O2=22H2O", nullptr, kErrCoefficient, 7, 2},
    TypedCase{"second reaction sign", "H2+O2=H2O\u2192H2O", nullptr, kErrManyEquals, 10, 1},
    TypedCase{"closing bracket first", "Ca)OH(2+HCl=CaCl2+H2O", nullptr, kErrBrackets, 3, 1},
    TypedCase{"bracket left open", "H2+Ca(OH2=CaO+H2O", nullptr, kErrBrackets, 6, 1},
    TypedCase{"element on one side", "H2+O2=H2", nullptr, kErrOneSided, 0, 0},
    TypedCase{"zero count", "H2+O0+O2=H2O", nullptr, kErrZeroCount, 5, 1},
    TypedCase{"zero multiplier", "H2+Ca(OH)0=H2O+Ca", nullptr, kErrZeroCount, 10, 1},
    TypedCase{"count too large", "H2=H10000", nullptr, kErrNumberTooLarge, 5, 5},
    TypedCase{"product too large", "Ca(OH)2+(H5000)2=H", nullptr, kErrNumberTooLarge, 16, 1},
    TypedCase{"empty brackets", "Ca+()2=Ca", nullptr, kErrEmptyBrackets, 4, 2},
    TypedCase{"digit opens a group", "Ca(OH)2+(2H)3=CaO2H8", nullptr, kErrCoefficient, 10, 1}),
    ParamName<TypedCase>);
// clang-format on

std::string Repeat(const std::string& piece, int times)
{
    // A count of zero or less gives an empty text. For a list of terms the last one is added by
    // the caller, since each repeated piece ends in its plus sign.
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The workspace limits are refused, whatever else is wrong with the input.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Limits, Refuses, testing::Values(
    Refusal{"(ABCDEFGHIJKLMNOPQRST)00000000000000000000000002=ABCDEFGHIJKLMNOPQRST", kErrTooLong},
    Refusal{"(ABCDEFGHIJKLMNOPQRST)000000000000000000000000002=(ABCDEFGHIJKLMNOPQRST)000000000000000000000000002",
            kErrTooLong},
    Refusal{"H9999H9999=H2", 0}, Refusal{"H10000=H2", kErrNumberTooLarge}, Refusal{"H2=H10000", kErrNumberTooLarge},
    Refusal{"H00000000002=H2", 0}, Refusal{"(OH)10000=OH", kErrNumberTooLarge},
    Refusal{"(H5000)2=H", kErrNumberTooLarge}, Refusal{"(H9999)1=H", 0}, Refusal{"((H100)10)10=H", kErrNumberTooLarge},
    Refusal{"(H)09999=H", 0}), RefusalName);
// clang-format on

TEST(Limits, SidesAndTextAreMeasured)
{
    // Exactly the longest side allowed, so adding a single character crosses the limit.
    const std::string side49 = Repeat("H", 49);
    EXPECT_EQ(Balanced(side49 + "=H2")->m_error, 0);
    EXPECT_EQ(Balanced(side49 + "H=H2")->m_error, kErrTooLong);
    // The same excess on the right: each side is measured on its own, and a short left side does
    // not make up for it.
    EXPECT_EQ(Balanced("H2=" + side49 + "H")->m_error, kErrTooLong);
    // Expansion grows a side past 49 characters.
    EXPECT_EQ(Balanced("(ABCDEFGHIJKLMNOPQ)22=ABCDEFGHIJKLMNOPQ")->m_error, kErrTooLong);
    // An over-long text is refused before anything else is looked at.
    EXPECT_EQ(Balanced(Repeat("x", 1000))->m_error, kErrTooLong);
    // 998 characters and the two of "=H" make 1000, the length at which the whole text is refused.
    EXPECT_EQ(Balanced(Repeat("H", 998) + "=H")->m_error, kErrTooLong);
    // One character fewer is let past the limit on the whole text. The missing equals sign is then
    // reported, although the 999 characters would also be far too long for a side.
    EXPECT_EQ(Balanced(Repeat("H", 999))->m_error, kErrNotEquation);
}

// A limit is broken by a whole side or a whole equation, yet the error has to select one term.
// Each case puts harmless terms in front, so a place that always fell on the start of the text
// would fail.
TEST(Limits, PointAtTheFirstTermOverALimit)
{
    // The term that holds the side's 50th character, as typed.
    auto chem = Balanced(std::string("H2+").append(Repeat("H", 47)).append("=H2"));
    // H2+ takes 3 characters and the 47 letters bring the side to 50, so the second term, starting
    // at 4, holds the character that is one too many.
    EXPECT_EQ(chem->m_error, kErrTooLong);
    EXPECT_EQ(chem->ErrorPosition(), 4);
    EXPECT_EQ(chem->ErrorLength(), 47);
    // Grown past 49 by expansion: the typed group that grew.
    chem = Balanced("H2+(ABCDEFGHIJKLMNOPQ)22=ABCDEFGHIJKLMNOPQ+H2");
    // As typed this side has only 24 characters. Expansion writes 22 after each of the 17 letters,
    // which makes 51 for the group alone.
    EXPECT_EQ(chem->m_error, kErrTooLong);
    EXPECT_EQ(chem->ErrorPosition(), 4);
    // The length is that of the typed group, 17 letters with two brackets and two digits, not of
    // its expanded form.
    EXPECT_EQ(chem->ErrorLength(), 21);
    // A dot counts as one character.
    EXPECT_EQ(Balanced(std::string("CuSO4·").append(Repeat("H", 43)).append("=CuSO4+H"))->m_error, 0);
    // The 21st term.
    chem = Balanced(Repeat("H+", 20).append("He=H20"));
    // Twenty pieces of two characters fill places 1 to 40, so He starts at 41. The side has 42
    // characters, which keeps the length limit from answering first.
    EXPECT_EQ(chem->m_error, kErrTooManyTerms);
    EXPECT_EQ(chem->ErrorPosition(), 41);
    EXPECT_EQ(chem->ErrorLength(), 2);
}

// The limit counts the terms of both sides together, so a side may hold 19 if the other holds one.
TEST(Limits, TwentyTermsAtMost)
{
    // Eighteen pieces and the closing H make 19 terms; with the one product that is 20, the most
    // allowed, and the next line adds the 21st.
    const std::string nineteen = Repeat("H+", 18) + "H";
    EXPECT_EQ(Balanced(nineteen + "=H19")->m_error, 0);
    EXPECT_EQ(Balanced(nineteen + "+H=H20")->m_error, kErrTooManyTerms);
    // Here each side has 25 terms in 24 * 2 + 1 = 49 characters, just within the length limit, so
    // the number of terms is what gets refused.
    EXPECT_EQ(Balanced(Repeat("H+", 24) + "H=" + Repeat("H+", 24) + "H")->m_error, kErrTooManyTerms);
}

// Four terms give 25 links, more than the 20 terms an equation may have. Room for links must
// therefore not be sized by the limit on terms.
TEST(Limits, MoreLinksThanTerms)
{
    // 25 elements, each in one reactant and one product: every one is a link.
    const auto chem = Balanced("ABCDEFGHIJKLMNOPQRSTUVWXY=ABCDEFGHIJ+KLMNOPQRST+UVWXY");
    EXPECT_EQ(chem->m_error, 0);
    // Every coefficient is 1 and is left out, so the result equals the input.
    EXPECT_STREQ(chem->GetResult(), "ABCDEFGHIJKLMNOPQRSTUVWXY=ABCDEFGHIJ+KLMNOPQRST+UVWXY");
}

// Every code has a message of its own; a few are compared byte for byte:
// ASCII punctuation in most, full-width commas in one, the limits written out.
TEST(ErrorText, HasAMessageForEveryCode)
{
    // Collects the messages seen so far, so that two codes sharing one text are noticed.
    std::set<std::string> messages;
    // Takes the codes to be consecutive: a gap in the numbering would give an empty message and
    // fail. A new last code needs kLastErrorCode moved with it, or this loop passes it by and the
    // check just past the end fails once it has a message.
    for (int code = kErrEmpty; code <= korvel::kLastErrorCode; ++code) {
        const std::string message = CChemEquation::GetErrorText(code);
        EXPECT_FALSE(message.empty()) << code;
        // The insertion reports false when the text is already in the set, that is, when an
        // earlier code has the same message.
        EXPECT_TRUE(messages.insert(message).second) << code << " repeats " << message;
    }
    // No error has no message, and neither has a number just outside the codes on either side; the
    // lookup must answer these with an empty text.
    EXPECT_EQ(CChemEquation::GetErrorText(0), "");
    EXPECT_EQ(CChemEquation::GetErrorText(korvel::kLastErrorCode + 1), "");
    EXPECT_EQ(CChemEquation::GetErrorText(-1), "");
    // clang-format off
    const std::pair<int, const char*> fixed[] = {
        {kErrEmpty, "方程式不能为空"},
        {kErrLetterCase, "化学元素输入格式错误.例如,大小写错误"},
        {kErrUnbalanceable, "该式是一个错误的化学方程式，故不可能配平，请检查"},
        {kErrTooLong, "方程式太长,每边最多49个字符"},
        {kErrChargeWithoutCaret, "离子电荷请用 ^ 标出，如 Cu^2+、SO4^2-"},
        {kErrSeveralCompletions, "补项的方式不止一种，请补写部分物质后再配平"},
        {korvel::kErrNotIonic, "该反应不写离子方程式"},
        {korvel::kErrNoIonization, "不能写出该物质的电离方程式"},
    };
    // clang-format on
    for (const auto& [code, message] : fixed)
        EXPECT_EQ(CChemEquation::GetErrorText(code), message) << code;
}

}   // namespace
