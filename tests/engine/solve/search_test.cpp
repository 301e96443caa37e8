// The counting search on its own: its order, its budget and its arithmetic.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "balance/chemequation.h"
#include "solve/coefficientsearch.h"
#include "core/arithmetic.h"
#include "element_matrix.h"
#include "equation_cases.h"

namespace {

using Prepared = ElementMatrix;

// Copies the first terms coefficients into a vector that gtest can compare and print. The bare
// pointer carries no length, so terms must not exceed the number of coefficients the search holds.
std::vector<std::int64_t> Vector(const CCoefficientSearch& search, int terms)
{
    return {search.Coefficients(), search.Coefficients() + terms};
}

TEST(Search, KeepsTheHitAsFoundCommonFactorIncluded)
{
    // The smallest balance is 3, 2, 3, 6. The search meets its double 6, 4, 6, 12 first, at the
    // fifth candidate, and must report it undivided: Y gives 6·2 = 12 and Z gives 4·3 = 12.
    const Prepared xy("XY2+Z3=X+YZ");
    auto search = xy.Search();
    EXPECT_EQ(search.Run(korvel::kSearchBudget), CCoefficientSearch::Outcome::Found);
    EXPECT_EQ(Vector(search, 4), (std::vector<std::int64_t>{6, 4, 6, 12}));
    EXPECT_EQ(search.Candidates(), 5);
}

TEST(Search, ExhaustsAllSweepsWhereAFreeCoefficientPasses600)
{
    // The smallest balance is 2, 601, 400, 402, because oxygen needs 2·601 = 2·400 + 402. Its 601
    // is just past 600, so no sweep can reach it.
    const Prepared alkane("C200H402+O2=CO2+H2O");
    auto plain = alkane.Search();
    EXPECT_EQ(plain.RunPlain(korvel::kSearchBudget), CCoefficientSearch::Outcome::Exhausted);
    EXPECT_EQ(plain.Candidates(), 36'029'700);
    // After exhaustion the array holds leftovers of the walk and no balance: 200·595 is 119000,
    // not 120000.
    EXPECT_EQ(Vector(plain, 4), (std::vector<std::int64_t>{595, 1, 120000, 120600}));
    // The loop variable is a copy because elements of an initializer list are const, while Run
    // changes the search.
    for (auto fast : {alkane.Search(), alkane.InformedSearch()}) {
        EXPECT_EQ(fast.Run(korvel::kSearchBudget), CCoefficientSearch::Outcome::Exhausted);
        EXPECT_EQ(fast.Candidates(), 36'029'700);
    }
}

TEST(Search, StopsWhenItsBudgetIsSpent)
{
    // The hit is candidate 299, so a budget of 298 stops one short and 299 just suffices. The
    // budget is inclusive, and all four combinations of counter and knowledge must agree on it.
    const Prepared permanganate("KMnO4+HCl=KCl+MnCl2+Cl2+H2O");
    for (bool plain : {true, false}) {
        for (bool informed : {true, false}) {
            auto short_ = informed ? permanganate.InformedSearch() : permanganate.Search();
            EXPECT_EQ(plain ? short_.RunPlain(298) : short_.Run(298), CCoefficientSearch::Outcome::BudgetSpent);
            EXPECT_EQ(short_.Candidates(), 298);
            // A fresh search is needed here, since short_ has already used up its candidates.
            auto enough = informed ? permanganate.InformedSearch() : permanganate.Search();
            EXPECT_EQ(plain ? enough.RunPlain(299) : enough.Run(299), CCoefficientSearch::Outcome::Found);
        }
    }
    // A budget that ends inside a sub-search known to hold no hit.
    const Prepared alkane("C200H402+O2=CO2+H2O");
    auto informed = alkane.InformedSearch();
    EXPECT_EQ(informed.Run(1'000'000), CCoefficientSearch::Outcome::BudgetSpent);
    EXPECT_EQ(informed.Candidates(), 1'000'000);
}

// The fast counter, told the unique balance or not, against the plain one.
TEST(Search, FastCounterWalksThePlainOrder)
{
    std::vector<SearchCase> cases(std::begin(kSearchCases), std::end(kSearchCases));
    cases.insert(cases.end(), std::begin(kHeavySearchCases), std::end(kHeavySearchCases));
    for (const SearchCase& c : cases) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(c.equation);
        std::string expanded = c.equation;
        char buffer[korvel::kEquationSize];
        // The expansion works in place on a zero-terminated buffer, so the text and its terminator
        // must fit kEquationSize before it starts.
        std::copy(expanded.begin(), expanded.end(), buffer);
        buffer[expanded.size()] = '\0';
        ASSERT_EQ(chem->ExpandBrackets(buffer, sizeof buffer), 0);
        const Prepared prepared(buffer);
        auto plain = prepared.Search();
        const auto expected = plain.RunPlain(korvel::kSearchBudget);
        // Agreement on the outcome alone would not prove the same order, so the count, sweep,
        // sub-search and coefficients are compared as well.
        for (auto fast : {prepared.Search(), prepared.InformedSearch()}) {
            EXPECT_EQ(fast.Run(korvel::kSearchBudget), expected) << c.equation;
            EXPECT_EQ(fast.Candidates(), plain.Candidates()) << c.equation;
            EXPECT_EQ(fast.Sweep(), plain.Sweep()) << c.equation;
            EXPECT_EQ(fast.SubSearch(), plain.SubSearch()) << c.equation;
            EXPECT_EQ(Vector(fast, prepared.terms), Vector(plain, prepared.terms)) << c.equation;
        }
    }
}

