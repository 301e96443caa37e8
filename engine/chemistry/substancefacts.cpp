/*
 * Sorts a formula into a kind by asking one table after another and returning at the first that
 * answers, so the order of the checks decides the result. The gas flag is set before them and
 * holds for every kind. Formulas that no earlier table claims are split into ions, whose pairwise
 * solubilities give that of the whole.
 */
#include "chemistry/substancefacts.h"

#include "chemistry/neversplit.h"
#include "chemistry/roomgases.h"

namespace korvel {

namespace {

// The least soluble of the compounds of every cation with every anion.
Solubility SolubilityOfIons(const CompoundIons& ions)
{
    Solubility least = Solubility::Soluble;
    // Unknown ranks above Slight, so one undecided pair is not hidden by a better known one. Cu²⁺
    // with OH⁻ (Insoluble, 4) and CO3²⁻ (Absent, 3) gives Insoluble. Volatile ties with Soluble at
    // 0 and never replaces it.
    const auto rank = [](Solubility solubility) {
        switch (solubility) {
        case Solubility::Soluble:
        case Solubility::Volatile: return 0;
        case Solubility::Slight: return 1;
        case Solubility::Unknown: return 2;
        case Solubility::Absent: return 3;
        case Solubility::Insoluble: return 4;
        }
        return 2;
    };
    for (const IonCount& cation : ions)
        for (const IonCount& anion : ions)
            if (cation.ion.charge > 0 && anion.ion.charge < 0) {
                const Solubility pair = SolubilityOf(cation.ion, anion.ion);
                if (rank(pair) > rank(least))
                    least = pair;
            }
    return least;
}

bool AllHydroxide(const CompoundIons& ions)
{
    // Cations are skipped, so ions without any anion also give true.
    for (const IonCount& piece : ions)
        if (piece.ion.charge < 0 && piece.ion != KnownIon{"OH", -1})
            return false;
    return true;
}

}   // namespace

SubstanceFacts DescribeSubstance(std::string_view formula)
{
    SubstanceFacts facts;
    facts.gas = IsGasAtRoomConditions(formula);
    if (formula == "H2O") {
        facts.kind = SubstanceKind::Water;
        return facts;
    }
    if (IsAmmoniaWater(formula)) {
        facts.kind = SubstanceKind::WeakBase;
        facts.solubility = Solubility::Volatile;
        facts.ions = {{{"NH4", 1}, 1}, {{"OH", -1}, 1}};
        return facts;
    }
    if (const AcidFacts* acid = FindAcid(formula)) {
        facts.kind = acid->strong ? SubstanceKind::StrongAcid : SubstanceKind::WeakAcid;
        facts.acid = acid;
        facts.solubility = SolubilityOf({"H", 1}, acid->anion);
        // Volatile, as for Cl⁻, and Insoluble, as for SiO3²⁻, pass through unchanged.
        if (facts.solubility == Solubility::Unknown || facts.solubility == Solubility::Absent)
            facts.solubility = Solubility::Soluble;
        facts.ions = {{{"H", 1}, acid->protons}, {acid->anion, 1}};
        return facts;
    }
    // Organic does not return here: a formula that also reads as known ions becomes a base or a
    // salt below, and only the rest end as Organic.
    switch (NeverSplitKind(formula)) {
    case NeverSplit::Water: facts.kind = SubstanceKind::Water; return facts;
    case NeverSplit::Element: facts.kind = SubstanceKind::Element; return facts;
    case NeverSplit::Oxide: facts.kind = SubstanceKind::Oxide; return facts;
    case NeverSplit::Organic:
    case NeverSplit::No: break;
    }
    if (std::optional<CompoundIons> ions = ReadCompoundIons(formula)) {
        facts.ions = std::move(*ions);
        facts.solubility = SolubilityOfIons(facts.ions);
        // Must come before the solubility test: Ca²⁺ with OH⁻ is Slight, which Dissolves rejects,
        // so that test alone would give WeakBase.
        if (IsStrongBase(formula))
            facts.kind = SubstanceKind::StrongBase;
        else if (AllHydroxide(facts.ions))
            facts.kind = Dissolves(facts.solubility) ? SubstanceKind::StrongBase : SubstanceKind::WeakBase;
        else
            facts.kind = SubstanceKind::Salt;
        return facts;
    }
    if (NeverSplitKind(formula) == NeverSplit::Organic)
        facts.kind = SubstanceKind::Organic;
    return facts;
}

bool IsElectrolyte(SubstanceKind kind)
{
    switch (kind) {
    case SubstanceKind::StrongAcid:
    case SubstanceKind::WeakAcid:
    case SubstanceKind::StrongBase:
    case SubstanceKind::WeakBase:
    case SubstanceKind::Salt:
    case SubstanceKind::Water: return true;
    case SubstanceKind::Element:
    case SubstanceKind::Oxide:
    case SubstanceKind::Organic:
    case SubstanceKind::Unknown: break;
    }
    return false;
}

}   // namespace korvel
