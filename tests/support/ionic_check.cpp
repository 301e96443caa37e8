/*
 * Adds up the ionic terms in one signed pass, products counting negative, so balanced atoms and
 * charge end at zero, then looks up each split term by its text in the workspace. The first
 * failure found ends the check, so later ones go unreported.
 */
#include "ionic_check.h"

#include <cstdint>
#include <map>

#include "balance/chemequation.h"
#include "chemistry/formulareader.h"
#include "chemistry/substancefacts.h"
#include "explain/ionicequation.h"

std::string CheckIonic(const CChemEquation& chem, const korvel::IonicEquation& ionic)
{
    if (ionic.error != 0)
        return ionic.text.empty() ? "" : "a refusal with an equation";
    std::map<std::string, std::int64_t> atoms;
    std::map<std::string, int> sides;
    std::int64_t charge = 0;
    for (const korvel::IonicTerm& term : ionic.terms) {
        korvel::Formula formula = korvel::ReadFormula(term.formula);
        korvel::CountAtoms(formula.parts);
        // For 2Fe^3+ + Fe = 3Fe^2+, iron sums to 2 + 1 - 3 = 0 and charge to 6 + 0 - 6 = 0.
        const std::int64_t side = term.product ? -1 : 1;
        for (const korvel::FormulaPart& part : formula.parts)
            if (!part.IsGroup())
                atoms[std::string(part.symbol.Text())] += side * part.atoms * term.coefficient;
        charge += side * formula.charge * term.coefficient;
        // Bit 1 marks a reactant, 2 a product; a repeat on one side leaves the mask unchanged.
        if ((sides[term.formula] |= term.product ? 2 : 1) == 3)
            return term.formula + " on both sides";
    }
    for (const auto& [element, left] : atoms)
        if (left != 0)
            return element + " atoms differ";
    if (charge != 0)
        return "the charge differs";
    for (const korvel::IonicSplit& split : ionic.splits) {
        const korvel::SubstanceFacts facts = korvel::DescribeSubstance(chem.TermText(split.term));
        const bool weak = facts.kind == korvel::SubstanceKind::WeakAcid || facts.kind == korvel::SubstanceKind::WeakBase;
        const bool strongAcid = facts.kind == korvel::SubstanceKind::StrongAcid;
        const bool insoluble = facts.solubility == korvel::Solubility::Insoluble;
        // Being a strong acid excuses only the gas test; an insoluble one still fails.
        if (weak || insoluble || (facts.gas && !strongAcid))
            return std::string(chem.TermText(split.term)) + " split";
    }
    return "";
}
