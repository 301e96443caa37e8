/*
 * Sorts a balanced equation into one of the four basic types, or none, and notes separately
 * whether it is redox and ionic. The numbers of reactants and products are tried first; only what
 * they leave open is settled by looking at each substance. One overload is handed the redox flag
 * and the other gets the finished class from AnalyseEquation. ReactionClassLine turns the class
 * into the printed sentence.
 */
#include "explain/reactiontype.h"

#include <algorithm>

#include "balance/chemequation.h"
#include "chemistry/elementfacts.h"
#include "chemistry/formulareader.h"
#include "chemistry/substancefacts.h"
#include "explain/equationanalysis.h"
#include "explain/ionicequation.h"

namespace korvel {

namespace {

// A metal oxide exchanges with an acid (CuO+H2SO4=CuSO4+H2O); a non-metal
// oxide with a base does not (CO2+Ca(OH)2).
bool IsMetalOxide(std::string_view formula)
{
    // The first part that is neither a group nor oxygen decides: Cu in CuO gives true, C in CO2
    // false. An element missing from the table counts as no metal.
    for (const FormulaPart& part : ReadFormula(formula).parts)
        if (!part.IsGroup() && part.symbol.Text() != "O") {
            const ElementFacts* element = FindElement(part.symbol.Text());
            return element != nullptr && element->metal;
        }
    return false;
}

}   // namespace

ReactionClass ClassifyReaction(const CChemEquation& chem, bool redox)
{
    ReactionClass reaction;
    if (chem.m_error != 0)
        return reaction;
    for (int t = 0; t < chem.TermCount(); ++t)
        if (chem.Charge(t) != 0)
            return reaction;   // an ionic equation as typed: its substances are not all there
    // These flags are set before the type is chosen, because the returns below must carry them
    // too.
    reaction.molecular = true;
    reaction.redox = redox;
    reaction.ionic = WriteIonicEquation(chem).error == 0;
    const int reactants = chem.Reactants();
    const int products = chem.TermCount() - reactants;
    if (reactants >= 2 && products == 1) {
        reaction.type = ReactionType::Combination;
        return reaction;
    }
    if (reactants == 1 && products >= 2) {
        reaction.type = ReactionType::Decomposition;
        return reaction;
    }
    // Index 0 counts the elements among the reactants, index 1 those among the products.
    int elements[2] = {0, 0};
    bool ionsOnLeft = true;
    for (int t = 0; t < chem.TermCount(); ++t) {
        const SubstanceFacts facts = DescribeSubstance(chem.TermText(t));
        const bool product = t >= reactants;
        if (facts.kind == SubstanceKind::Element)
            ++elements[product ? 1 : 0];
        if (!product)
            ionsOnLeft = ionsOnLeft
                         && (!facts.ions.empty() || (facts.kind == SubstanceKind::Oxide && IsMetalOxide(chem.TermText(t))));
    }
    // Zn+2HCl=ZnCl2+H2 has one element on each side and passes. CO+CuO=Cu+CO2 has none on the left
    // but one on the right, so it fails both tests and keeps no type.
    if (reactants == 2 && products == 2 && elements[0] == 1 && elements[1] == 1)
        reaction.type = ReactionType::Displacement;
    // 复分解 may give off the water and the gas of an acid that does not
    // stay (CaCO3+2HCl=CaCl2+H2O+CO2↑), so its products may be more than two.
    else if (reactants == 2 && products >= 2 && elements[0] == 0 && elements[1] == 0 && ionsOnLeft && !reaction.redox)
        reaction.type = ReactionType::DoubleExchange;
    return reaction;
}

ReactionClass ClassifyReaction(const CChemEquation& chem)
{
    if (chem.m_error != 0)
        return {};
    return AnalyseEquation(chem).reaction;
}

const char* ReactionTypeName(ReactionType type)
{
    switch (type) {
    case ReactionType::Combination: return "化合";
    case ReactionType::Decomposition: return "分解";
    case ReactionType::Displacement: return "置换";
    case ReactionType::DoubleExchange: return "复分解";
    }
    return "";
}

std::string ReactionClassLine(const ReactionClass& reaction)
{
    if (!reaction.molecular)
        return {};
    std::string line = "基本反应类型：";
    // An equation that fits no type still gets a sentence; only a non-molecular one yields empty
    // text.
    line += reaction.type ? std::string(ReactionTypeName(*reaction.type)) + "反应" : std::string("不属于四种基本反应类型");
    if (reaction.redox || reaction.ionic) {
        line += "；属于";
        line += reaction.redox ? "氧化还原反应" : "";
        line += reaction.redox && reaction.ionic ? "、" : "";
        line += reaction.ionic ? "离子反应" : "";
    }
    return line;
}

}   // namespace korvel
