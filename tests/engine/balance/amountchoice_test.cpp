// Several balances decided by the amounts typed after the reactants and by a
// given ratio, and the refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "balance/amountchoice.h"
#include "balance/chemequation.h"
#include "balance/givenratio.h"
#include "balance/independentreactions.h"
#include "param_name.h"

namespace {

// One equation with what is to decide between its balances, and the outcome expected. `code` and
// `at` are compared only for a refusal, `result` and `several` only for an answer.
struct DecidedCase {
    const char* name;
    const char* equation;
    const char* ratio;    // nullptr: none given
    const char* result;   // nullptr: refused with `code` at `at`
    int code;
    // Counted in characters from 1, not in bytes. In NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O the
    // term Na2CO3 starts at 31, each Chinese character counting once. Refusals over a ratio have
    // 0.
    int at;
    bool several;
};

// GoogleTest finds this by the type of its argument and prints a failing parameter as its
// equation. It must stay in the same namespace as DecidedCase to be found.
void PrintTo(const DecidedCase& c, std::ostream* os) { *os << '"' << c.equation << '"'; }

// Holds no state; it only ties the parameter type to the suite.
class AmountsAndRatios : public testing::TestWithParam<DecidedCase> {};

TEST_P(AmountsAndRatios, DecideAsExamsDo)
{
    // The ratio cases can be followed by hand. Cl2+2NaOH=NaCl+NaClO+H2O taken once and
    // 3Cl2+6NaOH=5NaCl+NaClO3+3H2O taken once, the latter multiplied by 3, give NaClO:NaClO3=1:3
    // and add up to 10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O.
    const DecidedCase& c = GetParam();
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(c.equation);
    if (c.ratio != nullptr) {
        const std::optional<korvel::GivenRatio> ratio = korvel::ReadGivenRatio(c.ratio);
        // An unreadable ratio ends the case here, since the optional is dereferenced on the next
        // line.
        ASSERT_TRUE(ratio);
        chem->SetRatio(*ratio);
    }
    // The equation and the ratio are both set by now, as the ratio has to be known when balancing
    // starts.
    chem->Balance();
    // A refused equation must also not report several balances. The return skips the checks of the
    // result, which has no expected text in such a case.
    if (c.result == nullptr) {
        EXPECT_EQ(chem->m_error, c.code);
        EXPECT_EQ(chem->ErrorPosition(), c.at);
        EXPECT_FALSE(chem->SeveralBalances());
        return;
    }
    ASSERT_EQ(chem->m_error, 0) << CChemEquation::GetErrorText(chem->m_error);
    EXPECT_STREQ(chem->GetResult(), c.result);
    // Several means that the words or the ratio left a choice open. (aq) is no amount, so that
    // equation still gets an answer but is flagged.
    EXPECT_EQ(chem->SeveralBalances(), c.several);
}

using namespace korvel;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, AmountsAndRatios, testing::Values(
    // Typed without the terms the amounts rule out: one balance, as exams print it.
    DecidedCase{"bicarbonate used up", "NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+H2O", nullptr,
                "NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+H2O", 0, 0, false},
    DecidedCase{"bicarbonate in excess", "NaHCO3(过量)+Ca(OH)2=CaCO3+Na2CO3+H2O", nullptr,
                "2NaHCO3(过量)+Ca(OH)2=CaCO3+Na2CO3+2H2O", 0, 0, false},
    // Typed with them: the first term the amounts rule out is refused.
    DecidedCase{"used up leaves out Na2CO3", "NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O", nullptr, nullptr,
                kErrAmountLeavesOut, 31, false},
    DecidedCase{"in excess leaves out NaOH", "NaHCO3(过量)+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O", nullptr, nullptr,
                kErrAmountLeavesOut, 26, false},
    DecidedCase{"the other reactant's word says the same", "NaHCO3+Ca(OH)2(足量)=CaCO3+NaOH+Na2CO3+H2O", nullptr,
                nullptr, kErrAmountLeavesOut, 31, false},
    DecidedCase{"不足 as 少量", "CO2(不足)+NaOH=Na2CO3+NaHCO3+H2O", nullptr, nullptr, kErrAmountLeavesOut, 21, false},
    DecidedCase{"CO2 in excess leaves out the carbonate", "CO2(足)+NaOH=Na2CO3+NaHCO3+H2O", nullptr, nullptr,
                kErrAmountLeavesOut, 13, false},
    DecidedCase{"iron used up gives iron(III)", "Fe(少量)+HNO3=Fe(NO3)2+Fe(NO3)3+NO+H2O", nullptr, nullptr,
                kErrAmountLeavesOut, 13, false},
    // Words that decide nothing: the first hit, several.
    DecidedCase{"both reactions take chlorine and base alike", "Cl2(少量)+NaOH=NaCl+NaClO+NaClO3+H2O", nullptr,
                "4Cl2(少量)+8NaOH=6NaCl+NaClO+NaClO3+4H2O", 0, 0, true},
    DecidedCase{"a word that is no amount", "NaHCO3(aq)+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O", nullptr,
                "3NaHCO3(aq)+2Ca(OH)2=2CaCO3+NaOH+Na2CO3+3H2O", 0, 0, true},
    DecidedCase{"the barium line", "Ba^2++OH^-+H^++SO4^2-=BaSO4+H2O", nullptr, "Ba^2++OH^-+H^++SO4^2-=BaSO4+H2O", 0,
                0, true},
    DecidedCase{"the textbook choice decides", "KMnO4+H2O2+H2SO4=K2SO4+MnSO4+O2+H2O", nullptr,
                "2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O", 0, 0, false},
    // A ratio.
    DecidedCase{"the exam's ratio", "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O", "NaClO:NaClO3=1:3",
                "10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O", 0, 0, false},
    DecidedCase{"full-width colons, the terms the other way round", "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O",
                "NaClO3：NaClO=3：1", "10Cl2+20NaOH=16NaCl+NaClO+3NaClO3+10H2O", 0, 0, false},
    DecidedCase{"a reactant and a product", "Fe+HNO3=Fe(NO3)2+Fe(NO3)3+NO+H2O", "Fe:NO=4:3",
                "4Fe+12HNO3=3Fe(NO3)2+Fe(NO3)3+3NO+6H2O", 0, 0, false},
    DecidedCase{"a ratio only a reaction that leaves a term out has", "Fe+HNO3=Fe(NO3)2+Fe(NO3)3+NO+H2O", "Fe:NO=1:1",
                nullptr, kErrRatioUnbalanceable, 0, false},
    DecidedCase{"a ratio that still leaves several", "O2+Fe+Al+Cr=FeO+Fe2O3+Fe3O4+Al2O3+Cr2O3+CrO3", "Al:Cr=1:1",
                "37O2+24Fe+12Al+12Cr=4FeO+4Fe2O3+4Fe3O4+6Al2O3+4Cr2O3+4CrO3", 0, 0, true},
    DecidedCase{"a ratio the one balance has", "H2+O2=H2O", "H2:O2=2:1", "2H2+O2=2H2O", 0, 0, false},
    DecidedCase{"a ratio the one balance lacks", "H2+O2=H2O", "H2:O2=1:1", nullptr, kErrRatioUnbalanceable, 0, false},
    DecidedCase{"no positive balance has it", "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O", "NaCl:NaClO3=1:3", nullptr,
                kErrRatioUnbalanceable, 0, false},
    DecidedCase{"a term not in the equation", "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O", "KClO:NaClO3=1:3", nullptr,
                kErrRatioTerms, 0, false},
    DecidedCase{"the same term twice", "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O", "NaClO:NaClO=1:3", nullptr, kErrRatioTerms, 0,
                false}),
    ParamName<DecidedCase>);
