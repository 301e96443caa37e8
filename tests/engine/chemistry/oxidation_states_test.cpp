// Oxidation states of single terms, by the textbook rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result_text_terms.h"
#include "param_name.h"
#include "chemistry/atomsbystate.h"
#include "chemistry/oxidationstates.h"

namespace {

using korvel::Fraction;
using korvel::SiteState;

// Turns a term as typed into its sites, the groups of atoms that share an element and a state, by
// parsing it and solving with the charge the parser found. The table tests then flatten the sites
// to one line with Written and compare that with the expected text, while the later tests read
// fields the line leaves out, such as the ion and the averaged flag. The last two go beyond single
// typed terms: one checks the sum of states over the balanced textbook equations, the other
// tallies atoms by state across the two sides of an equation.
std::vector<SiteState> StatesOf(const char* term)
{
    // The charge is read from the text itself, so "MnO4^-" is solved for a sum of -1: Mn+7 and
    // four O-2 give 7 - 8 = -1.
    const korvel::Formula formula = korvel::ReadFormula(term);
    return korvel::OxidationStates(formula, formula.charge);
}

// "K+1 Mn+7 O-2×4": each site with its state ("?" when undecided) and its
// atoms in one formula unit when more than one.
std::string Written(const std::vector<SiteState>& sites)
{
    // Stays empty when there are no sites, which is what the electron row expects.
    std::string text;
    for (const SiteState& site : sites) {
        // The state is read only when the site is decided. Otherwise "?" takes its place, so NaK
        // comes out as "Na? K?".
        text.append(text.empty() ? "" : " ").append(site.symbol.Text()).append(site.decided ? site.state.SignedText() : "?");
        // A single atom gets no count, as in a formula. For Fe3O4 the first site is written
        // "Fe+8/3×3", where 8/3 is the state and 3 the atoms.
        if (site.atoms != 1)
            text.append("×").append(std::to_string(site.atoms));
    }
    return text;
}

// One row of the table below. The name labels the test, and the other two fields are its input and
// expected output.
struct StateCase {
    const char* name;
    // May carry a charge, after a caret as in "Fe^3+" or in braces as in "O2{2-}", as well as
    // hydrate dots and square brackets.
    const char* term;
    // In the exact format of Written, so the order of the sites is checked along with their
    // states. An element appears twice when its atoms hold different states, as N does in NH4NO3.
    const char* states;
};

// clang-format off
const StateCase kStateCases[] = {
    // The rules in their order.
    {"element alone", "O3", "O0×3"},
    {"metal alone", "Cu", "Cu0"},
    {"monatomic ion", "Fe^3+", "Fe+3"},
    {"ion of one element", "O2{2-}", "O-1×2"},
    {"triiodide averages", "I3^-", "I-1/3×3"},
    {"sum solves the centre", "KMnO4", "K+1 Mn+7 O-2×4"},
    {"acid", "H2SO4", "H+1×2 S+6 O-2×4"},
    {"chlorate", "KClO3", "K+1 Cl+5 O-2×3"},
    {"hypochlorite", "NaClO", "Na+1 Cl+1 O-2"},
    {"manganate, not permanganate", "K2MnO4", "K+1×2 Mn+6 O-2×4"},
    {"permanganate ion", "MnO4^-", "Mn+7 O-2×4"},
    {"dichromate ion", "Cr2O7^2-", "Cr+6×2 O-2×7"},
    {"ammonium ion", "NH4^+", "N-3 H+1×4"},
    // Oxygen and hydrogen outside their usual states.
    {"sodium peroxide", "Na2O2", "Na+1×2 O-1×2"},
    {"hydrogen peroxide", "H2O2", "H+1×2 O-1×2"},
    {"barium peroxide", "BaO2", "Ba+2 O-1×2"},
    {"superoxide", "KO2", "K+1 O-1/2×2"},
    {"oxygen difluoride", "OF2", "O+2 F-1×2"},
    {"sodium hydride", "NaH", "Na+1 H-1"},
    {"calcium hydride", "CaH2", "Ca+2 H-1×2"},
    {"lithium aluminium hydride", "LiAlH4", "Li+1 Al+3 H-1×4"},
    {"sodium borohydride", "NaBH4", "Na+1 B+3 H-1×4"},
    {"silane", "SiH4", "Si+4 H-1×4"},
    // Fractional averages.
    {"magnetite", "Fe3O4", "Fe+8/3×3 O-2×4"},
    {"red lead", "Pb3O4", "Pb+8/3×3 O-2×4"},
    {"tetrathionate", "Na2S4O6", "Na+1×2 S+5/2×4 O-2×6"},
    {"azide", "NaN3", "Na+1 N-1/3×3"},
    // The ions a formula is written with.
    {"nitrate beside a transition metal", "Cu(NO3)2", "Cu+2 N+5×2 O-2×6"},
    {"two nitrogen sites", "NH4NO3", "N-3 H+1×4 N+5 O-2×3"},
    {"ammonium and sulfate", "(NH4)2SO4", "N-3×2 H+1×8 S+6 O-2×4"},
    {"ammonium and perchlorate", "NH4ClO4", "N-3 H+1×4 Cl+7 O-2×4"},
    {"ferrocyanide", "K4Fe(CN)6", "K+1×4 Fe+2 C+2×6 N-3×6"},
    {"ferrocyanide in square brackets", "K4[Fe(CN)6]", "K+1×4 Fe+2 C+2×6 N-3×6"},
    {"aluminate complex", "Na[Al(OH)4]", "Na+1 Al+3 O-2×4 H+1×4"},
    {"ferrocyanide with its group", "K4(Fe(CN)6)", "K+1×4 Fe+2 C+2×6 N-3×6"},
    {"ferricyanide", "K3(Fe(CN)6)", "K+1×3 Fe+3 C+2×6 N-3×6"},
    {"prussian blue", "Fe4(Fe(CN)6)3", "Fe+3×4 Fe+2×3 C+2×18 N-3×18"},
    {"turnbull's blue", "Fe3(Fe(CN)6)2", "Fe+2×3 Fe+3×2 C+2×12 N-3×12"},
    {"thiocyanate", "KSCN", "K+1 S-2 C+4 N-3"},
    {"basic carbonate", "Cu2(OH)2CO3", "Cu+2×2 O-2×5 H+1×2 C+4"},
    {"mohr's salt", "(NH4)2Fe(SO4)2", "N-3×2 H+1×8 Fe+2 S+6×2 O-2×8"},
    {"lead acetate", "(CH3COO)2Pb", "C0×4 H+1×6 O-2×4 Pb+2"},
    {"hydrogen cyanide", "HCN", "H+1 C+2 N-3"},
    {"no nitrite in nitryl chloride", "NO2Cl", "N+5 O-2×2 Cl-1"},
    // A mixed salt written without its ions: 漂白粉 is Ca(ClO)Cl.
    {"bleaching powder", "CaOCl2", "Ca+2 O-2 Cl+1 Cl-1"},
    {"bleaching powder as its ions", "Ca(OCl)Cl", "Ca+2 O-2 Cl+1 Cl-1"},
    {"a single hypochlorite stays one site", "Ca(ClO)2", "Ca+2 Cl+1×2 O-2×2"},
    // Hydrates: each part after a dot is a neutral unit of its own.
    {"blue vitriol", "CuSO4·5H2O", "Cu+2 S+6 O-2×9 H+1×10"},
    {"peroxide hydrate", "CaO2·8H2O", "Ca+2 O-1×2 H+1×16 O-2×8"},
    {"soda written with an asterisk", "Na2CO3*10H2O", "Na+1×2 C+4 O-2×13 H+1×20"},
    {"alum", "KAl(SO4)2·12H2O", "K+1 Al+3 S+6×2 O-2×20 H+1×24"},
    // Organic compounds: carbon gets the average.
    {"methane", "CH4", "C-4 H+1×4"},
    {"ethanol", "C2H5OH", "C-2×2 H+1×6 O-2"},
    {"acetic acid", "CH3COOH", "C0×2 H+1×4 O-2×2"},
    {"ethyl acetate", "CH3COOC2H5", "C-1×4 H+1×8 O-2×2"},
    {"glucose", "C6H12O6", "C0×6 H+1×12 O-2×6"},
    {"formaldehyde", "HCHO", "H+1×2 C0 O-2"},
    {"urea", "CO(NH2)2", "C+4 O-2 N-3×2 H+1×4"},
    {"chloroform", "CHCl3", "C+2 H+1 Cl-1×3"},
    // The more electronegative element takes its lowest state.
    {"ferric chloride", "FeCl3", "Fe+3 Cl-1×3"},
    {"interhalogen", "ICl", "I+1 Cl-1"},
    {"carbon disulfide", "CS2", "C+4 S-2×2"},
    {"silicon nitride", "Si3N4", "Si+4×3 N-3×4"},
    {"cuprous sulfide", "Cu2S", "Cu+1×2 S-2"},
    {"calcium carbide", "CaC2", "Ca+2 C-1×2"},
    // From the table.
    {"pyrite", "FeS2", "Fe+2 S-1×2"},
    {"peroxodisulfate", "K2S2O8", "K+1×2 S+6×2 O-2×6 O-1×2"},
    {"chromium peroxide", "CrO5", "Cr+6 O-2 O-1×4"},
    {"nitrogen trichloride", "NCl3", "N-3 Cl+1×3"},
    {"chalcopyrite by the exam convention", "CuFeS2", "Cu+2 Fe+2 S-2×2"},
    {"iron carbonyl", "Fe(CO)5", "Fe0 C+2×5 O-2×5"},
    {"nickel carbonyl", "Ni(CO)4", "Ni0 C+2×4 O-2×4"},
    // What the rules cannot tell.
    {"alloy", "NaK", "Na? K?"},
    {"sum out of range", "Fe(C5H5)2", "Fe? C?×10 H+1×10"},
    {"unknown symbols", "XY", "X? Y?"},
    {"electron", "e^-", ""},
};
// clang-format on

class States : public testing::TestWithParam<StateCase> {};

// Runs once for each row of kStateCases.
TEST_P(States, FollowTheTextbookRules)
{
    // The term is added to the failure message because the two compared strings do not show how
    // the formula was written.
    EXPECT_EQ(Written(StatesOf(GetParam().term)), GetParam().states) << GetParam().term;
}

// Takes the rows straight from the array, so a new row in kStateCases becomes a test with no other
// change.
INSTANTIATE_TEST_SUITE_P(Compounds, States, testing::ValuesIn(kStateCases), ParamName<StateCase>);

// Each site also tells which polyatomic ion it was found in. Written does not show this, so it is
// checked here on the fields.
TEST(States, NameTheIonOfEachSite)
{
    const auto nitrate = StatesOf("NH4NO3");
    // Stops the test on a wrong count, since the lines below index up to nitrate[2]. The four
    // sites are N and H of NH4, then N and O of NO3.
    ASSERT_EQ(nitrate.size(), 4u);
    EXPECT_STREQ(nitrate[0].ion, "NH4");
    EXPECT_EQ(nitrate[0].ionCharge, 1);
    // Index 2 is the second N site. Its ion is what tells it apart from the N of the ammonium at
    // index 0.
    EXPECT_STREQ(nitrate[2].ion, "NO3");
    EXPECT_EQ(nitrate[2].ionCharge, -1);
    const auto ferrocyanide = StatesOf("K4Fe(CN)6");
    // Potassium stands alone as a single atom, so it has no ion text. The pointer itself is
    // compared here, while the other sites compare their text.
    EXPECT_EQ(ferrocyanide[0].ion, nullptr);
    // Ions can nest. The iron is labelled with the whole complex, while the carbon inside it is
    // labelled with the smaller CN.
    EXPECT_STREQ(ferrocyanide[1].ion, "Fe(CN)6");
    // Iron at +2 with six CN at -1 gives 2 - 6 = -4, which the four K+ balance.
    EXPECT_EQ(ferrocyanide[1].ionCharge, -4);
    EXPECT_STREQ(ferrocyanide[2].ion, "CN");
}

// The flag says that a state is a mean over atoms that may really differ. It is not the same as
// the state being a fraction, as the cases below show.
TEST(States, MarkAveragesOverAtomsThatMayDiffer)
{
    // Gives the flag of the first site of the element, or false when the term has no such site.
    // The element named must therefore occur in the term for a false to mean anything.
    auto averaged = [](const char* term, const char* element) {
        for (const SiteState& site : StatesOf(term))
            if (site.symbol.Text() == element)
                return site.averaged;
        return false;
    };
    EXPECT_TRUE(averaged("Fe3O4", "Fe"));
    // Carbon in ethanol comes out at a whole -2, yet the flag is set, because the two carbon atoms
    // sit in different surroundings.
    EXPECT_TRUE(averaged("C2H5OH", "C"));
    EXPECT_TRUE(averaged("CH3COOH", "C"));
    // The -1/2 of superoxide is a fraction but is not flagged, so the flag cannot be worked out
    // from the denominator.
    EXPECT_FALSE(averaged("KO2", "O"));
    // With one carbon atom there is nothing to average over.
    EXPECT_FALSE(averaged("NaHCO3", "C"));
    EXPECT_FALSE(averaged("Fe2O3", "Fe"));
}

// The states times their atom counts must add up to the charge of the term, which is checked here
// on many formulas without listing the states of each.
TEST(States, SumToTheChargeInEveryTextbookTerm)
{
    // Every term the textbook table balances to, with its decided states.
    for (const std::string& equation : BalancedTextbookEquations()) {
        // An empty equation has no terms to check, so the test stops here instead of passing over
        // it in silence.
        ASSERT_FALSE(equation.empty());
        const ResultTextTerms balanced(equation);
        for (const korvel::EquationTerm& term : balanced.terms) {
            // The charge comes from the parsed equation term, not from the formula as in StatesOf.
            const auto sites = korvel::OxidationStates(korvel::ReadFormula(term.text), term.charge);
            // Checked before the sum, because an undecided site has no state that could be added
            // up.
            EXPECT_TRUE(korvel::AllDecided(sites)) << term.text;
            // Sums in fractions to stay exact. Fe3O4 gives 8/3 × 3 - 2 × 4 = 0, where floating
            // point could miss zero by a rounding error.
            Fraction sum;
            for (const SiteState& site : sites)
                sum += site.state * Fraction(site.atoms);
            EXPECT_EQ(sum, Fraction(term.charge)) << term.text;
        }
    }
}

// Counts the atoms of each element and state separately for each formula, then asks which states
// occur on both sides.
TEST(States, TalliedByElementAndStateTermByTerm)
{
    // NH4NO3 holds N at two states; XY is undecided.
    const std::string_view formulas[] = {"NH4NO3", "XY", "N2O", "H2O", "XY"};
    // Runs parallel to formulas, one charge for each. All five are neutral.
    const std::int32_t charges[] = {0, 0, 0, 0, 0};
    // The last argument is the number of leading formulas that form the left side, so NH4NO3 and
    // XY stand on the left and the other three on the right.
    const korvel::AtomsByState tally = korvel::CountAtomsByState(formulas, charges, 2);
    std::string rows;
    for (const korvel::StateAtoms& row : tally.states) {
        rows.append(rows.empty() ? "" : " ").append(row.element.Text()).append(row.state.SignedText()).append(":");
        // Writes one digit per formula with nothing between them, which stays readable only while
        // every count is below ten.
        for (std::size_t t = 0; t < std::size(formulas); ++t)
            rows.append(std::to_string(row.atoms[t]));
        // The "=" marks a state with atoms on each side of the split.
        rows.append(row.OnBothSides() ? "=" : "");
    }
    // H+1 reads 40020: four atoms in NH4NO3, two in H2O and none elsewhere, so it is on both
    // sides. N+1 occurs only in N2O, on the right, and gets no mark. Rows come in the order their
    // states first appear, and XY adds none.
    EXPECT_EQ(rows, "N-3:10000 H+1:40020= N+5:10000 O-2:30110= N+1:00200");
    // Undecided elements are kept apart from the rows, so a caller can tell "no known state" from
    // "not present".
    EXPECT_TRUE(tally.Undecided(korvel::ElementSymbol("X")));
    EXPECT_FALSE(tally.Undecided(korvel::ElementSymbol("N")));
}

}   // namespace
