/*
 * Turns a balanced answer into the formulas a calculation can start from, and the chosen
 * quantities into its written steps. Both functions take their terms from BalancedTerms and return
 * nothing for an answer with an error. The amounts are computed first, and the steps are written
 * only from amounts without an error.
 */
#include "calculationlines.h"

#include "balance/balancedterms.h"
#include "balance/chemequation.h"
#include "chemistry/formulareader.h"
#include "explain/amountsteps.h"
#include "explain/reactionamounts.h"

std::vector<std::string> GivenFormulas(const CChemEquation& answer)
{
    std::vector<std::string> formulas;
    if (answer.m_error != 0)
        return formulas;
    for (const korvel::EquationTerm& term : korvel::BalancedTerms(answer))
        if (!korvel::ReadFormula(term.text).electron)
            formulas.emplace_back(korvel::BareFormula(term.text));
    return formulas;
}

std::vector<std::string> CalculationLines(const CChemEquation& answer, const std::vector<GivenEntry>& given)
{
    // A failed balance gives no lines, whereas a refused quantity gives one line with its message.
    if (given.empty() || answer.m_error != 0)
        return {};
    const std::vector<korvel::EquationTerm> terms = korvel::BalancedTerms(answer);
    std::vector<korvel::KnownAmount> known;
    for (const GivenEntry& entry : given)
        known.push_back({entry.formula, entry.quantity});
    const korvel::ReactionAmounts amounts = korvel::ComputeReactionAmounts(terms, known);
    if (amounts.error != 0)
        return {CChemEquation::GetErrorText(amounts.error)};
    return korvel::AmountSteps(amounts, terms, answer.GetResult());
}