// clang-format on

TEST(GivenRatio, ReadsOnlyTheFormAtoBisPtoQ)
{
    // The terms and the parts keep the order in which they were typed.
    const std::optional<GivenRatio> ratio = ReadGivenRatio("NaClO:NaClO3=1:3");
    ASSERT_TRUE(ratio);
    EXPECT_EQ(ratio->first, "NaClO");
    EXPECT_EQ(ratio->second, "NaClO3");
    EXPECT_EQ(ratio->firstPart, 1);
    EXPECT_EQ(ratio->secondPart, 3);
    // Both parts must be whole numbers from 1 up, and 10000 is already too large. Exactly two
    // terms and two parts are read: a third one, a second "=", an empty term or a missing part
    // makes the whole text unreadable.
    for (const char* wrong : {"", "NaClO:NaClO3", "NaClO=1:3", ":NaClO3=1:3", "A:B=0:3", "A:B=1:10000", "A:B=1:-3",
                              "A:B=1:3:4", "A:B:C=1:3", "A:B=1:3=2", "A:B=1.5:3", "A:B=1:"})
        EXPECT_FALSE(ReadGivenRatio(wrong)) << wrong;
}

TEST(AmountOf, ReadsTheFiveWords)
{
    // The parentheses belong to the word: (少量) is an amount, while the same characters without
    // them are Unsaid, as is an annotation such as (浓) that speaks of something else.
    EXPECT_EQ(AmountOf("(少量)"), Amount::Limiting);
    EXPECT_EQ(AmountOf("(不足)"), Amount::Limiting);
    EXPECT_EQ(AmountOf("(过量)"), Amount::Excess);
    EXPECT_EQ(AmountOf("(足量)"), Amount::Excess);
    EXPECT_EQ(AmountOf("(足)"), Amount::Excess);
    EXPECT_EQ(AmountOf("(浓)"), Amount::Unsaid);
    EXPECT_EQ(AmountOf("少量"), Amount::Unsaid);
}

