// The counting search on its own: its order, its budget and its arithmetic.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chemequation.h"
#include "coefficientsearch.h"
#include "divisors.h"

namespace {

// The element matrix of a bracket-free equation, read by the engine's own steps.
struct Prepared {
    CCoefficientSearch::Matrix matrix = {};
    int reactants = 0;
    int terms = 0;
    int elements = 0;

    // Runs the engine's parsing steps in sequence, each using the term count from SplitTerms. No
    // step's result is checked, so the equation must be one the engine can read.
    explicit Prepared(const char* equation)
    {
        auto chem = std::make_unique<CChemEquation>();
        terms = chem->SplitTerms(equation, 0, 1);
        chem->ParseAtoms(0, terms);
        chem->SumAtoms(terms);
        elements = chem->BuildMatrix(terms);
        reactants = CChemEquation::CountReactants(equation);
        // The counts are copied out because chem is destroyed when the constructor ends.
        for (int t = 0; t < terms; ++t)
            for (int e = 0; e < elements; ++e)
                matrix[t][e] = chem->Matrix(t, e);
    }
    CCoefficientSearch Search() const { return CCoefficientSearch(matrix, reactants, terms, elements); }
};

std::vector<std::int64_t> Vector(const CCoefficientSearch& search, int terms)
{
    // Pointers do not convert to std::int64_t, so the braces select the iterator-range constructor
    // and copy the first terms coefficients.
    return {search.Coefficients(), search.Coefficients() + terms};
}

TEST(Search, KeepsTheHitAsFoundCommonFactorIncluded)
{
    const Prepared xy("XY2+Z3=X+YZ");
    auto search = xy.Search();
    EXPECT_EQ(search.Run(korvel::kSearchBudget), CCoefficientSearch::Outcome::Found);
    // The smallest balance is 3, 2, 3, 6; the search reports twice that because it reaches this
    // multiple first and does not reduce it.
    EXPECT_EQ(Vector(search, 4), (std::vector<std::int64_t>{6, 4, 6, 12}));
    EXPECT_EQ(search.Candidates(), 5);
}

TEST(Search, ExhaustsAllSweepsWhereAFreeCoefficientPasses600)
{
    const Prepared alkane("C200H402+O2=CO2+H2O");
    auto search = alkane.Search();
    // The smallest balance is 2, 601, 400, 402, so O2 needs one more than 600.
    EXPECT_EQ(search.Run(korvel::kSearchBudget), CCoefficientSearch::Outcome::Exhausted);
    EXPECT_EQ(search.Candidates(), 36'029'700);
    EXPECT_EQ(Vector(search, 4), (std::vector<std::int64_t>{595, 1, 120000, 120600}));
}

TEST(Search, StopsWhenItsBudgetIsSpent)
{
    const Prepared permanganate("KMnO4+HCl=KCl+MnCl2+Cl2+H2O");
    auto search = permanganate.Search();
    EXPECT_EQ(search.Run(298), CCoefficientSearch::Outcome::BudgetSpent);
    EXPECT_EQ(search.Candidates(), 298);
    // A fresh search starts counting again; spent at 298 and found at 299 pins the hit to the
    // 299th candidate.
    auto enough = permanganate.Search();
    EXPECT_EQ(enough.Run(299), CCoefficientSearch::Outcome::Found);
}

TEST(Search, GivesUpWhenItsRatiosDoNotFit)
{
    // The common reactant factor of five coprime links exceeds 64 bits.
    const Prepared wide("ABCDE=A9973+B9967+C9949+D9941+E9931");
    // The five counts multiply to about 9.8e19, while a signed 64-bit value ends near 9.2e18.
    auto search = wide.Search();
    EXPECT_EQ(search.Run(korvel::kSearchBudget), CCoefficientSearch::Outcome::Overflow);
}

TEST(Search, IsBalancedNeedsAtLeastOneElement)
{
    const Prepared water("H2+O2=H2O");
    const std::int64_t balanced[] = {2, 1, 2};
    EXPECT_EQ(CCoefficientSearch::IsBalanced(water.matrix, 2, 3, 2, balanced), 0);
    EXPECT_EQ(CCoefficientSearch::IsBalanced(water.matrix, 2, 3, 0, balanced), -1);
    // Hydrogen comes to 4e18 atoms on each side, still within 64 bits.
    const std::int64_t huge[] = {2'000'000'000'000'000'000, 1'000'000'000'000'000'000, 2'000'000'000'000'000'000};
    EXPECT_EQ(CCoefficientSearch::IsBalanced(water.matrix, 2, 3, 2, huge), 0);
}

TEST(Divisors, ReportWhatDoesNotFit)
{
    using namespace korvel;
    EXPECT_EQ(Gcd(6, 8), 2);
    EXPECT_EQ(Gcd(9973, 9967), 1);
    EXPECT_EQ(Gcd(0, 5), -1);
    EXPECT_EQ(Lcm(4, 6), 12);
    // The two numbers are coprime, so their multiple would be about 1.2e22.
    EXPECT_EQ(Lcm(4'000'000'000'000, 3'000'000'001), -1);
    std::int64_t a = -7;
    std::int64_t b = -7;
    EXPECT_EQ(ReduceRatio(6, 8, a, b), 0);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(ReduceRatio(0, 8, a, b), -1);
    // A refused ratio leaves the earlier result in place.
    EXPECT_EQ(a, 3);
}

}  // namespace
