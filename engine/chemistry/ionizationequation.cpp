/*
 * Turns a typed formula into ionization equations, or into a refusal with its reason.
 * IonizationEquation strips the molten mark, has DescribeSubstance classify the rest, and lets the
 * kind decide the arrow and the number of steps. IonsText and AcidSpecies write the ions and the
 * partly ionized acids those steps are joined from.
 */
#include "chemistry/ionizationequation.h"

#include "chemistry/substancefacts.h"
#include "core/errorcodes.h"

namespace korvel {

namespace {

constexpr std::string_view kMolten = "(熔融)";
constexpr std::string_view kReversible = "\u21cc";

// The count goes in front as a coefficient, with 1 left out: two H and one SO4 give "2H^++SO4^2-".
std::string IonsText(const CompoundIons& ions)
{
    std::string text;
    for (const IonCount& piece : ions) {
        if (!text.empty())
            text += '+';
        if (piece.count != 1)
            text += std::to_string(piece.count);
        text += IonText(piece.ion);
    }
    return text;
}

// The acid with `protons` of its hydrogens left: "H2CO3", "HCO3^-", "CO3^2-".
std::string AcidSpecies(const AcidFacts& acid, std::int32_t protons)
{
    if (protons == acid.protons)
        return std::string(acid.formula);
    std::string formula;
    if (protons > 0)
        formula += 'H';
    if (protons > 1)
        formula += std::to_string(protons);
    formula += acid.anion.formula;
    // Each hydrogen kept offsets one negative charge: CO3 at -2 with one proton left has -2 + 1 =
    // -1, giving "HCO3^-".
    return IonText({formula, acid.anion.charge + protons});
}

Ionization Refused(const char* reason) { return {kErrNoIonization, reason, {}}; }

}   // namespace

Ionization IonizationEquation(std::string_view typed)
{
    const bool molten = typed.ends_with(kMolten);
    const std::string_view formula = molten ? typed.substr(0, typed.size() - kMolten.size()) : typed;
    const SubstanceFacts facts = DescribeSubstance(formula);
    Ionization ionization;
    // An acid is a molecular compound: it ionizes only in water.
    if (molten && (facts.kind == SubstanceKind::StrongAcid || facts.kind == SubstanceKind::WeakAcid))
        return Refused("酸在熔融状态下不电离");
    switch (facts.kind) {
    case SubstanceKind::StrongAcid:
    case SubstanceKind::StrongBase:
    case SubstanceKind::Salt: {
        CompoundIons ions;
        for (const IonCount& piece : facts.ions) {
            // Whichever ion does not stay whole is written as H^+ and SO4^2-, so this relies on
            // HSO4^- being the only such ion. Dissolved NaHSO4 gives "Na^++H^++SO4^2-"; molten, it
            // keeps HSO4^-.
            if (!molten && !StaysWholeInSolution(piece.ion)) {
                ions.push_back({{"H", 1}, piece.count});
                ions.push_back({{"SO4", -2}, piece.count});
            } else {
                ions.push_back(piece);
            }
        }
        ionization.steps.push_back(std::string(formula) + "=" + IonsText(ions));
        return ionization;
    }
    case SubstanceKind::WeakAcid:
        // For H2CO3 `left` runs 2, 1, so the second step starts from the HCO3^- the first one
        // produced. In "H^++" the first plus is the charge and the second joins the products.
        for (std::int32_t left = facts.acid->protons; left > 0; --left)
            ionization.steps.push_back(AcidSpecies(*facts.acid, left) + std::string(kReversible) + "H^++"
                                       + AcidSpecies(*facts.acid, left - 1));
        return ionization;
    case SubstanceKind::WeakBase:
        ionization.steps.push_back(std::string(formula) + std::string(kReversible) + IonsText(facts.ions));
        return ionization;
    case SubstanceKind::Water: ionization.steps.push_back("H2O" + std::string(kReversible) + "H^++OH^-"); return ionization;
    case SubstanceKind::Element: return Refused("单质既不是电解质也不是非电解质");
    case SubstanceKind::Oxide: return Refused("氧化物在水溶液中不电离出自身的离子，不写电离方程式");
    case SubstanceKind::Organic: return Refused("有机物多为非电解质，不写电离方程式");
    case SubstanceKind::Unknown: break;
    }
    return Refused("物质表中没有这种电解质");
}

}   // namespace korvel
