// Where the atoms allow several balances: the one textbooks give, where the
// oxidation states that occur on both sides keep their atoms, and the ones
// that stay several.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "balance/chemequation.h"
#include "param_name.h"

namespace {

// Balances equations through CChemEquation and compares the result text, the method that supplied
// it and the number of independent balances the atoms allow. Each row of the Textbook suite
// becomes one test, and all share a body that sets the equation, balances it and reads the result
// only when there is no error. Rows with two balances carry either source: Redox where the
// oxidation states settled the answer, Search where they did not.
struct SeveralCase {
    const char* name;
    const char* equation;
    const char* result;
    korvel::ResultSource source;
    int balances;
};

// GoogleTest finds this through argument-dependent lookup, so a failing row is printed as its
// equation instead of the raw bytes of the struct.
void PrintTo(const SeveralCase& c, std::ostream* os) { *os << '"' << c.equation << '"'; }

class SeveralBalances : public testing::TestWithParam<SeveralCase> {};

TEST_P(SeveralBalances, AnswerAsTextbooksWhereTheStatesDecide)
{
    const SeveralCase& c = GetParam();
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(c.equation);
    chem->Balance();
    // A fatal check: the lines below compare a result only when the equation was balanced.
    ASSERT_EQ(chem->m_error, 0) << CChemEquation::GetErrorText(chem->m_error);
    EXPECT_STREQ(chem->GetResult(), c.result);
    EXPECT_EQ(chem->Stats().source, c.source);
    // Substances less independent conditions: the first row has 7 substances and the 5 elements K,
    // Mn, O, H and S, which leaves 2.
    EXPECT_EQ(chem->IndependentBalances(), c.balances);
    if (c.source == korvel::ResultSource::Redox) {
        EXPECT_EQ(chem->Stats().candidates, 0);
    }
}

using korvel::ResultSource;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Textbook, SeveralBalances, testing::Values(
    SeveralCase{"peroxide gives the oxygen", "KMnO4+H2O2+H2SO4=K2SO4+MnSO4+O2+H2O",
                "2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O", ResultSource::Redox, 2},
    SeveralCase{"sulfate of the acid is not reduced", "KMnO4+H2S+H2SO4=K2SO4+MnSO4+S+H2O",
                "2KMnO4+5H2S+3H2SO4=K2SO4+2MnSO4+5S+8H2O", ResultSource::Redox, 2},
    SeveralCase{"ionic peroxide", "MnO4^-+H2O2+H^+=Mn^2++O2+H2O", "2MnO4^-+5H2O2+6H^+=2Mn^2++5O2+8H2O",
                ResultSource::Redox, 2},
    SeveralCase{"two salts stay several", "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O", "4Cl2+8NaOH=6NaCl+NaClO+NaClO3+4H2O",
                ResultSource::Search, 2},
    SeveralCase{"two gases stay several", "Fe+HNO3=Fe(NO3)3+NO+NO2+H2O", "2Fe+10HNO3=2Fe(NO3)3+NO+3NO2+5H2O",
                ResultSource::Search, 2},
    SeveralCase{"spectators that allow no positive balance are let go", "H2O+C=H2+CO2+O2", "4H2O+C=4H2+CO2+O2",
                ResultSource::Search, 2},
    SeveralCase{"one balance keeps its first hit", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O",
                ResultSource::Search, 1},
    SeveralCase{"one balance with the peroxide", "H2O2=H2O+O2", "2H2O2=2H2O+O2", ResultSource::Search, 1}),
    ParamName<SeveralCase>);
// clang-format on

}   // namespace
