/*
 * Works out how the terms of a molecular equation stand in aqueous solution, as ions or whole, and
 * refuses reactions that do not run there. ReadTerms builds one SolutionTerm per term: annotations
 * first, then the facts of the substance, then DecideSplit, which relies on both.
 * RefusalOfReaction judges the finished list together with the reaction sign, using the solid and
 * whole marks set earlier. A refusal is a non-empty text.
 */
#include "balance/solutionreading.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "balance/chemequation.h"

namespace korvel {

namespace {

bool HasText(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Flags add up over several calls for one term; a text not listed here, such as ↑, changes
// nothing.
void ReadAnnotation(SolutionTerm& reading, std::string_view annotation)
{
    if (annotation == "(浓)")
        reading.concentrated = true;
    else if (annotation == "(固)" || annotation == "(s)" || annotation == "(石灰乳)" || annotation == "(浊液)")
        reading.markedSolid = true;
    else if (annotation == "(熔融)")
        reading.molten = true;
    else if (annotation == "(aq)" || annotation == "(溶液)" || annotation == "(稀)")
        reading.solution = true;
}

// A set whole is also the sign that a term is not split, which RefusalOfReaction tests. Solid wins
// over gas, so a gas marked (s) counts as solid.
void KeepWhole(SolutionTerm& reading, const char* why, bool solid)
{
    reading.whole = why;
    reading.solid = solid || reading.markedSolid;
    reading.gas = reading.facts.gas && !reading.solid;
}

// 拆 or not, by the rules of 必修第一册 第一章 第二节.
void DecideSplit(SolutionTerm& reading)
{
    const SubstanceFacts& facts = reading.facts;
    const bool dissolves = Dissolves(facts.solubility);
    switch (facts.kind) {
    case SubstanceKind::StrongAcid:
        // Concentration matters for H2SO4 alone; another strong acid marked (浓) is still split.
        if (reading.concentrated && reading.formula == "H2SO4")
            return KeepWhole(reading, "浓硫酸", false);
        reading.split = true;
        break;
    case SubstanceKind::StrongBase:
        if (reading.markedSolid)
            return KeepWhole(reading, "固体", true);
        // 微溶 Ca(OH)2 is split only as a reactant in 澄清石灰水.
        if (!dissolves && (reading.product || facts.solubility != Solubility::Slight))
            return KeepWhole(reading, "微溶物", true);
        reading.split = true;
        break;
    case SubstanceKind::Salt:
        if (reading.markedSolid)
            return KeepWhole(reading, "固体", true);
        if (dissolves) {
            reading.split = true;
            break;
        }
        // Kept whole but not solid, so the rule on concentrated sulfuric acid and solids does not
        // take it for one.
        if (facts.solubility == Solubility::Unknown)
            return KeepWhole(reading, "溶解性不明", false);
        return KeepWhole(reading, facts.solubility == Solubility::Slight ? "微溶物" : "难溶物", true);
    case SubstanceKind::WeakAcid:
    case SubstanceKind::WeakBase: {
        const bool insoluble = !dissolves && facts.solubility != Solubility::Unknown;
        return KeepWhole(reading, insoluble ? "难溶物" : "弱电解质", insoluble);
    }
    case SubstanceKind::Water: return KeepWhole(reading, "水", false);
    case SubstanceKind::Element:
        // Br2 and Hg are liquids, so they are not set as solids; H2O2 below is left out likewise.
        return KeepWhole(reading, "单质", !facts.gas && reading.formula != "Br2" && reading.formula != "Hg");
    case SubstanceKind::Oxide: return KeepWhole(reading, "氧化物", !facts.gas && reading.formula != "H2O2");
    case SubstanceKind::Organic: return KeepWhole(reading, "有机物", false);
    case SubstanceKind::Unknown: return KeepWhole(reading, facts.gas ? "气体" : "不在物质表中", false);
    }
    // Reached with split set, since the KeepWhole returns above leave the function. Counts are per
    // formula unit, without the term's coefficient: NaHSO4 gives one each of Na⁺, H⁺ and SO4²⁻.
    if (reading.split)
        for (const IonCount& piece : facts.ions) {
            // HSO4⁻ splits into H⁺ and SO4²⁻ in solution.
            if (StaysWholeInSolution(piece.ion)) {
                reading.ions.push_back(piece);
            } else {
                reading.ions.push_back({{"H", 1}, piece.count});
                reading.ions.push_back({{"SO4", -2}, piece.count});
            }
        }
}

// The terms with their annotations and how each is split; a refusal for
// what is no molecular equation of a solution's substances.
std::string ReadTerms(const CChemEquation& chem, std::vector<SolutionTerm>& terms)
{
    for (int t = 0; t < chem.TermCount(); ++t) {
        SolutionTerm reading;
        reading.formula = chem.TermText(t);
        reading.product = t >= chem.Reactants();
        const std::string_view coefficient = chem.Coefficient(t);
        // from_chars fails when the number does not fit the field.
        if (std::from_chars(coefficient.data(), coefficient.data() + coefficient.size(), reading.coefficient).ec
            != std::errc())
            return "系数太大";
        for (int k = 0; k < chem.TermAnnotationCount(t); ++k)
            ReadAnnotation(reading, chem.TermAnnotation(t, k));
        ReadAnnotation(reading, chem.TermSuffix(t));
        if (chem.TermIsLoss(t) || reading.formula == "e^-")
            return "含电子的电极反应式不另写离子方程式";
        if (chem.Charge(t) != 0) {
            // A typed ion is not looked up, so facts keeps its defaults and no ions are added.
            reading.typedIon = true;
            reading.whole = "离子";
        } else {
            reading.facts = DescribeSubstance(reading.formula);
            DecideSplit(reading);
        }
        terms.push_back(std::move(reading));
    }
    return "";
}

// A reaction that does not run in aqueous solution, or "".
std::string RefusalOfReaction(const CChemEquation& chem, const std::vector<SolutionTerm>& terms)
{
    const std::string_view sign = chem.Sign();
    if (std::any_of(terms.begin(), terms.end(), [](const SolutionTerm& reading) { return reading.molten; }))
        return "熔融状态下的反应不在水溶液中进行";
    if (HasText(sign, "点燃"))
        return "点燃的反应(燃烧)不在水溶液中进行";
    if (HasText(sign, "高温"))
        return "高温下的反应不在水溶液中进行";
    // ReadTerms gave one reading per term, so the first Reactants() of them exist.
    const auto reactants = std::span(terms).first(static_cast<std::size_t>(chem.Reactants()));
    if (std::all_of(reactants.begin(), reactants.end(),
                    [](const SolutionTerm& reading) { return reading.facts.gas && !reading.solution; }))
        return "气体之间的反应不在水溶液中进行";
    const bool concentratedSulfuric = std::any_of(reactants.begin(), reactants.end(), [](const SolutionTerm& reading) {
        return reading.concentrated && reading.formula == "H2SO4";
    });
    // Cu+H2SO4(浓) ends here even without a △: Cu was set solid as an element that is no gas.
    if (concentratedSulfuric
        && std::any_of(reactants.begin(), reactants.end(), [](const SolutionTerm& reading) { return reading.solid; }))
        return "浓硫酸与固体的反应不是离子反应";
    const bool heated = HasText(sign, "△") || HasText(sign, "加热");
    if (reactants.size() == 1) {
        const SubstanceKind kind = reactants[0].facts.kind;
        // Here whole means neither marked as a solution nor typed as an ion, so even a soluble
        // salt standing alone is refused.
        const bool whole = !reactants[0].solution && !reactants[0].typedIon;
        // A salt decomposing alone is a solid heated, whether or not the △
        // was written: students often leave the condition out.
        if (whole && kind == SubstanceKind::Salt)
            return "固体受热分解不是离子反应";
        // These need the heating sign, unlike a salt; a weak base that dissolves passes even when
        // heated.
        if (heated && whole
            && (kind == SubstanceKind::StrongBase || kind == SubstanceKind::Oxide
                || (kind == SubstanceKind::WeakBase && !Dissolves(reactants[0].facts.solubility))))
            return "固体受热分解不是离子反应";
        return "";
    }
    if (!heated)
        return "";
    // Heated with several reactants: in solution only with water, an
    // acid, a dissolved strong base or a term marked as a solution.
    const bool inSolution = std::any_of(reactants.begin(), reactants.end(), [](const SolutionTerm& reading) {
        const SubstanceKind kind = reading.facts.kind;
        // A salt does not count, soluble or not: NH4Cl with slightly soluble Ca(OH)2 under △ is
        // refused, with NaOH it passes. The test of reading.whole shuts out concentrated H2SO4.
        return reading.solution || reading.typedIon || kind == SubstanceKind::Water
               || (kind == SubstanceKind::StrongAcid && !reading.whole) || kind == SubstanceKind::WeakAcid
               || (kind == SubstanceKind::StrongBase && Dissolves(reading.facts.solubility));
    });
    return inSolution ? "" : "固体之间加热的反应不是离子反应";
}

}   // namespace

SolutionReading ReadInSolution(const CChemEquation& chem)
{
    SolutionReading reading;
    reading.refusal = ReadTerms(chem, reading.terms);
    // The reaction is judged on a complete list: after a refusal in ReadTerms, terms stops before
    // the refused term and may hold fewer readings than there are reactants.
    if (reading.refusal.empty())
        reading.refusal = RefusalOfReaction(chem, reading.terms);
    return reading;
}

}   // namespace korvel