TEST(ChooseByAmounts, MarksThatDisagreeOrTiePickNothing)
{
    // CO2+NaOH=Na2CO3+NaHCO3+H2O: CO2+2NaOH=Na2CO3+H2O and CO2+NaOH=NaHCO3.
    const std::vector<IndependentReaction> reactions{{1, 2, 1, 0, 1}, {1, 1, 0, 1, 0}};
    const Amount co2Excess[] = {Amount::Excess, Amount::Unsaid, Amount::Unsaid, Amount::Unsaid, Amount::Unsaid};
    // Per NaOH the first reaction uses 1/2 CO2 and the second a whole one, so CO2 in excess picks
    // the second, index 1.
    EXPECT_EQ(ChooseByAmounts(reactions, 2, co2Excess), std::optional<std::size_t>(1));
    const Amount both[] = {Amount::Excess, Amount::Excess, Amount::Unsaid, Amount::Unsaid, Amount::Unsaid};
    // Excess NaOH points to the first reaction, which takes two per CO2, and excess CO2 to the
    // second, so nothing is picked.
    EXPECT_EQ(ChooseByAmounts(reactions, 2, both), std::nullopt);
    const Amount agree[] = {Amount::Limiting, Amount::Excess, Amount::Unsaid, Amount::Unsaid, Amount::Unsaid};
    // Little CO2 and much NaOH both point to the first reaction, so two marks that agree decide as
    // one would.
    EXPECT_EQ(ChooseByAmounts(reactions, 2, agree), std::optional<std::size_t>(0));
    const Amount none[] = {Amount::Unsaid, Amount::Unsaid, Amount::Excess, Amount::Unsaid, Amount::Unsaid};
    // The only mark is on index 2, a product, and marks on products do not count.
    EXPECT_EQ(ChooseByAmounts(reactions, 2, none), std::nullopt);
}

}   // namespace