TEST(Search, NeverHitsWhenNoMultipleOfTheBalanceFits)
{
    // The three subscripts are distinct primes, so ABC needs at least 9973·9967·9949 =
    // 988,939,464,559, far above what the sweeps reach.
    const Prepared wide("ABC=A9973+B9967+C9949");
    auto search = wide.Search();
    search.SetUniqueBalance(nullptr);   // as if its entries did not fit 64 bits
    EXPECT_EQ(search.Run(korvel::kSearchBudget), CCoefficientSearch::Outcome::Exhausted);
    EXPECT_GT(search.Candidates(), 0);
}

TEST(Search, IsBalancedNeedsAtLeastOneElement)
{
    const Prepared water("H2+O2=H2O");
    const std::int64_t balanced[] = {2, 1, 2};
    EXPECT_EQ(CCoefficientSearch::IsBalanced(water.matrix, 2, 3, 2, balanced), 0);
    EXPECT_EQ(CCoefficientSearch::IsBalanced(water.matrix, 2, 3, 0, balanced), -1);
    // Hydrogen comes to 4·10^18 on each side, still below the 64-bit limit of about 9.22·10^18, so
    // the sums stay exact.
    const std::int64_t huge[] = {2'000'000'000'000'000'000, 1'000'000'000'000'000'000, 2'000'000'000'000'000'000};
    EXPECT_EQ(CCoefficientSearch::IsBalanced(water.matrix, 2, 3, 2, huge), 0);
}

TEST(Arithmetic, ReportsWhatDoesNotFit)
{
    using namespace korvel;
    EXPECT_EQ(GcdOfPositives(6, 8), 2);
    EXPECT_EQ(GcdOfPositives(9973, 9967), 1);
    // Zero is outside the domain of GcdOfPositives and gives -1, whereas GcdOfMagnitudes accepts
    // zeros and signs.
    EXPECT_EQ(GcdOfPositives(0, 5), -1);
    EXPECT_EQ(GcdOfMagnitudes(-12, 18), 6);
    EXPECT_EQ(GcdOfMagnitudes(0, -5), 5);
    EXPECT_EQ(GcdOfMagnitudes(0, 0), 0);
    EXPECT_EQ(Lcm(4, 6), 12);
    // The two numbers share no factor, so the result would be their product, about 1.2·10^22,
    // which does not fit 64 bits.
    EXPECT_EQ(Lcm(4'000'000'000'000, 3'000'000'001), -1);
    // Neither output can be -7 after a successful reduction of 6 to 8, so the start value shows
    // that both are written.
    std::int64_t a = -7;
    std::int64_t b = -7;
    EXPECT_EQ(ReduceRatio(6, 8, a, b), 0);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(ReduceRatio(0, 8, a, b), -1);
    // A failed reduction leaves the earlier 3 in place.
    EXPECT_EQ(a, 3);
}

}   // namespace
