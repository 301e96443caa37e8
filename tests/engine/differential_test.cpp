// Generated equations balanced by the engine and checked against what it did
// not compute: the generator's own construction, an independent reading of
// the text, and exact rational arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "balance_space.h"
#include "chemequation.h"
#include "equation_generator.h"
#include "equation_reader.h"
#include "outcome_check.h"

namespace {

// Enough for a broad sample, small enough for a sanitizer build.
constexpr int kEquations = 2500;
constexpr std::uint64_t kSeed = 20240603;
// Past this many, further failures are counted, not listed.
constexpr int kListedFailures = 15;

// The sample is generated once and shared by the tests of this suite, which read it through a
// const reference. A test that changed it would affect the others.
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

    // Dereferences without a check, so it may be called only between SetUpTestSuite and
    // TearDownTestSuite, not while tests are being registered.
    static const std::vector<GeneratedEquation>& Equations() { return *s_equations; }

    // Counts into the caller's `failures`, which each test compares with 0 at its end, so the
    // total is still told once the listing stops. ADD_FAILURE doesn't end the test, and the loop
    // goes on to the next equation.
    static void Report(int& failures, const GeneratedEquation& equation, const std::string& what)
    {
        if (++failures <= kListedFailures)
            ADD_FAILURE() << equation.text << ": " << what;
    }

private:
    static std::vector<GeneratedEquation>* s_equations;
};

std::vector<GeneratedEquation>* Differential::s_equations = nullptr;

// Sums each element over the terms, reactants positive and products negative, and wants zero for
// each. For H2+O2=H2O with 2, 1, 2, hydrogen gives 2×2 − 2×2 = 0 and oxygen 1×2 − 2×1 = 0.
bool IsBalance(const GeneratedEquation& equation, const std::vector<std::int64_t>& coefficients)
{
    // Has to come first: the loops below index `counts` by the position of a coefficient.
    if (coefficients.size() != equation.counts.size())
        return false;
    for (std::size_t e = 0; e < equation.elements.size(); ++e) {
        std::int64_t difference = 0;
        for (std::size_t t = 0; t < coefficients.size(); ++t) {
            // Without this, coefficients that are all zero would pass as a balance of any
            // equation.
            if (coefficients[t] <= 0)
                return false;
            const std::int64_t atoms = coefficients[t] * equation.counts[t][e];
            // The reactants are the first terms in `counts`, so a term's index alone decides its
            // sign.
            difference += static_cast<int>(t) < equation.reactants ? atoms : -atoms;
        }
        if (difference != 0)
            return false;
    }
    return true;
}

// The checks below lean on the generator's knowledge and on the independent
// reading, so both are held to each other first.
TEST_F(Differential, GeneratorAndIndependentReadingAgree)
{
    // The chain reports at most one problem per equation, and the balance is tested only once the
    // reading has matched the counts it is multiplied with.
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

// Sets three results against each other for each equation: the engine's code and answer, the kind
// the generator built, and the freedom found by two routes. CheckOutcome is given the text,
// FindBalanceSpace the generator's own counts.
TEST_F(Differential, EveryAnswerBalancesAndRefusalsMatchTheExactBalance)
{
    int failures = 0;
    int balanceable = 0;
    int unique = 0;
    int unbalanceable = 0;
    int exactFallbacks = 0;
    for (const GeneratedEquation& equation : Equations()) {
        // A new object for each equation, so nothing left from one balance can reach the next.
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(equation.text.c_str());
        chem->Balance();
        const OutcomeCheck check = CheckOutcome(equation.text, chem->m_error, chem->GetResult());
        const BalanceSpace space = FindBalanceSpace(equation.counts, equation.reactants);
        const bool built = equation.kind == GeneratedEquation::Kind::Balanceable;

        // The tallies are taken before the verdicts, so they include equations that then fail.
        balanceable += check.balanceable ? 1 : 0;
        // A freedom of 1 leaves just the common factor open: 2, 1, 2 and 4, 2, 4 count as the same
        // balance.
        unique += check.balanceable && check.freedom == 1 ? 1 : 0;
        unbalanceable += chem->m_error == korvel::kErrUnbalanceable ? 1 : 0;
        exactFallbacks += chem->Stats().source == korvel::ResultSource::Exact ? 1 : 0;

        // From here one failure at most is reported per equation, the outcome check's first. The
        // code must be exactly 0 or kErrUnbalanceable, according to how the equation was built;
        // any other code fails too.
        if (!check.failure.empty())
            Report(failures, equation, check.failure);
        else if (chem->m_error != (built ? 0 : korvel::kErrUnbalanceable))
            Report(failures, equation, std::string("built ") + (built ? "balanceable" : "unbalanceable") + ", yet code "
                                           + std::to_string(chem->m_error));
        else if (space.freedom != check.freedom)
            Report(failures, equation, "the exact balance gives " + std::to_string(check.freedom)
                                           + " dimensions of balances, a rank computation " + std::to_string(space.freedom));
    }
    EXPECT_EQ(failures, 0);
    // Both kinds of answer must stay in the sample for the checks above to mean anything.
    EXPECT_GT(unique, 0);
    EXPECT_GT(unbalanceable, 0);
    // Printed on success as well, since the expectations above don't stop the test. The number
    // answered by the exact balance appears only here and has no expectation of its own.
    std::cout << "[ counts   ] " << Equations().size() << " equations: " << balanceable << " balanceable (" << unique
              << " unique up to a factor, " << exactFallbacks << " answered by the exact balance), " << unbalanceable
              << " refused with code 10\n";
}

}  // namespace
