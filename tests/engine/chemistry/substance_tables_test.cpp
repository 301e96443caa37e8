// The substance knowledge: the 溶解性表 and its rules, the electrolytes, the
// gases, what is never split, how compounds read as ions, and how they
// combine into one description of a substance.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "chemistry/compoundions.h"
#include "chemistry/electrolytes.h"
#include "chemistry/neversplit.h"
#include "chemistry/roomgases.h"
#include "chemistry/solubility.h"
#include "chemistry/substancefacts.h"

namespace {

using korvel::KnownIon;
using korvel::Solubility;
using korvel::SubstanceKind;

// Each test checks one source of knowledge through its own lookup, here solubility by cation and
// anion, and the last one checks DescribeSubstance, which returns kind, solubility and gas
// together. The expected values are written out as small tables in the tests, apart from the code
// they check. Some substances come back in several tests, so a changed fact can fail both its own
// lookup and the combined description: HCl is a strong acid, a room gas and volatile.
TEST(Solubility, ReadsTheTableAndTheRulesBesideIt)
{
    // Local to this test, because the table in SubstanceFacts has rows of another shape.
    struct Case {
        // The charge belongs to the key as much as the formula does: Fe with 3 and Fe with 2 are
        // different cations here.
        KnownIon cation;
        KnownIon anion;
        // Absent and Unknown are separate answers. Al3+ with CO3^2- expects Absent, while Zn2+
        // with S^2- expects Unknown.
        Solubility want;
    };
    // clang-format off
    const Case cases[] = {
        {{"H", 1}, {"Cl", -1}, Solubility::Volatile},      {{"H", 1}, {"OH", -1}, Solubility::Absent},
        {{"NH4", 1}, {"OH", -1}, Solubility::Volatile},    {{"Ba", 2}, {"SO4", -2}, Solubility::Insoluble},
        {{"Ca", 2}, {"OH", -1}, Solubility::Slight},       {{"Ca", 2}, {"SO4", -2}, Solubility::Slight},
        {{"Mg", 2}, {"CO3", -2}, Solubility::Slight},      {{"Al", 3}, {"CO3", -2}, Solubility::Absent},
        {{"Fe", 3}, {"OH", -1}, Solubility::Insoluble},    {{"Fe", 2}, {"SO4", -2}, Solubility::Soluble},
        {{"Ag", 1}, {"Cl", -1}, Solubility::Insoluble},    {{"Ag", 1}, {"SO4", -2}, Solubility::Slight},
        {{"Ag", 1}, {"NO3", -1}, Solubility::Soluble},     {{"Cu", 2}, {"CO3", -2}, Solubility::Absent},
        // The rules beside the table.
        {{"K", 1}, {"MnO4", -1}, Solubility::Soluble},     {{"Na", 1}, {"SiO3", -2}, Solubility::Soluble},
        {{"NH4", 1}, {"PO4", -3}, Solubility::Soluble},    {{"Ag", 1}, {"Br", -1}, Solubility::Insoluble},
        {{"Ag", 1}, {"I", -1}, Solubility::Insoluble},     {{"Ba", 2}, {"SO3", -2}, Solubility::Insoluble},
        {{"Ca", 2}, {"SO3", -2}, Solubility::Insoluble},   {{"Cu", 2}, {"S", -2}, Solubility::Insoluble},
        {{"Fe", 2}, {"S", -2}, Solubility::Insoluble},     {{"Ca", 2}, {"F", -1}, Solubility::Insoluble},
        {{"Ag", 1}, {"PO4", -3}, Solubility::Insoluble},   {{"Ca", 2}, {"PO4", -3}, Solubility::Insoluble},
        {{"Ca", 2}, {"SiO3", -2}, Solubility::Insoluble},  {{"H", 1}, {"SiO3", -2}, Solubility::Insoluble},
        {{"Ca", 2}, {"HCO3", -1}, Solubility::Soluble},    {{"Ba", 2}, {"Br", -1}, Solubility::Soluble},
        {{"Zn", 2}, {"S", -2}, Solubility::Unknown},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(korvel::SolubilityOf(c.cation, c.anion), c.want) << c.cation.formula << " " << c.anion.formula;
}

// Covers acids, bases, ammonia water and the acid ions, which together decide what is written as
// separate ions.
TEST(Electrolytes, KnowTheStrongAndTheWeakAcids)
{
    for (std::string_view strong : {"HCl", "HBr", "HI", "HNO3", "H2SO4", "HClO4", "HClO3"}) {
        // Has to stop the test on a null result, since the next line reads the strength through
        // the pointer.
        ASSERT_NE(korvel::FindAcid(strong), nullptr) << strong;
        EXPECT_TRUE(korvel::FindAcid(strong)->strong) << strong;
    }
    // A weak acid must still be found. Being weak is a property of its entry, not the same as
    // being unknown.
    for (std::string_view weak : {"H2CO3", "H2SO3", "H2S", "HF", "HClO", "HNO2", "H3PO4", "CH3COOH", "H2SiO3", "HCN"}) {
        ASSERT_NE(korvel::FindAcid(weak), nullptr) << weak;
        EXPECT_FALSE(korvel::FindAcid(weak)->strong) << weak;
    }
    // The number of H^+ the acid can give up, matching the three steps in which H3PO4 ionizes.
    EXPECT_EQ(korvel::FindAcid("H3PO4")->protons, 3);
    // A substance that is no acid gives null, so callers have to test the pointer before reading
    // its strength.
    EXPECT_EQ(korvel::FindAcid("NaOH"), nullptr);
    for (std::string_view base : {"NaOH", "KOH", "Ba(OH)2", "Ca(OH)2"})
        EXPECT_TRUE(korvel::IsStrongBase(base)) << base;
    // A hydroxide is not strong merely for being a hydroxide.
    EXPECT_FALSE(korvel::IsStrongBase("Mg(OH)2"));
    // Three spellings differ only in the hydrate mark, a middle dot, a full stop or an asterisk.
    // The fourth writes the same substance as a hydroxide.
    for (std::string_view ammonia : {"NH3\u00b7H2O", "NH3.H2O", "NH3*H2O", "NH4OH"})
        EXPECT_TRUE(korvel::IsAmmoniaWater(ammonia)) << ammonia;
    // Dry ammonia is not ammonia water, although its formula begins the same way.
    EXPECT_FALSE(korvel::IsAmmoniaWater("NH3"));
    // HSO4^- is the exception among the acid ions, because it splits further in solution. The ions
    // below come from weaker acids and are kept in one piece.
    EXPECT_FALSE(korvel::StaysWholeInSolution({"HSO4", -1}));
    for (const KnownIon& whole :
         {KnownIon{"HCO3", -1}, KnownIon{"HSO3", -1}, KnownIon{"HS", -1}, KnownIon{"H2PO4", -1}, KnownIon{"HPO4", -2}})
        EXPECT_TRUE(korvel::StaysWholeInSolution(whole)) << whole.formula;
}

// Checks both directions, because a lookup that called everything a gas would pass the first list.
TEST(RoomGases, AreTheTextbooksGases)
{
    for (std::string_view gas :
         {"H2", "O2", "N2", "Cl2", "CO", "CO2", "SO2", "NO", "NO2", "NH3", "H2S", "HCl", "CH4", "C2H4", "C2H2"})
        EXPECT_TRUE(korvel::IsGasAtRoomConditions(gas)) << gas;
    // These include substances a reader might take for gases, such as SO3, which is not one here
    // although SO2 is.
    for (std::string_view other : {"H2O", "Br2", "SO3", "HNO3", "CH3COOH", "I2"})
        EXPECT_FALSE(korvel::IsGasAtRoomConditions(other)) << other;
}

// Pairs each formula with the reason it is kept whole. NeverSplit::No, as for NaCl and H2SO4,
// means that none of these reasons applies.
TEST(NeverSplit, TellsWaterElementsOxidesAndOrganicCompounds)
{
    using korvel::NeverSplit;
    // clang-format off
    const std::pair<std::string_view, NeverSplit> cases[] = {
        {"H2O", NeverSplit::Water},     {"Cu", NeverSplit::Element},    {"Cl2", NeverSplit::Element},
        {"O3", NeverSplit::Element},    {"CuO", NeverSplit::Oxide},     {"Fe3O4", NeverSplit::Oxide},
        {"Na2O2", NeverSplit::Oxide},   {"CO2", NeverSplit::Oxide},     {"C2H5OH", NeverSplit::Organic},
        {"CH4", NeverSplit::Organic},   {"NaCl", NeverSplit::No},       {"H2SO4", NeverSplit::No},
    };
    // clang-format on
    for (const auto& [formula, want] : cases)
        EXPECT_EQ(korvel::NeverSplitKind(formula), want) << formula;
}

// Writes the ions of a compound as one line for comparison, so Fe2(SO4)3 gives "2Fe^3+ + 3SO4^2-".
std::string IonsText(std::string_view formula)
{
    const std::optional<korvel::CompoundIons> ions = korvel::ReadCompoundIons(formula);
    // A formula that cannot be read as ions gets a word of its own, so it is not confused with an
    // empty list of ions.
    if (!ions)
        return "none";
    std::string text;
    for (const korvel::IonCount& piece : *ions) {
        // The separator goes before each piece except the first, so none is left over at the end.
        if (!text.empty())
            text += " + ";
        // A count of one is left out, as in an equation: NaHSO4 gives "Na^+ + HSO4^-".
        if (piece.count != 1)
            text += std::to_string(piece.count);
        text += korvel::IonText(piece.ion);
    }
    return text;
}

// The charge of a metal has to follow from its partners: two Cl^- make the iron of FeCl2 Fe^2+,
// and three make it Fe^3+. Ions come in the order of the formula, so CH3COONa starts with
// CH3COO^-. Complexes, organic compounds and Hg2Cl2 are expected as "none".
TEST(CompoundIons, ReadCompoundsAsTheirIons)
{
    // clang-format off
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Fe2(SO4)3", "2Fe^3+ + 3SO4^2-"},       {"NH4HCO3", "NH4^+ + HCO3^-"},
        {"KAl(SO4)2", "K^+ + Al^3+ + 2SO4^2-"},  {"NaHSO4", "Na^+ + HSO4^-"},
        {"FeCl2", "Fe^2+ + 2Cl^-"},              {"FeCl3", "Fe^3+ + 3Cl^-"},
        {"(NH4)2SO4", "2NH4^+ + SO4^2-"},        {"CH3COONa", "CH3COO^- + Na^+"},
        {"Ca(ClO)2", "Ca^2+ + 2ClO^-"},          {"KMnO4", "K^+ + MnO4^-"},
        {"K2MnO4", "2K^+ + MnO4^2-"},            {"NaH2PO4", "Na^+ + H2PO4^-"},
        {"Cu(NO3)2", "Cu^2+ + 2NO3^-"},          {"NaAlO2", "Na^+ + AlO2^-"},
        {"Na[Al(OH)4]", "none"},                 {"C2H5OH", "none"},
        {"Hg2Cl2", "none"},
    };
    // clang-format on
    for (const auto& [formula, want] : cases)
        EXPECT_EQ(IonsText(formula), want) << formula;
}

// A formula can fit more than one description, and the kind shows which one wins. Cu2(OH)2CO3
// holds hydroxide but counts as a salt, and H2O is Water although it is also an oxide.
TEST(SubstanceFacts, DecideInTheTextbooksOrder)
{
    struct Case {
        std::string_view formula;
        SubstanceKind kind;
        // Stays Unknown for water, oxides, elements and organic compounds in this table. The rows
        // for acids, bases and salts each expect a definite value.
        Solubility solubility;
        // Independent of the kind: NH3 has an unknown kind and is still a gas.
        bool gas;
    };
    // clang-format off
    const Case cases[] = {
        {"H2O", SubstanceKind::Water, Solubility::Unknown, false},
        {"HCl", SubstanceKind::StrongAcid, Solubility::Volatile, true},
        {"H2SO4", SubstanceKind::StrongAcid, Solubility::Soluble, false},
        {"CH3COOH", SubstanceKind::WeakAcid, Solubility::Soluble, false},
        {"H2SiO3", SubstanceKind::WeakAcid, Solubility::Insoluble, false},
        {"NH3\u00b7H2O", SubstanceKind::WeakBase, Solubility::Volatile, false},
        {"Ca(OH)2", SubstanceKind::StrongBase, Solubility::Slight, false},
        {"Cu(OH)2", SubstanceKind::WeakBase, Solubility::Insoluble, false},
        {"CaCO3", SubstanceKind::Salt, Solubility::Insoluble, false},
        {"Cu2(OH)2CO3", SubstanceKind::Salt, Solubility::Insoluble, false},
        {"KAl(SO4)2", SubstanceKind::Salt, Solubility::Soluble, false},
        {"CH3COONa", SubstanceKind::Salt, Solubility::Soluble, false},
        {"CO2", SubstanceKind::Oxide, Solubility::Unknown, true},
        {"Cl2", SubstanceKind::Element, Solubility::Unknown, true},
        {"C2H5OH", SubstanceKind::Organic, Solubility::Unknown, false},
        {"NH3", SubstanceKind::Unknown, Solubility::Unknown, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // One call fills all three facts, so the checks below look at a single result.
        const korvel::SubstanceFacts facts = korvel::DescribeSubstance(c.formula);
        // None of the three checks stops the loop, so one run reports every wrong fact of every
        // formula.
        EXPECT_EQ(facts.kind, c.kind) << c.formula;
        EXPECT_EQ(facts.solubility, c.solubility) << c.formula;
        EXPECT_EQ(facts.gas, c.gas) << c.formula;
    }
}

}   // namespace
