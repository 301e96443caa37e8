// What 讲解 and the result's second line say of an answer that is one of
// several balances: the reactions they mix, in lowest terms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "balance/chemequation.h"
#include "explain/severalbalances.h"
#include "param_name.h"

namespace {

using namespace korvel;

// Each listed reaction balances alone, and so does a sum of them. For CO2 and NaOH, adding the two
// listed gives 2CO2+3NaOH=Na2CO3+NaHCO3+H2O, one balance among many.
struct ReactionsCase {
    const char* name;
    const char* equation;
    std::vector<std::string> lines;   // the reactions as 讲解 lists them
    bool ions = false;                // then the line that the ions alone do not decide
};

// GoogleTest finds this by argument lookup and prints the equation for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const ReactionsCase& c, std::ostream* os) { *os << '"' << c.equation << '"'; }

class IndependentReactions : public testing::TestWithParam<ReactionsCase> {};

TEST_P(IndependentReactions, InLowestTermsWithWhatDecides)
{
    const ReactionsCase& c = GetParam();
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(c.equation);
    chem->Balance();
    // Several balances are an answer and not a refusal, so the error stays 0.
    ASSERT_EQ(chem->m_error, 0);
    // The expected text is built in the order it is shown: heading, indented reactions, what
    // decides between them, then the note on ions.
    std::vector<std::string> want{"它是以下独立反应的组合（各为最简整数比）："};
    for (const std::string& line : c.lines)
        want.push_back("   " + line);
    want.push_back(
        "各反应所占的比例由反应物的用量决定：在反应物后标上（少量）或（过量），或给出两种物质的系数之比，即得唯一的配平");
    if (c.ions)
        want.push_back("只写离子不能确定各离子的比例，它由所用的化合物及其用量决定");
    // The whole vector is compared, so the order of the reactions counts as well as their wording.
    EXPECT_EQ(IndependentReactionLines(*chem), want);
    // The short line is the same for two reactions or six.
    EXPECT_EQ(SeveralBalancesLine(*chem), "有多组配平，见讲解");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, IndependentReactions, testing::Values(
    ReactionsCase{"bicarbonate and lime", "NaHCO3+Ca(OH)2=CaCO3↓+NaOH+Na2CO3+H2O",
                  {"2NaHCO3+Ca(OH)2=CaCO3↓+Na2CO3+2H2O", "NaHCO3+Ca(OH)2=CaCO3↓+NaOH+H2O"}},
    ReactionsCase{"hot base", "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O",
                  {"3Cl2+6NaOH=5NaCl+NaClO3+3H2O", "Cl2+2NaOH=NaCl+NaClO+H2O"}},
    ReactionsCase{"a reaction that leaves out two terms", "CO2+NaOH=Na2CO3+NaHCO3+H2O",
                  {"CO2+2NaOH=Na2CO3+H2O", "CO2+NaOH=NaHCO3"}},
    ReactionsCase{"the barium line", "Ba^2++OH^-+H^++SO4^2-=BaSO4↓+H2O", {"OH^-+H^+=H2O", "Ba^2++SO4^2-=BaSO4↓"}, true},
    ReactionsCase{"three balances", "O2+Fe+Al+Cr=FeO+Fe2O3+Fe3O4+Al2O3+Cr2O3+CrO3",
                  {"3O2+2Cr=2CrO3", "3O2+4Cr=2Cr2O3", "3O2+4Al=2Al2O3", "2O2+3Fe=Fe3O4", "3O2+4Fe=2Fe2O3",
                   "O2+2Fe=2FeO"}}),
    ParamName<ReactionsCase>);
// clang-format on

TEST(IndependentReactions, NoneWhereNothingIsLeftOpen)
{
    // By atoms alone the permanganate line is open too, since 2H2O2=2H2O+O2 could be added to it
    // freely, yet it must count as settled. H2+O2 has no right side, and for it too both functions
    // must stay silent.
    for (const char* equation : {"H2+O2=H2O", "KMnO4+H2O2+H2SO4=K2SO4+MnSO4+O2+H2O", "H2+O2"}) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(equation);
        chem->Balance();
        EXPECT_TRUE(IndependentReactionLines(*chem).empty()) << equation;
        EXPECT_EQ(SeveralBalancesLine(*chem), "") << equation;
    }
}

}   // namespace
