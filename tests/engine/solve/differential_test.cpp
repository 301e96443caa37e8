// Generated equations balanced by the engine and checked against what it did
// not compute: the generator's own construction, an independent reading of
// the text, and exact rational arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "balance/balancingpolicy.h"
#include "solve/blockhit.h"
#include "balance/chemequation.h"
#include "core/errorcodes.h"
#include "element_matrix.h"
#include "solve/coefficientsearch.h"
#include "solve/exactbalance.h"
#include "equation_generator.h"
#include "equation_reader.h"
#include "outcome_check.h"
#include "textbook_equations.h"
#include "balance/textbookbalance.h"

namespace {

// What the checks before the search let through: every term holds an
// element, and every element stands on both sides.
bool PassesChecksBeforeSearch(const CCoefficientSearch::Matrix& matrix, int reactants, int terms, int elements)
{
    for (int t = 0; t < terms; ++t)
        if (!std::any_of(matrix[t], matrix[t] + elements, [](std::int32_t c) { return c > 0; }))
            return false;
    for (int e = 0; e < elements; ++e) {
        bool left = false;
        bool right = false;
        for (int t = 0; t < terms; ++t)
            (t < reactants ? left : right) |= matrix[t][e] > 0;
        if (!left || !right)
            return false;
    }
    return true;
}

// Enough for a broad sample, small enough for a sanitizer build.
constexpr int kEquations = 2500;
constexpr std::uint64_t kSeed = 20240603;
// Past this many, further failures are counted, not listed.
constexpr int kListedFailures = 15;

// Printed as a textbook prints it: a sign other than "=", or an arrow or state symbol after a term.
bool HasPrintedForms(const ReadEquation& reading)
{
    return reading.sign != "="
           || std::any_of(reading.annotations.begin(), reading.annotations.end(),
                          [](const std::string& a) { return !a.empty(); });
}

class Differential : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CEquationGenerator generator(kSeed);
        s_equations = new std::vector<GeneratedEquation>();
        for (int i = 0; i < kEquations; ++i)
            s_equations->push_back(generator.Next());
    }
    static void TearDownTestSuite()
    {
        delete s_equations;
        s_equations = nullptr;
    }

    static const std::vector<GeneratedEquation>& Equations() { return *s_equations; }

    static void Report(int& failures, const GeneratedEquation& equation, const std::string& what)
    {
        if (++failures <= kListedFailures)
            ADD_FAILURE() << equation.text << ": " << what;
    }

private:
    static std::vector<GeneratedEquation>* s_equations;
};

std::vector<GeneratedEquation>* Differential::s_equations = nullptr;

bool IsBalance(const GeneratedEquation& equation, const std::vector<std::int64_t>& coefficients)
{
    if (coefficients.size() != equation.counts.size())
        return false;
    for (std::size_t e = 0; e < equation.elements.size(); ++e) {
        std::int64_t difference = 0;
        for (std::size_t t = 0; t < coefficients.size(); ++t) {
            if (coefficients[t] <= 0)
                return false;
            const std::int64_t atoms = coefficients[t] * equation.counts[t][e];
            difference += static_cast<int>(t) < equation.reactants ? atoms : -atoms;
        }
        if (difference != 0)
            return false;
    }
    return true;
}

// The fast counter reached the plain counter's end: outcome, candidate
// count, sweep, sub-search and, for a hit, the coefficients.
bool SameSearch(const CCoefficientSearch& fast, CCoefficientSearch::Outcome outcome, const CCoefficientSearch& plain,
                CCoefficientSearch::Outcome expected, int terms)
{
    bool same = outcome == expected && fast.Candidates() == plain.Candidates() && fast.Sweep() == plain.Sweep()
                && fast.SubSearch() == plain.SubSearch();
    for (int t = 0; same && expected == CCoefficientSearch::Outcome::Found && t < terms; ++t)
        same = fast.Coefficients()[t] == plain.Coefficients()[t];
    return same;
}

