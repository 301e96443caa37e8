#include "explain/severalbalances.h"

#include "balance/chemequation.h"
#include "balance/independentreactions.h"
#include "text/resulttext.h"

namespace korvel {

namespace {

// One reaction as the answer writes it: the terms it holds as typed, with
// their suffixes and the sign.
std::string ReactionText(const CChemEquation& chem, const IndependentReaction& reaction)
{
    PrintedTerm terms[kMaxTerms];
    std::string digits[kMaxTerms];
    std::string_view coefficients[kMaxTerms];
    int count = 0;
    int reactants = 0;
    for (int t = 0; t < chem.TermCount(); ++t) {
        const CExactBalance::Integer& coefficient = reaction[static_cast<std::size_t>(t)];
        if (coefficient == 0)
            continue;
        terms[count] = {chem.TermText(t), chem.TermSuffix(t), chem.TermIsLoss(t)};
        digits[count] = CExactBalance::Text(coefficient);
        coefficients[count] = digits[count];
        reactants += t < chem.Reactants() ? 1 : 0;
        ++count;
    }
    const char* sign = chem.Sign()[0] != '\0' ? chem.Sign() : "=";
    char text[kResultSize];
    if (WriteBalancedText(text, kResultSize, terms, count, reactants, sign, coefficients) != 0)
        return {};
    return text;
}

}   // namespace

std::string SeveralBalancesLine(const CChemEquation& chem) { return chem.SeveralBalances() ? kSeveralBalancesText : ""; }

std::vector<std::string> IndependentReactionLines(const CChemEquation& chem)
{
    const std::vector<IndependentReaction> reactions = FindIndependentReactions(chem);
    if (reactions.empty())
        return {};
    std::vector<std::string> lines{"它是以下独立反应的组合（各为最简整数比）："};
    for (const IndependentReaction& reaction : reactions)
        lines.push_back("   " + ReactionText(chem, reaction));
    lines.push_back(
        "各反应所占的比例由反应物的用量决定：在反应物后标上（少量）或（过量），或给出两种物质的系数之比，即得唯一的配平");
    // The barium line of the textbook: ions alone say nothing of the ratio
    // their compounds fix.
    if (chem.ChargeColumn() >= 0)
        lines.push_back("只写离子不能确定各离子的比例，它由所用的化合物及其用量决定");
    return lines;
}

}   // namespace korvel
