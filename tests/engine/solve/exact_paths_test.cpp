// The exact balance in machine and big integers against the same balance in
// big rationals: the same decision, dimension and coefficients on generated
// equations and on random matrices, including those that overflow 64 and 128
// bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>

#include "solve/coefficientsearch.h"
#include "equation_generator.h"
#include "solve/exactbalance.h"

namespace {

constexpr int kListedFailures = 15;

struct Tally {
    int compared = 0;
    int inWords = 0;
    int inWide = 0;
    int inFixed = 0;
    int found = 0;
    int several = 0;   // found with two or more independent balances
    int failures = 0;
};

// Solves matrix in big rationals and in integers, from the narrowest width
// and from each wider one (so that every width answers every matrix, also
// those that a narrower one settles), and records whether they differ.
void Compare(const CCoefficientSearch::Matrix& matrix, int reactants, int terms, int elements, const std::string& name,
             Tally& tally)
{
    CExactBalance rational(matrix, reactants, terms, elements);
    const bool expected = rational.SolveRational();
    ++tally.compared;
    tally.found += expected ? 1 : 0;
    tally.several += expected && rational.Freedom() > 1 ? 1 : 0;
    using Width = CExactBalance::Width;
    bool failed = false;
    for (const Width from : {Width::Words, Width::Wide, Width::Fixed, Width::Big}) {
        CExactBalance words(matrix, reactants, terms, elements);
        const bool found = words.Solve(from);
        if (from == Width::Words) {
            tally.inWords += words.InMachineWords() ? 1 : 0;
            tally.inWide += words.InWideWords() ? 1 : 0;
            tally.inFixed += words.FinishedIn() == Width::Fixed ? 1 : 0;
        }
        if (found == expected && words.Freedom() == rational.Freedom() && words.Coefficients() == rational.Coefficients())
            continue;
        failed = true;
        if (tally.failures < kListedFailures) {
            std::string got;
            for (const CExactBalance::Integer& c : words.Coefficients())
                got.append(" ").append(CExactBalance::Text(c));
            std::string want;
            for (const CExactBalance::Integer& c : rational.Coefficients())
                want.append(" ").append(CExactBalance::Text(c));
            ADD_FAILURE() << name << " from width " << static_cast<int>(from) << ": " << found << "/" << words.Freedom()
                          << got << " vs " << expected << "/" << rational.Freedom() << want;
        }
    }
    tally.failures += failed ? 1 : 0;
}

TEST(ExactPaths, AgreeOnGeneratedEquations)
{
    CEquationGenerator generator(424242);
    Tally tally;
    for (int i = 0; i < 3000; ++i) {
        const GeneratedEquation equation = generator.Next();
        const int terms = static_cast<int>(equation.counts.size());
        const int elements = static_cast<int>(equation.elements.size());
        CCoefficientSearch::Matrix matrix = {};
        if (!equation.FillMatrix(matrix))
            continue;
        Compare(matrix, equation.reactants, terms, elements, equation.text, tally);
    }
    EXPECT_EQ(tally.failures, 0);
    // Ordinary equations stay in 64 bits.
    EXPECT_EQ(tally.inWords, tally.compared);
    EXPECT_GT(tally.found, 0);
    EXPECT_GT(tally.several, 0);
}

// Random matrices up to the engine's limits: small counts for many free
// columns and long simplex runs, large counts and many terms for values that
// leave 64 bits part way, in the elimination or in the simplex.
TEST(ExactPaths, AgreeOnRandomMatrices)
{
    std::mt19937_64 random(11);
    auto below = [&](int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); };
    Tally tally;
    for (int i = 0; i < 6000; ++i) {
        const bool wide = i % 8 == 0;
        const int terms = 2 + below(wide ? 13 : 9);
        const int elements = 1 + below(wide ? 8 : terms);
        const int reactants = 1 + below(terms - 1);
        const int largest = wide ? (below(2) == 0 ? korvel::kMaxCount : 400) : (below(3) == 0 ? 12 : 3);
        CCoefficientSearch::Matrix matrix = {};
        for (int t = 0; t < terms; ++t)
            for (int e = 0; e < elements; ++e)
                matrix[t][e] = below(3) != 0 ? below(largest + 1) : 0;
        Compare(matrix, reactants, terms, elements, "matrix " + std::to_string(i), tally);
    }
    std::cout << "[ counts   ] " << tally.compared << " matrices: " << tally.inWords << " in 64 bits, " << tally.found
              << " balanceable, " << tally.several << " with several balances\n";
    EXPECT_EQ(tally.failures, 0);
    // Both paths and both kinds of answer must occur for the comparison to mean anything.
    EXPECT_GT(tally.inWords, tally.compared / 2);
    EXPECT_LT(tally.inWords, tally.compared);
    EXPECT_GT(tally.several, 100);
    EXPECT_LT(tally.found, tally.compared);
}

