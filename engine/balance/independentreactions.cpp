#include "balance/independentreactions.h"

#include <algorithm>

#include "balance/chemequation.h"

namespace korvel {

namespace {

// At most this many ways to choose the terms left out are weighed: every
// choice among 10 terms, or of 3 among 20.
constexpr long kMostChoices = 1200;

long Choices(int terms, int leftOut)
{
    long ways = 1;
    for (int k = 0; k < leftOut; ++k)
        ways = ways * (terms - k) / (k + 1);
    return ways;
}

// The balance of the terms not in `leftOut`, when it is unique and positive.
bool SolveWithout(const CountMatrix& matrix, int reactants, int termCount, int columnCount, const std::vector<bool>& leftOut,
                  IndependentReaction& reaction)
{
    CountMatrix kept = {};
    int keptReactants = 0;
    int keptTerms = 0;
    for (int t = 0; t < termCount; ++t) {
        if (leftOut[static_cast<std::size_t>(t)])
            continue;
        std::copy(matrix[t], matrix[t] + columnCount, kept[keptTerms]);
        keptReactants += t < reactants ? 1 : 0;
        ++keptTerms;
    }
    if (keptReactants == 0 || keptReactants == keptTerms)
        return false;
    CExactBalance exact(kept, keptReactants, keptTerms, columnCount);
    if (!exact.Solve() || exact.Freedom() != 1)
        return false;
    reaction.assign(static_cast<std::size_t>(termCount), CExactBalance::Integer(0));
    int k = 0;
    for (int t = 0; t < termCount; ++t)
        if (!leftOut[static_cast<std::size_t>(t)])
            reaction[static_cast<std::size_t>(t)] = exact.Coefficients()[static_cast<std::size_t>(k++)];
    return true;
}

}   // namespace

std::vector<IndependentReaction> FindIndependentReactions(const CountMatrix& matrix, int reactants, int termCount,
                                                          int columnCount, int freedom)
{
    std::vector<IndependentReaction> reactions;
    if (freedom < 2)
        return reactions;
    // A reaction leaves out at least freedom - 1 terms, and more where the
    // rest then fix one another (CO2+NaOH=NaHCO3 leaves out Na2CO3 and H2O).
    // Its terms are those of no other reaction, so each is found once.
    long weighed = 0;
    for (int leaveOut = freedom - 1; leaveOut <= termCount - 2; ++leaveOut) {
        weighed += Choices(termCount, leaveOut);
        if (weighed > kMostChoices)
            return leaveOut == freedom - 1 ? std::vector<IndependentReaction>() : reactions;
        // Each choice of terms to leave out, the earliest terms first.
        std::vector<bool> leftOut(static_cast<std::size_t>(termCount), false);
        std::fill(leftOut.begin(), leftOut.begin() + leaveOut, true);
        IndependentReaction reaction;
        do {
            if (SolveWithout(matrix, reactants, termCount, columnCount, leftOut, reaction))
                reactions.push_back(reaction);
        } while (std::prev_permutation(leftOut.begin(), leftOut.end()));
    }
    return reactions;
}

std::vector<IndependentReaction> FindIndependentReactions(const CChemEquation& chem)
{
    if (!chem.SeveralBalances() || chem.RatioGiven())
        return {};
    CountMatrix matrix = {};
    for (int t = 0; t < chem.TermCount(); ++t)
        for (int e = 0; e < chem.ElementCount(); ++e)
            matrix[t][e] = chem.Matrix(t, e);
    return FindIndependentReactions(matrix, chem.Reactants(), chem.TermCount(), chem.ElementCount(),
                                    chem.IndependentBalances());
}

}   // namespace korvel