// The checks below lean on the generator's knowledge and on the independent
// reading, so both are held to each other first.
TEST_F(Differential, GeneratorAndIndependentReadingAgree)
{
    int failures = 0;
    for (const GeneratedEquation& equation : Equations()) {
        const ReadEquation reading = ReadEquationText(equation.text);
        if (!reading.valid)
            Report(failures, equation, "read as invalid: " + reading.problem);
        else if (reading.reactants != equation.reactants || reading.elements != equation.elements
                 || reading.counts != equation.counts)
            Report(failures, equation, "read with other terms or atom counts than it was built with");
        else if (equation.kind == GeneratedEquation::Kind::Balanceable && !IsBalance(equation, equation.balance))
            Report(failures, equation, "the balance it was built from does not balance it");
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(Differential, EveryAnswerBalancesAndRefusalsMatchTheExactBalance)
{
    int failures = 0;
    int balanceable = 0;
    int unique = 0;
    int unbalanceable = 0;
    int exactFallbacks = 0;
    int printed = 0;
    for (const GeneratedEquation& equation : Equations()) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(equation.text.c_str());
        chem->Balance();
        const OutcomeCheck check = CheckOutcome(equation.text, chem->m_error, chem->GetResult());
        const bool built = equation.kind == GeneratedEquation::Kind::Balanceable;

        balanceable += check.balanceable ? 1 : 0;
        unique += check.balanceable && check.freedom == 1 ? 1 : 0;
        unbalanceable += chem->m_error == korvel::kErrUnbalanceable ? 1 : 0;
        exactFallbacks += chem->Stats().source == korvel::ResultSource::Exact ? 1 : 0;
        printed += HasPrintedForms(ReadEquationText(equation.text)) ? 1 : 0;

        if (!check.failure.empty())
            Report(failures, equation, check.failure);
        else if (chem->m_error != (built ? 0 : korvel::kErrUnbalanceable))
            Report(failures, equation,
                   std::string("built ") + (built ? "balanceable" : "unbalanceable") + ", yet code "
                       + std::to_string(chem->m_error));
    }
    EXPECT_EQ(failures, 0);
    // Both kinds of answer must stay in the sample for the checks above to mean anything.
    EXPECT_GT(unique, 0);
    EXPECT_GT(unbalanceable, 0);
    EXPECT_GT(printed, 0);
    std::cout << "[ counts   ] " << Equations().size() << " equations: " << balanceable << " balanceable (" << unique
              << " unique up to a factor, " << exactFallbacks << " answered by the exact balance), " << unbalanceable
              << " refused with code " << korvel::kErrUnbalanceable << "; " << printed << " with printed forms\n";
}

// Equations with charges, electrons (some written as a loss), hydrate dots,
// printed forms and full-width forms: every answer conserves each element and
// the charge, and kErrUnbalanceable comes back exactly where the exact
// balance finds no positive balance.
TEST(DifferentialCharged, EveryAnswerConservesAtomsAndCharge)
{
    constexpr int kCharged = 800;
    CEquationGenerator generator(kSeed + 1);
    int failures = 0;
    int balanced = 0;
    int refused = 0;
    int losses = 0;
    for (int i = 0; i < kCharged; ++i) {
        const GeneratedEquation equation = generator.NextCharged();
        const auto report = [&](const std::string& what) {
            if (++failures <= kListedFailures)
                ADD_FAILURE() << equation.text << ": " << what;
        };
        const ReadEquation reading = ReadEquationText(equation.text);
        if (!reading.valid) {
            report("read as invalid: " + reading.problem);
            continue;
        }
        if (reading.counts != equation.counts || reading.charges != equation.charges)
            report("read with other atom counts or charges than it was built with");
        losses += std::count(reading.losses.begin(), reading.losses.end(), true) > 0 ? 1 : 0;
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(equation.text.c_str());
        chem->Balance();
        const OutcomeCheck check = CheckOutcome(equation.text, chem->m_error, chem->GetResult());
        const bool built = equation.kind == GeneratedEquation::Kind::Balanceable;
        balanced += chem->m_error == 0 ? 1 : 0;
        refused += chem->m_error == korvel::kErrUnbalanceable ? 1 : 0;
        if (!check.failure.empty())
            report(check.failure);
        else if (chem->m_error != (built ? 0 : korvel::kErrUnbalanceable))
            report(std::string("built ") + (built ? "balanceable" : "unbalanceable") + ", yet code "
                   + std::to_string(chem->m_error));
        else if (chem->m_error == 0 && chem->Stats().source == korvel::ResultSource::Search)
            report("a charged equation answered by the counting search");
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(balanced, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(losses, 0);
    std::cout << "[ counts   ] " << kCharged << " charged equations: " << balanced << " balanced, " << refused
              << " refused with code " << korvel::kErrUnbalanceable << "; " << losses
              << " with electrons written as a loss\n";
}

// The fast counter walks the plain counter's order: the same outcome, hit,
// candidate count, sweep and sub-search, also where a budget cuts it short.
TEST_F(Differential, FastAndPlainSearchAgree)
{
    // Small budgets keep the plain counter quick under the sanitizers; the
    // pipeline's own budget is the same code path with a larger number.
    constexpr std::int64_t kBudgets[] = {300'000, 5'000, 97};
    int failures = 0;
    int compared = 0;
    int index = 0;
    for (const GeneratedEquation& equation : Equations()) {
        const int terms = static_cast<int>(equation.counts.size());
        const int elements = static_cast<int>(equation.elements.size());
        CCoefficientSearch::Matrix matrix = {};
        if (!equation.FillMatrix(matrix))
            continue;
        CExactBalance exact(matrix, equation.reactants, terms, elements);
        if (!exact.Solve())
            continue;
        const std::int64_t budget = kBudgets[index++ % 3];
        CCoefficientSearch plain(matrix, equation.reactants, terms, elements);
        const auto expected = plain.RunPlain(budget);
        for (int way = 0; way < 4; ++way) {
            const bool informed = way % 2 != 0;
            const bool counting = way >= 2;   // the fast counter alone, without the listing
            CCoefficientSearch fast(matrix, equation.reactants, terms, elements);
            if (informed)
                CBalancingPolicy::Inform(exact, terms, fast);
            const auto outcome = counting ? fast.RunCounting(budget) : fast.Run(budget);
            if (!SameSearch(fast, outcome, plain, expected, terms))
                Report(failures, equation,
                       std::string(informed ? "informed " : "") + (counting ? "counting " : "")
                           + "fast search differs at budget " + std::to_string(budget) + ": "
                           + std::to_string(fast.Candidates()) + " vs " + std::to_string(plain.Candidates())
                           + " candidates");
        }
        ++compared;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(compared, 1000);
}

// Where the atoms allow several balances, the textbooks' choice finds the
// largest sets of spectators that still balance from above and from below
// in turns; trying every set of each size from the largest down must give
// the same answer. The generated equations give several hundred such
// equations, the redox equations below the answers the spectators decide,
// and the last two many spectators of which only some can keep their atoms
// (ten states, at most four or six kept).
TEST_F(Differential, TextbookChoiceInTurnsAgreesWithTryingEverySet)
{
    std::vector<std::string> texts = {
        "KMnO4+H2O2+H2SO4=K2SO4+MnSO4+O2+H2O",
        "KMnO4+H2S+H2SO4=K2SO4+MnSO4+S+H2O",
        "MnO4^-+H2O2+H^+=Mn^2++O2+H2O",
        "K2Cr2O7+H2O2+H2SO4=K2SO4+Cr2(SO4)3+O2+H2O",
        "Cr2O7^2-+H2O2+H^+=Cr^3++O2+H2O",
        "KMnO4+H2O2=KOH+MnO2+O2+H2O",
        "K2Cr2O7+H2S+H2SO4=K2SO4+Cr2(SO4)3+S+H2O",
        "Na2S2O3+H2SO4=Na2SO4+S+SO2+H2O",
        "H2S+H2SO4=S+SO2+H2O",
        "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O",
        "Fe+HNO3=Fe(NO3)3+NO+NO2+H2O",
        "C4054+H574+F97+B8507+O3F9923H6+Ar9987+LiH+Li2064=OC7F11LiH18+H4+B9H22+F13+Li6926+C17+B28+C2H7+Ar2",
        "F9501+H9+HB8722+C18+F9999O9997+Ar68+H2CLi2+Li9999=HB7+FC4B596Li+H29O3Li+B4+Li2+H5+C+Ar12+Li7+F2+F2",
    };
    for (const GeneratedEquation& equation : Equations())
        texts.push_back(equation.text);
    int failures = 0;
    int compared = 0;
    int unique = 0;
    for (const std::string& text : texts) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(text.c_str());
        chem->Balance();
        if (chem->m_error != 0 || chem->IndependentBalances() < 2)
            continue;
        const int terms = chem->TermCount();
        const int columns = chem->ChargeColumn() >= 0 ? chem->ChargeColumn() + 1 : chem->ElementCount();
        korvel::CountMatrix matrix = {};
        std::string_view formulas[korvel::kMaxTerms];
        std::int32_t charges[korvel::kMaxTerms] = {};
        for (int t = 0; t < terms; ++t) {
            for (int e = 0; e < columns; ++e)
                matrix[t][e] = chem->Matrix(t, e);
            formulas[t] = chem->TermText(t);
            charges[t] = chem->Charge(t);
        }
        const auto find = [&](korvel::TextbookSets sets) {
            return korvel::FindTextbookBalance(matrix, chem->Reactants(), terms, columns, chem->IndependentBalances(),
                                               {formulas, static_cast<std::size_t>(terms)},
                                               {charges, static_cast<std::size_t>(terms)}, sets);
        };
        const korvel::TextbookBalance turns = find(korvel::TextbookSets::InTurns);
        const korvel::TextbookBalance every = find(korvel::TextbookSets::EverySet);
        if ((turns.outcome != every.outcome || turns.coefficients != every.coefficients) && ++failures <= kListedFailures)
            ADD_FAILURE() << text << ": the choice in turns differs";
        unique += every.outcome == korvel::TextbookBalance::Outcome::Unique ? 1 : 0;
        ++compared;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(compared, 100);
    EXPECT_GE(unique, 8);
    std::cout << "[ counts   ] " << compared << " equations with several balances: " << unique
              << " answered by the textbooks' choice\n";
}

// Small random element matrices reach corners that formulas rarely do: terms
// with several links, long runs with no hit, budgets ending mid-run.
TEST(DifferentialMatrices, FastAndPlainSearchAgree)
{
    std::mt19937_64 random(7);
    auto below = [&](int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); };
    int compared = 0;
    int failures = 0;
    while (compared < 4000) {
        const int terms = 2 + below(5);
        const int elements = 1 + below(4);
        const int reactants = 1 + below(terms - 1);
        const int largest = below(3) == 0 ? 12 : 4;
        CCoefficientSearch::Matrix matrix = {};
        for (int t = 0; t < terms; ++t)
            for (int e = 0; e < elements; ++e)
                matrix[t][e] = below(2) != 0 ? below(largest + 1) : 0;
        // Only what the checks before the search let through, and where a positive balance exists.
        if (!PassesChecksBeforeSearch(matrix, reactants, terms, elements))
            continue;
        CExactBalance exact(matrix, reactants, terms, elements);
        if (!exact.Solve())
            continue;
        const std::int64_t budget = compared % 3 == 0 ? 1 + below(2000) : 1'000'000;
        CCoefficientSearch plain(matrix, reactants, terms, elements);
        const auto expected = plain.RunPlain(budget);
        for (bool counting : {false, true}) {
            CCoefficientSearch fast(matrix, reactants, terms, elements);
            CBalancingPolicy::Inform(exact, terms, fast);
            const auto outcome = counting ? fast.RunCounting(budget) : fast.Run(budget);
            if (!SameSearch(fast, outcome, plain, expected, terms) && ++failures <= kListedFailures)
                ADD_FAILURE() << "matrix " << compared << " (" << terms << " terms, " << reactants
                              << " reactants) at budget " << budget << (counting ? ", counting" : "") << ": "
                              << fast.Candidates() << " vs " << plain.Candidates() << " candidates";
        }
        ++compared;
    }
    EXPECT_EQ(failures, 0);
}

// Equations with two or more independent balances, where the fast counter
// settles blocks and passes by bounds instead of walking them. Many terms
// over few elements leave many free terms; budgets spread from 1 to 200,000
// end most searches mid-block.
TEST(DifferentialSeveralBalances, FastAndPlainSearchAgree)
{
    std::mt19937_64 random(11);
    auto below = [&](int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); };
    int compared = 0;
    int failures = 0;
    int ends[4] = {};   // by outcome
    int listed = 0;     // decided by listing the balances
    while (compared < 3000) {
        const int terms = 3 + below(7);
        const int elements = 1 + below(3);
        const int reactants = 1 + below(terms - 1);
        const int largest = below(3) == 0 ? 12 : 4;
        CCoefficientSearch::Matrix matrix = {};
        for (int t = 0; t < terms; ++t)
            for (int e = 0; e < elements; ++e)
                matrix[t][e] = below(3) != 0 ? below(largest + 1) : 0;
        if (!PassesChecksBeforeSearch(matrix, reactants, terms, elements))
            continue;
        CExactBalance exact(matrix, reactants, terms, elements);
        if (!exact.Solve() || exact.Freedom() < 2)
            continue;
        // Spread evenly over the orders of magnitude.
        const std::int64_t budget = static_cast<std::int64_t>(std::exp(std::log(200'000.0) * below(1000) / 1000.0));
        CCoefficientSearch plain(matrix, reactants, terms, elements);
        const auto expected = plain.RunPlain(budget);
        for (bool counting : {false, true}) {
            CCoefficientSearch fast(matrix, reactants, terms, elements);
            const auto outcome = counting ? fast.RunCounting(budget) : fast.Run(budget);
            listed += fast.Listed() ? 1 : 0;
            if (!SameSearch(fast, outcome, plain, expected, terms) && ++failures <= kListedFailures)
                ADD_FAILURE() << "matrix " << compared << " (" << terms << " terms, " << elements << " elements, "
                              << reactants << " reactants) at budget " << budget << (counting ? ", counting" : "") << ": "
                              << fast.Candidates() << " vs " << plain.Candidates() << " candidates";
        }
        ++ends[static_cast<int>(expected)];
        ++compared;
    }
    EXPECT_EQ(failures, 0);
    // The listing of the balances must decide most of them, and leave some
    // to the counter.
    EXPECT_GT(listed, 1500);
    EXPECT_LT(listed, compared);
    std::cout << "[ counts   ] " << compared << " searches: " << listed << " decided by listing the balances\n";
    // Both a hit and a budget ending mid-search must stay in the sample.
    EXPECT_GT(ends[static_cast<int>(CCoefficientSearch::Outcome::Found)], 100);
    EXPECT_GT(ends[static_cast<int>(CCoefficientSearch::Outcome::BudgetSpent)], 100);
}

// Matrices rich in links, with and without the unique balance: a product
// linked to several reactants, whose ratios set steps above 1 and round
// down, holds its step until one of them advances. The listing of the
// balances must walk that order as the counters do.
TEST(DifferentialSeveralBalances, ListingFollowsTheLinks)
{
    std::mt19937_64 random(17);
    auto below = [&](int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); };
    int compared = 0;
    int listed = 0;
    int failures = 0;
    while (compared < 3000) {
        const int terms = 3 + below(5);
        const int elements = 2 + below(4);
        const int reactants = 1 + below(terms - 1);
        CCoefficientSearch::Matrix matrix = {};
        for (int e = 0; e < elements; ++e) {
            if (below(3) != 0) {
                // A link: one reactant and one product.
                matrix[below(reactants)][e] = 1 + below(6);
                matrix[reactants + below(terms - reactants)][e] = 1 + below(6);
                continue;
            }
            for (int t = 0; t < terms; ++t)
                matrix[t][e] = below(2) != 0 ? below(7) : 0;
        }
        if (!PassesChecksBeforeSearch(matrix, reactants, terms, elements))
            continue;
        CExactBalance exact(matrix, reactants, terms, elements);
        if (!exact.Solve())
            continue;
        const std::int64_t budget = static_cast<std::int64_t>(std::exp(std::log(300'000.0) * below(1000) / 1000.0));
        CCoefficientSearch plain(matrix, reactants, terms, elements);
        const auto expected = plain.RunPlain(budget);
        for (bool informed : {false, true}) {
            CCoefficientSearch fast(matrix, reactants, terms, elements);
            if (informed)
                CBalancingPolicy::Inform(exact, terms, fast);
            const auto outcome = fast.Run(budget);
            listed += fast.Listed() ? 1 : 0;
            if (!SameSearch(fast, outcome, plain, expected, terms) && ++failures <= kListedFailures)
                ADD_FAILURE() << "matrix " << compared << " (" << terms << " terms, " << elements << " elements, "
                              << reactants << " reactants" << (informed ? ", informed" : "") << ") at budget " << budget
                              << ": " << fast.Candidates() << " vs " << plain.Candidates() << " candidates";
        }
        ++compared;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(listed, 1000);
    std::cout << "[ counts   ] " << compared << " matrices: " << listed << " of " << 2 * compared
              << " searches decided by listing the balances\n";
}

// The same at the pipeline's own budget, on equations the bounds and the
// exact block search settle in large blocks: no hit before the budget runs
// out in sweep 0, or in a one-element equation of many terms; a first hit
// after 1.7 million candidates; at a tenth of the budget to keep the plain
// counter quick, one whose hits begin in sweep 24; and three that once took
// the fast counter a third of a second or more, two with a linked product
// whose reactant takes a single multiple of its link's ratio per sub-search;
// and the slowest search the hard-input generator found, all sweeps without
// a hit.
TEST(DifferentialSeveralBalances, LongSearches)
{
    const struct {
        const char* equation;
        std::int64_t budget;
    } cases[] = {
        {"O2+O3+C+NO+N2O+NO2+N2O4=CO+CO2+N2", korvel::kSearchBudget},
        {"H+H+H+H+H+H+H+H+H1000=H09", korvel::kSearchBudget},
        {"KMnO4+HCl+H2O2=KCl+MnCl2+O2+Cl2+H2O", korvel::kSearchBudget},
        {"H2O+C=H2+CO2+O2", korvel::kSearchBudget},
        {"C200H402+ArO+LiO+BO+FO=CO2+H2O+Ar30+Li+B7+F97", korvel::kSearchBudget / 10},
        {"N1262HN114+N14N22+N138N38+N2+Ca48NN8=HN96+N10Ca1820+N1628", korvel::kSearchBudget},
        {"N1154HN114+N10N46+N4+Ca16NN10=HN96+N11Ca1820+N1304", korvel::kSearchBudget},
        {"P10+Ca40P47+PCa11P=P+Ca161+Ca3P102", korvel::kSearchBudget},
        {"OLi+OB2420+O4Ar7+O4F5017+C12H799=Li20+O7C+F3016+OH10+OAr71+B8758", korvel::kSearchBudget},
    };
    for (const auto& c : cases) {
        const ElementMatrix m(c.equation);
        CCoefficientSearch plain = m.Search();
        const auto expected = plain.RunPlain(c.budget);
        CCoefficientSearch fast = m.Search();
        const auto outcome = fast.Run(c.budget);
        EXPECT_TRUE(SameSearch(fast, outcome, plain, expected, m.terms))
            << c.equation << ": " << fast.Candidates() << " vs " << plain.Candidates() << " candidates";
    }
}

// Matrices whose searches run long enough for the exact block search to
// settle groups: more terms and larger counts than above, so that hits are
// rare and come late, links now and then, and budgets from 4,096 to 300,000
// that end many searches inside a group.
struct ExactBlockComparison {
    int compared = 0;
    int failures = 0;
    int budgetSpent = 0;
    int exactHits = 0;   // hits the exact block search found
    std::int64_t exactGroups = 0;
    std::int64_t exactSweeps = 0;
};

// Several-balance matrices from a fixed seed: 3 to 9 terms, 1 to 3 elements.
class SeveralBalanceMatrices {
public:
    struct Matrix {
        CCoefficientSearch::Matrix counts = {};
        int reactants = 0;
        int terms = 0;
        int elements = 0;

        std::string Text() const
        {
            std::string rows;
            for (int t = 0; t < terms; ++t) {
                rows += t == reactants ? " =" : t > 0 ? " +" : "";
                for (int e = 0; e < elements; ++e) {
                    rows += ' ';
                    rows += std::to_string(counts[t][e]);
                }
            }
            return rows;
        }
    };

    int Below(int bound) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(bound)); }

    Matrix Next()
    {
        for (;;) {
            Matrix m;
            m.terms = 3 + Below(7);
            m.elements = 1 + Below(3);
            m.reactants = 1 + Below(m.terms - 1);
            const int largest = Below(3) == 0 ? 12 : 45;
            for (int t = 0; t < m.terms; ++t)
                for (int e = 0; e < m.elements; ++e)
                    m.counts[t][e] = Below(3) != 0 ? 1 + Below(largest) : 0;
            if (!PassesChecksBeforeSearch(m.counts, m.reactants, m.terms, m.elements))
                continue;
            CExactBalance exact(m.counts, m.reactants, m.terms, m.elements);
            if (exact.Solve() && exact.Freedom() >= 2)
                return m;
        }
    }

private:
    std::mt19937_64 m_random{13};
};

ExactBlockComparison CompareExactBlocks(int searches, int listed)
{
    SeveralBalanceMatrices matrices;
    ExactBlockComparison result;
    while (result.compared < searches) {
        const SeveralBalanceMatrices::Matrix m = matrices.Next();
        const std::int64_t budget = static_cast<std::int64_t>(
            4096 * std::exp(std::log(300'000.0 / 4096) * matrices.Below(1000) / 1000.0));
        CCoefficientSearch plain(m.counts, m.reactants, m.terms, m.elements);
        const auto expected = plain.RunPlain(budget);
        CCoefficientSearch fast(m.counts, m.reactants, m.terms, m.elements);
        const auto outcome = fast.RunCounting(budget);
        if (!SameSearch(fast, outcome, plain, expected, m.terms) && ++result.failures <= listed)
            ADD_FAILURE() << "matrix" << m.Text() << " at budget " << budget << ": " << fast.Candidates() << " vs "
                          << plain.Candidates() << " candidates";
        CCoefficientSearch whole(m.counts, m.reactants, m.terms, m.elements);
        const auto answered = whole.Run(budget);
        if (!SameSearch(whole, answered, plain, expected, m.terms) && ++result.failures <= listed)
            ADD_FAILURE() << "matrix" << m.Text() << " at budget " << budget << ", listed first: " << whole.Candidates()
                          << " vs " << plain.Candidates() << " candidates";
        result.budgetSpent += expected == CCoefficientSearch::Outcome::BudgetSpent ? 1 : 0;
        result.exactHits += outcome == CCoefficientSearch::Outcome::Found && fast.ExactHit() ? 1 : 0;
        result.exactGroups += fast.ExactGroups();
        result.exactSweeps += fast.ExactSweeps();
        ++result.compared;
    }
    return result;
}

TEST(DifferentialExactBlocks, FastAndPlainSearchAgree)
{
    const ExactBlockComparison result = CompareExactBlocks(2000, kListedFailures);
    EXPECT_EQ(result.failures, 0);
    // The exact block search must find hits and settle many groups for the
    // comparison to hold it to anything; budgets must end searches too.
    EXPECT_GT(result.exactHits, 100);
    EXPECT_GT(result.exactGroups, 1'000);
    EXPECT_GT(result.exactSweeps, 100);
    EXPECT_GT(result.budgetSpent, 200);
    std::cout << "[ counts   ] " << result.compared << " searches: " << result.exactHits
              << " hits found by the exact block search, " << result.budgetSpent << " ended by their budget, "
              << result.exactGroups << " groups and " << result.exactSweeps << " sweeps settled exactly\n";
}

// The comparison above catches each of these faults of the exact block
// search on its own.
TEST(DifferentialExactBlocks, CatchesABrokenBlockSearch)
{
    const struct {
        CBlockHit::Fault fault;
        const char* name;
    } faults[] = {
        {CBlockHit::Fault::SkipHit, "a skipped hit"},
        {CBlockHit::Fault::ShrinkBox, "a shrunk box"},
        {CBlockHit::Fault::Reverse, "the order reversed"},
        {CBlockHit::Fault::Miscount, "a miscount"},
        {CBlockHit::Fault::NarrowCover, "a cover without the restart passes"},
        {CBlockHit::Fault::LowCeiling, "the sweeps' values one step short"},
    };
    for (const auto& f : faults) {
        CBlockHit::Break(f.fault);
        const ExactBlockComparison result = CompareExactBlocks(2000, 0);
        CBlockHit::Break(CBlockHit::Fault::None);
        EXPECT_GT(result.failures, 0) << f.name;
        std::cout << "[ counts   ] " << f.name << ": " << result.failures << " of " << result.compared
                  << " searches differ\n";
    }
}

// At the pipeline's own budget, the first few generated matrices whose
// searches run past two million candidates with groups settled exactly.
TEST(DifferentialExactBlocks, FullBudget)
{
    SeveralBalanceMatrices matrices;
    int compared = 0;
    for (int tried = 0; compared < 3 && tried < 5000; ++tried) {
        const SeveralBalanceMatrices::Matrix m = matrices.Next();
        CCoefficientSearch fast(m.counts, m.reactants, m.terms, m.elements);
        const auto outcome = fast.RunCounting(korvel::kSearchBudget);
        if (fast.Candidates() < 2'000'000 || fast.ExactGroups() == 0)
            continue;
        CCoefficientSearch plain(m.counts, m.reactants, m.terms, m.elements);
        const auto expected = plain.RunPlain(korvel::kSearchBudget);
        EXPECT_TRUE(SameSearch(fast, outcome, plain, expected, m.terms))
            << "matrix" << m.Text() << ": " << fast.Candidates() << " vs " << plain.Candidates() << " candidates";
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}

// The benchmark's table of everyday equations: each is answered with a right
// balance, and by the counting search, not by the exact balance after it.
TEST(TextbookEquations, BalancedByTheSearch)
{
    for (const char* equation : kTextbookEquations) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(equation);
        chem->Balance();
        const OutcomeCheck check = CheckOutcome(equation, chem->m_error, chem->GetResult());
        EXPECT_EQ(check.failure, "") << equation;
        EXPECT_EQ(chem->m_error, 0) << equation;
        EXPECT_EQ(chem->Stats().source, korvel::ResultSource::Search) << equation;
    }
}

// An amount word's refusal of a term stands only where an amount word meets
// several balances.
TEST(OutcomeCheck, TakesAnAmountWordsRefusalOnlyAmongSeveralBalances)
{
    const char* refused = "NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O";
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(refused);
    chem->Balance();
    ASSERT_EQ(chem->m_error, korvel::kErrAmountLeavesOut);
    EXPECT_EQ(CheckOutcome(refused, chem->m_error, chem->GetResult()).failure, "");
    EXPECT_EQ(CheckOutcome("NaHCO3（过量）+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O", korvel::kErrAmountLeavesOut, "").failure, "");
    for (const char* wrong : {"NaHCO3+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O", "NaHCO3(少量)+Ca(OH)2=CaCO3+NaOH+H2O",
                              "NaHCO3+Ca(OH)2=CaCO3(少量)+NaOH+Na2CO3+H2O"})
        EXPECT_EQ(CheckOutcome(wrong, korvel::kErrAmountLeavesOut, "").failure,
                  "code 27 without an amount word among several balances")
            << wrong;
}

// The independent reading held to the documented examples: what the rules
// accept and refuse, and the answers as documented, which the outcome check
// must take, read back with the sign, condition, annotations and losses.
struct DocumentedCase {
    const char* name;
    const char* equation;
    bool valid;
    const char* answer;   // nullptr where none is documented
};

// clang-format off
constexpr DocumentedCase kDocumentedCases[] = {
    {"full-width arrow", "\uFF28\uFF12\uFF0B\uFF2F\uFF12\u2192\uFF28\uFF12\uFF2F", true, "2H2+O2\u21922H2O"},
    {"gas arrow", "CaCO3+HCl=CaCl2+H2O+CO2\u2191", true, "CaCO3+2HCl=CaCl2+H2O+CO2\u2191"},
    {"condition", "H2+O2=\u70B9\u71C3=H2O", true, "2H2+O2=\u70B9\u71C3=2H2O"},
    {"two conditions in one place", "KClO3=MnO2,\u25B3=KCl+O2\u2191", true, "2KClO3=MnO2,\u25B3=2KCl+3O2\u2191"},
    {"reversible", "N2+H2\u21CCNH3", true, "N2+3H2\u21CC2NH3"},
    {"condition on a long sign", "H2O==\u901A\u7535==H2\u2191+O2\u2191", true, "2H2O==\u901A\u7535==2H2\u2191+O2\u2191"},
    {"state symbols after charges", "Fe^3+(aq)+OH^-(aq)=Fe(OH)3(s)", true, "Fe^3+(aq)+3OH^-(aq)=Fe(OH)3(s)"},
    {"electron given off", "Zn-e^-=Zn^2+", true, "Zn-2e^-=Zn^2+"},
    {"hydrate", "CuSO4\u00B75H2O=CuSO4+H2O", true, "CuSO4\u00B75H2O=CuSO4+5H2O"},
    {"empty piece dropped", "H2++O2=H2O", true, "2H2+O2=2H2O"},
    {"byte-order mark", "\uFEFFH2+O2<=>H2O", true, "2H2+O2<=>2H2O"},
    {"full-width state symbol", "Fe\uFF08s\uFF09+O2=Fe2O3", true, "4Fe(s)+3O2=2Fe2O3"},
    {"unbalanceable", "Fe^3+=Fe^2+", true, nullptr},
    {"digits read as the charge", "Cu+Ag+=Cu2++Ag", true, "Cu+2Ag+=Cu2++2Ag"},
    {"digits read as the count", "NH4++OH^-=NH3+H2O", true, "NH4++OH^-=NH3+H2O"},
    {"minus that ends a term", "SO42-+Ba^2+=BaSO4", true, "SO42-+Ba^2+=BaSO4"},
    {"minus of no known ion", "HO2-+H^+=H2O2", false, nullptr},
    {"caret-less ions that do not balance", "AgNO3==Ag++NO3", false, nullptr},
    {"electron without a caret", "Zn-e-=Zn2+", true, "Zn-2e-=Zn2+"},
    {"square brackets", "K4[Fe(CN)6]=K+Fe+C+N", true, "K4[Fe(CN)6]=4K+Fe+6C+6N"},
    {"crossed brackets", "K4[Fe(CN]6)=K+Fe+C+N", false, nullptr},
    {"second condition", "KClO3=MnO2=\u25B3=KCl+O2", false, nullptr},
    {"plus in a condition", "H2+O2=\u70B9+\u71C3=H2O", false, nullptr},
    {"arrow after a plus", "H2+\u2191=H2", false, nullptr},
    {"arrow inside a term", "CO\u21912=C+O2", false, nullptr},
    {"two annotations", "CO2(g)\u2191=C+O2", false, nullptr},
    {"arrow inside brackets", "Ca(OH\u2191)2=CaO+H2O", false, nullptr},
    {"unknown state symbol", "Fe(x)=Fe", false, nullptr},
    {"arrow beside a second sign", "H2=O2->H2O", false, nullptr},
    {"four equals signs", "H2+O2====H2O", false, nullptr},
    {"loss after no term", "Zn+-e^-=Zn^2+", false, nullptr},
    {"coefficient before a loss", "Zn-2e^-=Zn^2+", false, nullptr},
};
// clang-format on

TEST(IndependentReading, FollowsTheDocumentedExamples)
{
    for (const DocumentedCase& c : kDocumentedCases) {
        const ReadEquation reading = ReadEquationText(c.equation);
        EXPECT_EQ(reading.valid, c.valid) << c.name << ": " << reading.problem;
        if (c.answer != nullptr) {
            EXPECT_EQ(CheckOutcome(c.equation, 0, c.answer).failure, "") << c.name;
        }
    }
}

TEST(IndependentReading, KeepsWhatWasTypedApartFromTheFormulas)
{
    const ReadEquation states = ReadEquationText("Fe^3+(aq)+OH^-(aq)=\u25B3=Fe(OH)3(s)");
    EXPECT_EQ(states.terms, (std::vector<std::string>{"Fe^3+", "OH^-", "Fe(OH)3"}));
    EXPECT_EQ(states.annotations, (std::vector<std::string>{"(aq)", "(aq)", "(s)"}));
    EXPECT_EQ(states.sign, "=\u25B3=");
    // An electron given off counts on the side of the products.
    const ReadEquation loss = ReadEquationText("Fe^2+-e{-}=Fe^3+");
    EXPECT_EQ(loss.losses, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(loss.charges, (std::vector<std::int64_t>{2, 1, 3}));
    EXPECT_EQ(loss.reactants, 2);
}

TEST(IndependentReading, CheckRefusesAnswersThatLoseWhatWasTyped)
{
    const struct {
        const char* equation;
        const char* answer;
    } wrong[] = {
        {"Zn-e^-=Zn^2+", "Zn+2e^-=Zn^2+"},
        {"Zn-e^-=Zn^2+", "Zn-e^-=Zn^2+"},
        {"H2+O2=\u70B9\u71C3=H2O", "2H2+O2=2H2O"},
        {"N2+H2\u21CCNH3", "N2+3H2=2NH3"},
        {"CaCO3+HCl=CaCl2+H2O+CO2\u2191", "CaCO3+2HCl=CaCl2+H2O\u2191+CO2"},
        {"KClO3=MnO2,\u25B3=KCl+O2\u2191", "2KClO3=MnO2,\u25B3=2KCl+3O2\u2191\u2191"},
        {"\uFEFFH2+O2=H2O", "\uFEFF2H2+O2=2H2O"},
    };
    for (const auto& w : wrong)
        EXPECT_NE(CheckOutcome(w.equation, 0, w.answer).failure, "") << w.equation << " answered " << w.answer;
}

}   // namespace