// Matrices whose balances leave 64 bits, so that the 128-bit path answers
// some and the 512-bit one the rest (every width answers each from its own
// start as well), in the elimination and in the simplex
// alike: large counts at random; a few large counts among small ones; one
// positive balance by construction; and a compound split into its elements
// in large counts, for coefficients past 64 bits.
TEST(ExactPaths, AgreeBeyond64Bits)
{
    std::mt19937_64 random(2718);
    auto below = [&](int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); };
    Tally tally;
    int wideFound = 0;
    int wideLarge = 0;   // found in 128 bits with a coefficient past 64 bits
    for (int i = 0; i < 40000 && tally.compared < 800; ++i) {
        const int kind = i % 4;
        int terms = 4 + below(i % 8 < 4 ? 5 : korvel::kMaxTerms - 3);
        int reactants = 1 + below(terms - 1);
        int elements = 2 + below(terms - 2);
        CCoefficientSearch::Matrix matrix = {};
        if (kind == 0 || kind == 1) {
            const int largest = kind == 0 && below(3) != 0 ? korvel::kMaxCount : 3;
            for (int t = 0; t < terms; ++t)
                for (int e = 0; e < elements; ++e)
                    matrix[t][e] = below(kind == 0 ? 2 : 4) != 0 ? below(largest + 1) : 0;
            if (kind == 1)
                for (int n = 2 + below(6); n > 0; --n)
                    matrix[below(terms)][below(elements)] = 1 + below(korvel::kMaxCount);
        } else if (kind == 2) {
            // Random coefficients; the first and last terms (coefficient 1)
            // make up the difference.
            elements = terms - 1;
            std::int64_t coefficients[korvel::kMaxTerms];
            for (int t = 0; t < terms; ++t)
                coefficients[t] = t == 0 || t == terms - 1 ? 1 : 1 + below(40);
            for (int e = 0; e < elements; ++e) {
                std::int64_t difference = 0;
                for (int t = 1; t < terms - 1; ++t) {
                    matrix[t][e] = below(korvel::kMaxCount + 1);
                    difference += (t < reactants ? -1 : 1) * coefficients[t] * matrix[t][e];
                }
                matrix[0][e] = static_cast<std::int32_t>(std::max<std::int64_t>(difference, 0));
                matrix[terms - 1][e] = static_cast<std::int32_t>(std::max<std::int64_t>(-difference, 0));
            }
        } else {
            elements = 3 + below(6);
            terms = elements + 1 + below(3);
            reactants = 1 + below(terms - elements);
            for (int t = 0; t < reactants; ++t)
                for (int e = 0; e < elements; ++e)
                    matrix[t][e] = 1 + below(4);
            for (int e = 0; e < elements; ++e)
                matrix[reactants + e][e] = 1000 + below(korvel::kMaxCount - 999);
            for (int t = reactants + elements; t < terms; ++t)
                matrix[t][below(elements)] = 1 + below(korvel::kMaxCount);
        }
        CExactBalance probe(matrix, reactants, terms, elements);
        const bool found = probe.Solve();
        if (probe.InMachineWords())
            continue;
        if (probe.InWideWords() && found) {
            ++wideFound;
            std::int64_t value = 0;
            for (int t = 0; t < terms; ++t)
                if (!probe.Coefficient(t, value)) {
                    ++wideLarge;
                    break;
                }
        }
        Compare(matrix, reactants, terms, elements, "matrix " + std::to_string(i), tally);
    }
    const int big = tally.compared - tally.inWords - tally.inWide - tally.inFixed;
    std::cout << "[ counts   ] " << tally.compared << " matrices beyond 64 bits: " << tally.inWide << " in 128 bits ("
              << wideFound << " balanceable, " << wideLarge << " past 64 bits), " << tally.inFixed << " in 512 bits, " << big
              << " in big integers, " << tally.found << " balanceable, " << tally.several << " with several balances\n";
    EXPECT_EQ(tally.failures, 0);
    EXPECT_EQ(tally.inWords, 0);
    EXPECT_GT(wideFound, 30);
    EXPECT_GT(wideLarge, 10);
    EXPECT_GT(tally.inFixed, 30);
    EXPECT_GT(tally.found - tally.several, 20);
    EXPECT_GT(tally.several, 20);
    EXPECT_LT(tally.found, tally.compared);
}

// Dense matrices of large counts at the engine's limits, whose eliminations
// reach products the 512-bit path does not take (past seven 64-bit limbs):
// the big integers answer those, the same as the rationals.
TEST(ExactPaths, AgreeBeyond512Bits)
{
    std::mt19937_64 random(5120);
    auto below = [&](int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); };
    Tally tally;
    for (int i = 0; i < 12; ++i) {
        const int terms = korvel::kMaxTerms - below(2);
        const int elements = terms - 1 - below(2);
        CCoefficientSearch::Matrix matrix = {};
        for (int t = 0; t < terms; ++t)
            for (int e = 0; e < elements; ++e)
                matrix[t][e] = korvel::kMaxCount - below(korvel::kMaxCount / 2);
        Compare(matrix, 1 + below(terms - 1), terms, elements, "dense matrix " + std::to_string(i), tally);
    }
    const int big = tally.compared - tally.inWords - tally.inWide - tally.inFixed;
    EXPECT_EQ(tally.failures, 0);
    EXPECT_GT(big, 5);
}

}   // namespace
