// The electron transfer of balanced equations, and the steps and summary
// written from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result_text_terms.h"
#include "explain/balancingsteps.h"
#include "param_name.h"
#include "chemistry/electrontransfer.h"

namespace {

using korvel::ElectronKind;
using korvel::ElectronTransfer;
using korvel::Fraction;
using korvel::RoleShare;
using korvel::StateChange;

// Checks the electron transfer worked out from equations that are already balanced, and the
// Chinese working and summary lines written from it. ResultTextTerms splits an equation into terms
// and their texts, the analysis turns the terms into state changes, roles and a total, and the
// step and summary writers take the terms together with that analysis. Changes and shares refer to
// terms by index, so both arguments must come from the same equation. The Written helpers flatten
// these structures into short strings that a table row can hold.
ElectronTransfer Analyse(const ResultTextTerms& balanced) { return korvel::AnalyseElectronTransfer(balanced.terms); }

// "Mn KMnO4>MnCl2 +7>+2 2×5 得": one change, its atoms times electrons per atom.
std::string Written(const ResultTextTerms& balanced, const StateChange& change)
{
    // The product in the text is the electrons of this one change: 2×5 is 10 for two Mn. The
    // second factor may be a fraction, as in 9×1/3, which is 3 electrons for nine Fe.
    return std::string(change.element.Text()) + " " + balanced.texts[static_cast<std::size_t>(change.fromTerm)] + ">"
           + balanced.texts[static_cast<std::size_t>(change.toTerm)] + " " + change.from.SignedText() + ">"
           + change.to.SignedText() + " " + std::to_string(change.atoms) + "×" + change.electronsPerAtom.Text() + " "
           + (change.kind == ElectronKind::Loss ? "失" : "得");
}

// "HCl 10/16": the term, and the units playing the role when not all do.
std::string Written(const ResultTextTerms& balanced, const std::vector<RoleShare>& shares)
{
    // Stays empty when no term plays the role, which is how the half-reaction row expects its
    // missing reductant.
    std::string text;
    for (const RoleShare& share : shares) {
        const auto& term = balanced.terms[static_cast<std::size_t>(share.term)];
        text.append(text.empty() ? "" : ", ").append(balanced.texts[static_cast<std::size_t>(share.term)]);
        // A share equal to the coefficient leaves the bare formula. Otherwise the units come first
        // and the coefficient last, so HCl 10/16 is 10 of 16, and Cl2 5/2/3 is five halves of 3.
        if (share.units != Fraction(term.coefficient))
            text.append(" ").append(share.units.Text()).append("/").append(std::to_string(term.coefficient));
    }
    return text;
}

// One balanced equation with the full analysis expected of it. The role fields use the form of the
// second Written overload, with several terms joined by a comma, and an empty string says that no
// term has the role.
struct TransferCase {
    const char* name;
    const char* equation;
    // Compared as a whole list, so the order of the changes matters as well as their content.
    std::vector<std::string> changes;
    // The electrons of one direction, not of both added up. In the phosphorus row 5×3 + 15×1 = 30
    // are gained and 6×5 = 30 are lost, and the total is 30.
    const char* transferred;
    // Units are the changed atoms divided by the atoms in one formula unit, so a share can exceed
    // the coefficient. Aluminium in alkali reduces 6 H at two a water, which makes H2O 3/2: 3
    // units where the equation shows 2.
    const char* oxidants;
    const char* reductants;
    // One substance may stand in both product fields. Fe3O4 from burning iron holds the oxidised
    // Fe and the reduced O.
    const char* oxidationProducts;
    const char* reductionProducts;
    const char* kind;   // "歧化", "归中" or ""
};

// clang-format off
const TransferCase kTransferCases[] = {
    {"permanganate and hydrochloric acid", "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O",
     {"Mn KMnO4>MnCl2 +7>+2 2×5 得", "Cl HCl>Cl2 -1>0 10×1 失"}, "10", "KMnO4", "HCl 10/16", "Cl2", "MnCl2", ""},
    {"peroxide oxygen goes to O2", "2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O",
     {"Mn KMnO4>MnSO4 +7>+2 2×5 得", "O H2O2>O2 -1>0 10×1 失"}, "10", "KMnO4", "H2O2", "O2", "MnSO4", ""},
    {"concentrated nitric acid, half an acid", "Cu+4HNO3=Cu(NO3)2+2NO2+2H2O",
     {"Cu Cu>Cu(NO3)2 0>+2 1×2 失", "N HNO3>NO2 +5>+4 2×1 得"}, "2", "HNO3 2/4", "Cu", "Cu(NO3)2", "NO2", ""},
    {"dilute nitric acid", "3Cu+8HNO3=3Cu(NO3)2+2NO+4H2O",
     {"Cu Cu>Cu(NO3)2 0>+2 3×2 失", "N HNO3>NO +5>+2 2×3 得"}, "6", "HNO3 2/8", "Cu", "Cu(NO3)2", "NO", ""},
    {"nitric acid to ammonium", "4Zn+10HNO3=4Zn(NO3)2+NH4NO3+3H2O",
     {"Zn Zn>Zn(NO3)2 0>+2 4×2 失", "N HNO3>NH4NO3 +5>-3 1×8 得"}, "8", "HNO3 1/10", "Zn", "Zn(NO3)2", "NH4NO3", ""},
    {"states meet without crossing", "H2S+H2SO4=S+SO2+2H2O",
     {"S H2S>S -2>0 1×2 失", "S H2SO4>SO2 +6>+4 1×2 得"}, "2", "H2SO4", "H2S", "S", "SO2", "归中"},
    {"chlorate and hydrochloric acid", "KClO3+6HCl=KCl+3Cl2+3H2O",
     {"Cl HCl>Cl2 -1>0 5×1 失", "Cl KClO3>Cl2 +5>0 1×5 得"}, "5", "KClO3", "HCl 5/6", "Cl2 5/2/3", "Cl2 1/2/3", "归中"},
    {"ammonium nitrate to nitrous oxide", "NH4NO3=N2O+2H2O",
     {"N NH4NO3>N2O -3>+1 1×4 失", "N NH4NO3>N2O +5>+1 1×4 得"}, "4", "NH4NO3", "NH4NO3", "N2O 1/2/1", "N2O 1/2/1", "归中"},
    {"ammonium nitrate to nitrogen", "5NH4NO3=2HNO3+4N2+9H2O",
     {"N NH4NO3>N2 -3>0 5×3 失", "N NH4NO3>N2 +5>0 3×5 得"}, "15", "NH4NO3 3/5", "NH4NO3", "N2 5/2/4", "N2 3/2/4", "归中"},
    {"hydride and water", "NaH+H2O=NaOH+H2",
     {"H NaH>H2 -1>0 1×1 失", "H H2O>H2 +1>0 1×1 得"}, "1", "H2O 1/2/1", "NaH", "H2 1/2/1", "H2 1/2/1", "归中"},
    {"bleaching powder and hydrochloric acid", "CaOCl2+2HCl=CaCl2+Cl2+H2O",
     {"Cl HCl>Cl2 -1>0 1×1 失", "Cl CaOCl2>Cl2 +1>0 1×1 得"}, "1", "CaOCl2", "HCl 1/2", "Cl2 1/2/1", "Cl2 1/2/1", "归中"},
    {"bleaching powder and sulfuric acid", "CaOCl2+H2SO4=CaSO4+Cl2+H2O",
     {"Cl CaOCl2>Cl2 -1>0 1×1 失", "Cl CaOCl2>Cl2 +1>0 1×1 得"}, "1", "CaOCl2", "CaOCl2", "Cl2 1/2/1", "Cl2 1/2/1", "归中"},
    // The hydrogen of the base ends in water: water alone is the oxidant.
    {"aluminium in alkali", "2Al+2NaOH+2H2O=2NaAlO2+3H2",
     {"Al Al>NaAlO2 0>+3 2×3 失", "H H2O>H2 +1>0 6×1 得"}, "6", "H2O 3/2", "Al", "NaAlO2", "H2", ""},
    {"silicon in alkali", "Si+2NaOH+H2O=Na2SiO3+2H2",
     {"Si Si>Na2SiO3 0>+4 1×4 失", "H H2O>H2 +1>0 4×1 得"}, "4", "H2O 2/1", "Si", "Na2SiO3", "H2", ""},
    {"chlorine in cold alkali", "Cl2+2NaOH=NaCl+NaClO+H2O",
     {"Cl Cl2>NaCl 0>-1 1×1 得", "Cl Cl2>NaClO 0>+1 1×1 失"}, "1", "Cl2 1/2/1", "Cl2 1/2/1", "NaClO", "NaCl", "歧化"},
    {"chlorine in hot alkali", "3Cl2+6KOH=5KCl+KClO3+3H2O",
     {"Cl Cl2>KCl 0>-1 5×1 得", "Cl Cl2>KClO3 0>+5 1×5 失"}, "5", "Cl2 5/2/3", "Cl2 1/2/3", "KClO3", "KCl", "歧化"},
    {"nitrogen dioxide and water", "3NO2+H2O=2HNO3+NO",
     {"N NO2>NO +4>+2 1×2 得", "N NO2>HNO3 +4>+5 2×1 失"}, "2", "NO2 1/3", "NO2 2/3", "HNO3", "NO", "歧化"},
    {"peroxide and water", "2Na2O2+2H2O=4NaOH+O2",
     {"O Na2O2>NaOH -1>-2 2×1 得", "O Na2O2>O2 -1>0 2×1 失"}, "2", "Na2O2 1/2", "Na2O2 1/2", "O2", "NaOH 2/4", "歧化"},
    {"superoxide and carbon dioxide", "4KO2+2CO2=2K2CO3+3O2",
     {"O KO2>K2CO3 -1/2>-2 2×3/2 得", "O KO2>O2 -1/2>0 6×1/2 失"}, "3", "KO2 1/4", "KO2 3/4", "O2", "K2CO3 2/3/2", "歧化"},
    {"phosphorus and copper sulfate", "11P+15CuSO4+24H2O=5Cu3P+6H3PO4+15H2SO4",
     {"P P>Cu3P 0>-3 5×3 得", "P P>H3PO4 0>+5 6×5 失", "Cu CuSO4>Cu3P +2>+1 15×1 得"}, "30", "P 5/11, CuSO4", "P 6/11",
     "H3PO4", "Cu3P", "歧化"},
    {"iron burns to magnetite", "3Fe+2O2=Fe3O4",
     {"Fe Fe>Fe3O4 0>+8/3 3×8/3 失", "O O2>Fe3O4 0>-2 4×2 得"}, "8", "O2", "Fe", "Fe3O4", "Fe3O4", ""},
    {"magnetite in nitric acid", "3Fe3O4+28HNO3=9Fe(NO3)3+NO+14H2O",
     {"Fe Fe3O4>Fe(NO3)3 +8/3>+3 9×1/3 失", "N HNO3>NO +5>+2 1×3 得"}, "3", "HNO3 1/28", "Fe3O4", "Fe(NO3)3", "NO", ""},
    {"pyrite roasted", "4FeS2+11O2=2Fe2O3+8SO2",
     {"Fe FeS2>Fe2O3 +2>+3 4×1 失", "S FeS2>SO2 -1>+4 8×5 失", "O O2>Fe2O3 0>-2 6×2 得", "O O2>SO2 0>-2 16×2 得"}, "44",
     "O2", "FeS2", "Fe2O3, SO2", "Fe2O3, SO2", ""},
    // Exam conventions: CuFeS2 as Cu +2, Fe +2, S -2; carbonyls' metal at 0, C +2.
    {"chalcopyrite roasted", "8CuFeS2+21O2=8Cu+4FeO+2Fe2O3+16SO2",
     {"Cu CuFeS2>Cu +2>0 8×2 得", "Fe CuFeS2>Fe2O3 +2>+3 4×1 失", "S CuFeS2>SO2 -2>+4 16×6 失", "O O2>FeO 0>-2 4×2 得",
      "O O2>Fe2O3 0>-2 6×2 得", "O O2>SO2 0>-2 32×2 得"},
     "100", "CuFeS2, O2", "CuFeS2", "Fe2O3, SO2", "Cu, FeO, Fe2O3, SO2", ""},
    {"iron carbonyl burns", "4Fe(CO)5+13O2=2Fe2O3+20CO2",
     {"Fe Fe(CO)5>Fe2O3 0>+3 4×3 失", "C Fe(CO)5>CO2 +2>+4 20×2 失", "O O2>CO2 0>-2 26×2 得"}, "52", "O2", "Fe(CO)5",
     "Fe2O3, CO2", "CO2 13/20", ""},
    {"thiosulfate and iodine", "2Na2S2O3+I2=Na2S4O6+2NaI",
     {"S Na2S2O3>Na2S4O6 +2>+5/2 4×1/2 失", "I I2>NaI 0>-1 2×1 得"}, "2", "I2", "Na2S2O3", "Na2S4O6", "NaI", ""},
    {"ethanol burns", "C2H5OH+3O2=2CO2+3H2O",
     {"C C2H5OH>CO2 -2>+4 2×6 失", "O O2>CO2 0>-2 3×2 得", "O O2>H2O 0>-2 3×2 得"}, "12", "O2", "C2H5OH", "CO2",
     "CO2 3/2/2, H2O", ""},
    {"ionic equation", "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O",
     {"Mn MnO4^->Mn^2+ +7>+2 1×5 得", "Fe Fe^2+>Fe^3+ +2>+3 5×1 失"}, "5", "MnO4^-", "Fe^2+", "Fe^3+", "Mn^2+", ""},
    {"half-reaction", "MnO4^-+8H^++5e^-=Mn^2++4H2O", {"Mn MnO4^->Mn^2+ +7>+2 1×5 得"}, "5", "MnO4^-", "", "", "Mn^2+", ""},
    {"oxygen of the oxidant leaves as O2", "2KMnO4=K2MnO4+MnO2+O2",
     {"Mn KMnO4>MnO2 +7>+4 1×3 得", "Mn KMnO4>K2MnO4 +7>+6 1×1 得", "O KMnO4>O2 -2>0 2×2 失"}, "4", "KMnO4", "KMnO4 1/2/2",
     "O2", "MnO2, K2MnO4", ""},
};
// clang-format on

class Transfers : public testing::TestWithParam<TransferCase> {};

TEST_P(Transfers, GiveTheElectronsAgentsAndProducts)
{
    const TransferCase& c = GetParam();
    const ResultTextTerms balanced(c.equation);
    const ElectronTransfer transfer = Analyse(balanced);
    // Not fatal, so an undecided row still shows which of its changes and roles differ.
    EXPECT_TRUE(transfer.decided);
    std::vector<std::string> changes;
    for (const StateChange& change : transfer.changes)
        changes.push_back(Written(balanced, change));
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(transfer.transferred.Text(), c.transferred);
    EXPECT_EQ(Written(balanced, transfer.oxidants), c.oxidants);
    EXPECT_EQ(Written(balanced, transfer.reductants), c.reductants);
    EXPECT_EQ(Written(balanced, transfer.oxidationProducts), c.oxidationProducts);
    EXPECT_EQ(Written(balanced, transfer.reductionProducts), c.reductionProducts);
    // Building a std::string makes this compare the characters and not two pointers. Both flags
    // are checked for each row, so an empty kind demands that neither is set.
    EXPECT_EQ(transfer.disproportionation, std::string(c.kind) == "歧化");
    EXPECT_EQ(transfer.comproportionation, std::string(c.kind) == "归中");
}

// Each row of the array becomes its own test. GoogleTest needs distinct test names within a suite,
// so two rows must not lead to the same name.
INSTANTIATE_TEST_SUITE_P(Redox, Transfers, testing::ValuesIn(kTransferCases), ParamName<TransferCase>);

// These plain tests form a suite of their own beside Redox/Transfers and do not use the fixture
// class above.
TEST(Transfers, FindNoneWhereNoStateChanges)
{
    // Fe3O4 is the telling row: its Fe averages +8/3, and one FeCl2 with two FeCl3 averages
    // (2+3+3)/3 = 8/3 as well, so different states among the products do not make a redox
    // reaction.
    for (const char* equation : {"Ca(OH)2+2HCl=CaCl2+2H2O", "Fe3O4+8HCl=FeCl2+2FeCl3+4H2O", "CaCO3=CaO+CO2",
                                 "CuSO4·5H2O=CuSO4+5H2O", "CH3COOH+NaHCO3=CH3COONa+CO2+H2O"}) {
        // The terms are a temporary that is gone after this line; the checks below read the
        // transfer alone.
        const ElectronTransfer transfer = Analyse(ResultTextTerms(equation));
        // Decided and not redox is a firm answer, unlike the esterification in the next test,
        // which is not redox only because it stays open.
        EXPECT_TRUE(transfer.decided) << equation;
        EXPECT_FALSE(transfer.IsRedox()) << equation;
        EXPECT_TRUE(transfer.transferred.IsZero()) << equation;
    }
}

TEST(Transfers, LeaveOpenWhatTheStatesCannotTell)
{
    // Averages of organic carbon: an esterification and a redox look alike.
    const ElectronTransfer ester = Analyse(ResultTextTerms("CH3COOH+C2H5OH=CH3COOC2H5+H2O"));
    EXPECT_FALSE(ester.decided);
    EXPECT_EQ(ester.undecided, std::vector<std::string>{"C"});
    // An open analysis also reports no redox, so a caller has to look at decided before it trusts
    // this answer.
    EXPECT_FALSE(ester.IsRedox());
    const ElectronTransfer ore = Analyse(ResultTextTerms("4CuFeS2+13O2=4CuO+2Fe2O3+8SO2"));
    // Two metals in one sulfide do not leave the states open by themselves. With Cu +2, Fe +2 and
    // S -2, the 4 Fe lose 4 and the 8 S lose 48, which matches the 52 gained by 26 O.
    EXPECT_TRUE(ore.decided);
    const ElectronTransfer ferrocene = Analyse(ResultTextTerms("Fe(C5H5)2+13O2=FeO+10CO2+5H2O"));
    EXPECT_FALSE(ferrocene.decided);
    // The undecided elements are compared in order too. H is absent, since its state is not in
    // doubt here.
    EXPECT_EQ(ferrocene.undecided, (std::vector<std::string>{"Fe", "C"}));
}

// Holds the rules that any balanced equation must meet, whatever its substances: the states can be
// told, the electrons match, and the total is a whole number.
TEST(Transfers, BalanceElectronsInEveryTextbookEquation)
{
    for (const std::string& equation : BalancedTextbookEquations()) {
        // Ends the test at an empty entry instead of analysing text without terms.
        ASSERT_FALSE(equation.empty());
        const ElectronTransfer transfer = Analyse(ResultTextTerms(equation));
        EXPECT_TRUE(transfer.decided) << equation;
        EXPECT_EQ(transfer.lost, transfer.gained) << equation;
        // Single atoms may change by a fraction, but the total may not: in the thiosulfate row
        // four S lose 1/2 each, which is 2.
        EXPECT_TRUE(transfer.transferred.IsInteger()) << equation;
        // Ties the two answers together: redox exactly when the total is above zero.
        EXPECT_EQ(transfer.IsRedox(), transfer.transferred.Sign() > 0) << equation;
    }
}

// Writes the working for an equation that is already balanced; the coefficients are explained, not
// searched for.
std::vector<std::string> Steps(const char* equation)
{
    const ResultTextTerms balanced(equation);
    return korvel::BalancingSteps(balanced.terms, Analyse(balanced));
}

TEST(Steps, RisingAndFallingForPermanganate)
{
    // The whole text is compared, line by line. KMnO4 falls by 5 and Cl2 rises by 2, so the least
    // common multiple 10 gives 10/5 = 2 and 10/2 = 5. Cl2 is counted instead of HCl because only
    // 10 of the 16 HCl are oxidised.
    const std::vector<std::string> expected = {
        "化合价升降法",
        "1. 标变价：",
        "   Mn：KMnO4 中 +7，MnCl2 中 +2",
        "   Cl：HCl 中 -1，Cl2 中 0",
        "2. 列变化：",
        "   Mn：+7 → +2，降低 5",
        "   Cl：-1 → 0，升高 1",
        "   每个 KMnO4 降低 5",
        "   每个 Cl2 升高 2×1 = 2",
        "3. 求总数：5 与 2 的最小公倍数为 10",
        "   KMnO4 配 2，Cl2 配 5",
        "4. 配系数：其余物质用观察法配平",
        "   16 个 HCl 中 10 个被氧化，其余 6 个只起酸的作用",
        "   2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O",
        "5. 查守恒：",
        "   原子：K 2，Mn 2，O 8，H 16，Cl 16，两边相等",
        "   电子：失去 10e⁻，得到 10e⁻，得失相等",
    };
    EXPECT_EQ(Steps("2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O"), expected);
}

TEST(Steps, RisingAndFallingForCarbonInConcentratedSulfuricAcid)
{
    // Here both counted substances are reactants, since every H2SO4 is reduced and none is left as
    // a mere acid. The multiple of 4 and 2 is 4, which gives C 4/4 = 1 and H2SO4 4/2 = 2. Unlike
    // the permanganate case, there is no line that splits the acid.
    const std::vector<std::string> expected = {
        "化合价升降法",
        "1. 标变价：",
        "   C：C 中 0，CO2 中 +4",
        "   S：H2SO4 中 +6，SO2 中 +4",
        "2. 列变化：",
        "   C：0 → +4，升高 4",
        "   S：+6 → +4，降低 2",
        "   每个 C 升高 4",
        "   每个 H2SO4 降低 2",
        "3. 求总数：4 与 2 的最小公倍数为 4",
        "   C 配 1，H2SO4 配 2",
        "4. 配系数：其余物质用观察法配平",
        "   C+2H2SO4=CO2+2SO2+2H2O",
        "5. 查守恒：",
        "   原子：C 1，H 4，S 2，O 8，两边相等",
        "   电子：失去 4e⁻，得到 4e⁻，得失相等",
    };
    EXPECT_EQ(Steps("C+2H2SO4=CO2+2SO2+2H2O"), expected);
}

// Covers the choice of the substances that are counted, which differs from row to row. For pyrite,
// 11 for each FeS2 and 4 for each O2 have the multiple 44, so the coefficients are 44/11 = 4 and
// 44/4 = 11. For the ionic row the charge check is -1 + 10 + 8 = 17 on the left and 2 + 15 = 17 on
// the right.
TEST(Steps, AnchorWhereTheWholeFormulaChanges)
{
    // The totals per formula unit that the least common multiple is taken of.
    // clang-format off
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"4FeS2+11O2=2Fe2O3+8SO2", {"   每个 FeS2 升高 1 + 2×5 = 11", "   每个 O2 降低 2×2 = 4", "   FeS2 配 4，O2 配 11"}},
        // Partly an acid: the product is the anchor.
        {"Cu+4HNO3=Cu(NO3)2+2NO2+2H2O", {"   每个 NO2 降低 1", "   Cu 配 1，NO2 配 2"}},
        // 歧化 is balanced from the products.
        {"3Cl2+6KOH=5KCl+KClO3+3H2O", {"   每个 KCl 降低 1", "   每个 KClO3 升高 5", "   KCl 配 5，KClO3 配 1"}},
        // Two sites of one compound: by their ions.
        {"5NH4NO3=2HNO3+4N2+9H2O", {"   每个 NH4⁺ 升高 3", "   每个 NO3⁻（被还原）降低 5", "   NH4⁺ 配 5，NO3⁻（被还原）配 3"}},
        {"3Fe+2O2=Fe3O4", {"   每个 Fe3O4 升高 3×8/3 = 8", "   Fe3O4 配 1，O2 配 2"}},
        {"MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", {"   MnO4^- 配 1，Fe^2+ 配 5", "   由电荷守恒，H^+ 配 8", "   电荷：左边 +17，右边 +17"}},
        // No single anchor: the totals only.
        {"2KMnO4=K2MnO4+MnO2+O2", {"3. 求总数：升高总数与降低总数都是 4，按此定变价物质的系数"}},
    };
    // clang-format on
    for (const auto& [equation, lines] : cases) {
        const std::vector<std::string> steps = Steps(equation);
        // Looks for each line anywhere in the working, so neither the order nor the lines not
        // listed are checked here.
        for (const std::string& line : lines)
            EXPECT_NE(std::find(steps.begin(), steps.end(), line), steps.end()) << equation << "\n  missing: " << line;
    }
}

TEST(Steps, UndeterminedCoefficientsWithoutRedox)
{
    // With a = 1, Ca gives c = 1, O gives d = 2 and Cl gives b = 2. The H equation is then a
    // check, 2 + 2 = 2×2. No electron line follows, because no state changes.
    const std::vector<std::string> expected = {
        "待定系数法",
        "1. 设系数：a Ca(OH)2 + b HCl = c CaCl2 + d H2O",
        "2. 列方程（每种元素一个）：",
        "   Ca：a = c",
        "   O：2a = d",
        "   H：2a + b = 2d",
        "   Cl：b = 2c",
        "3. 解方程：令 a = 1，得 b = 2，c = 1，d = 2",
        "4. 配系数：Ca(OH)2+2HCl=CaCl2+2H2O",
        "5. 查守恒：",
        "   原子：Ca 1，O 2，H 4，Cl 2，两边相等",
    };
    EXPECT_EQ(Steps("Ca(OH)2+2HCl=CaCl2+2H2O"), expected);
}

TEST(Steps, UndeterminedCoefficientsWithChargeAndFractions)
{
    // A half-reaction has no second half for the least common multiple.
    const std::vector<std::string> half = Steps("MnO4^-+8H^++5e^-=Mn^2++4H2O");
    // The manganese does change its state, yet the heading is that of undetermined coefficients.
    EXPECT_EQ(half[0], "待定系数法");
    // The charge adds one more equation after those of Mn, O and H. The letters follow the terms,
    // so c is the electron and d is Mn^2+; water has no charge and drops out.
    EXPECT_EQ(half[6], "   电荷：-a + b - c = 2d");
    // 定一法: the largest formula is 1, and fractions are cleared at the end.
    const std::vector<std::string> fractions = Steps("2NaHCO3=Na2CO3+H2O+CO2");
    // Na gives 1 = 2b, so b = 1/2, and the other two follow from H and C.
    EXPECT_EQ(fractions[7], "3. 解方程：令 a = 1，得 b = 1/2，c = 1/2，d = 1/2");
    // Two is the common denominator of the halves, and multiplying by it restores the coefficients
    // of the equation.
    EXPECT_EQ(fractions[8], "   各系数乘以 2：a = 2，b = 1，c = 1，d = 1");
}

// Analyses the same terms that it passes on, as the indexes in the transfer require.
std::vector<std::string> Summary(const char* equation)
{
    const ResultTextTerms balanced(equation);
    return korvel::TransferSummary(balanced.terms, Analyse(balanced));
}

TEST(Summary, StatesWhatTheExamAsks)
{
    const ResultTextTerms balanced("2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O");
    // The agent ratio counts the units that act, 2 KMnO4 to 10 HCl, so it is 1 : 5 and not 2 : 16.
    // The atom ratio names the oxidised element first, 10 Cl to 2 Mn, which is 5 : 1.
    const std::vector<std::string> expected = {
        "Mn：KMnO4 → MnCl2，+7 → +2，得到 2×5e⁻，化合价降低，被还原",
        "Cl：HCl → Cl2，-1 → 0，失去 10×e⁻，化合价升高，被氧化",
        "氧化剂：KMnO4（高锰酸钾）",
        "还原剂：HCl（氯化氢，16 个中 10 个）",
        "氧化产物：Cl2（氯气）",
        "还原产物：MnCl2（氯化锰）",
        "转移电子数：10",
        "氧化剂与还原剂的物质的量之比：1 : 5",
        "被氧化的 Cl 与被还原的 Mn 的原子数之比：5 : 1",
    };
    EXPECT_EQ(korvel::TransferSummary(balanced.terms, Analyse(balanced)), expected);
    // Without a change of state the summary is one sentence, with no empty lines for agents or
    // products.
    const ResultTextTerms neutral("NaOH+HCl=NaCl+H2O");
    EXPECT_EQ(korvel::TransferSummary(neutral.terms, Analyse(neutral)),
              std::vector<std::string>{"非氧化还原反应：没有元素的化合价发生变化"});
}

TEST(Summary, CountsAgentsInWholeFormulaUnitsOnly)
{
    // Compares complete lines, so a line with an extra note in brackets does not count as found.
    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // One term in both roles: the ratio of its shares.
    const auto hot = Summary("3Cl2+6KOH=5KCl+KClO3+3H2O");
    // Of the 3 Cl2, five halves are reduced and one half is oxidised, and 5/2 to 1/2 is 5 : 1.
    EXPECT_TRUE(has(hot, "氧化剂与还原剂的物质的量之比：5 : 1"));
    EXPECT_TRUE(has(hot, "歧化反应：同一价态的元素一部分化合价升高，一部分降低"));
    EXPECT_TRUE(has(Summary("Cu+4HNO3=Cu(NO3)2+2NO2+2H2O"), "氧化剂：HNO3（硝酸，4 个中 2 个）"));
    // One H of each water is reduced: no share of the two waters is told, in the summary or the steps.
    const auto water = Summary("2Na+2H2O=2NaOH+H2");
    // The closing bracket right after the name shows that no count was added.
    EXPECT_TRUE(has(water, "氧化剂：H2O（水）"));
    // Searches every line for the words of a partial count, so the phrase must not turn up under
    // another role either.
    EXPECT_FALSE(
        std::any_of(water.begin(), water.end(), [](const std::string& l) { return l.find("个中") != std::string::npos; }));
    const auto steps = Steps("2Na+2H2O=2NaOH+H2");
    EXPECT_FALSE(std::any_of(steps.begin(), steps.end(),
                             [](const std::string& l) { return l.find("个 H2O 中") != std::string::npos; }));
}

// Units that only act as an acid or a base are left out of the ratio. Of 8 NH3 just 2 become N2,
// so 3 Cl2 to 2 NH3 gives 3 : 2, while 6 NH3 end as NH4Cl.
TEST(Summary, GiveTheAgentRatioInTheFormulaUnitsThatAct)
{
    // "" where the line is left out: one substance in both roles through different sites.
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"K2Cr2O7+6FeSO4+7H2SO4=Cr2(SO4)3+3Fe2(SO4)3+K2SO4+7H2O", "1 : 6"},
        {"8NH3+3Cl2=6NH4Cl+N2", "3 : 2"},
        {"2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O", "2 : 5"},
        {"5H2C2O4+2KMnO4+3H2SO4=K2SO4+2MnSO4+10CO2+8H2O", "2 : 5"},
        {"MnO2+4HCl=MnCl2+Cl2+2H2O", "1 : 2"},
        {"4FeS2+11O2=2Fe2O3+8SO2", "11 : 4"},
        // Water gives up one H a unit where it becomes OH (so 2Al+6H2O), both where it becomes oxide.
        {"2Na+2H2O=2NaOH+H2", "1 : 1"},
        {"CaH2+2H2O=Ca(OH)2+2H2", "2 : 1"},
        {"2Al+2NaOH+2H2O=2NaAlO2+3H2", "3 : 1"},
        {"3Fe+4H2O=Fe3O4+4H2", "4 : 3"},
        // 歧化 of one substance: its shares.
        {"3NO2+H2O=2HNO3+NO", "1 : 2"},
        {"3Cl2+6KOH=5KCl+KClO3+3H2O", "5 : 1"},
        {"2KMnO4=K2MnO4+MnO2+O2", ""},
        {"2KClO3=2KCl+3O2", ""},
        {"NH4NO3=N2O+2H2O", ""},
        {"CaOCl2+H2SO4=CaSO4+Cl2+H2O", ""},
        // Two oxidants.
        {"11P+15CuSO4+24H2O=5Cu3P+6H3PO4+15H2SO4", ""},
    };
    // clang-format on
    for (const auto& [equation, ratio] : cases) {
        // Remains empty when no line begins with the label, and that is what a row with an empty
        // ratio expects.
        std::string found;
        // Both the label and the cut behind it are measured in bytes, so the Chinese characters
        // need no special care.
        for (const std::string& line : Summary(equation))
            if (line.starts_with("氧化剂与还原剂的物质的量之比："))
                found = line.substr(std::string("氧化剂与还原剂的物质的量之比：").size());
        EXPECT_EQ(found, ratio) << equation;
    }
}

// The averaged state would count too many atoms. 3Fe3O4 hold 9 Fe, but only the one Fe +2 of each
// unit is oxidised, so the ratio to the single reduced N is 3 : 1. Likewise 6FeO turn into 2Fe3O4
// with 4 Fe raised to +3, and 4 Fe to 2 O is 2 : 1.
TEST(Summary, CountOnlyThePartOfAnAverageThatChanges)
{
    // FeO·Fe2O3 and 2PbO·PbO2: the Fe +2, the Fe +3, the Pb +4.
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"3Fe3O4+28HNO3=9Fe(NO3)3+NO+14H2O", "被氧化的 Fe 与被还原的 N 的原子数之比：3 : 1"},
        {"Pb3O4+8HCl=3PbCl2+Cl2+4H2O", "被氧化的 Cl 与被还原的 Pb 的原子数之比：2 : 1"},
        {"Fe3O4+8HI=3FeI2+I2+4H2O", "被氧化的 I 与被还原的 Fe 的原子数之比：1 : 1"},
        {"6FeO+O2=2Fe3O4", "被氧化的 Fe 与被还原的 O 的原子数之比：2 : 1"},
        // From an element every atom changes.
        {"3Fe+2O2=Fe3O4", "被氧化的 Fe 与被还原的 O 的原子数之比：3 : 4"},
        // Like with like where one element goes both ways.
        {"3Cl2+6KOH=5KCl+KClO3+3H2O", "被氧化与被还原的 Cl 原子数之比：1 : 5"},
        {"4FeS2+11O2=2Fe2O3+8SO2", "被氧化的 Fe、S 与被还原的 O 的原子数之比：6 : 11"},
    };
    // clang-format on
    for (const auto& [equation, line] : cases) {
        const std::vector<std::string> lines = Summary(equation);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << equation << "\n  missing: " << line;
    }
}

TEST(Summary, CountNoFractionOfAnElectron)
{
    // The shares of Na2S4O6 (7/2 and 21/2) are told as one change of its sulfur.
    const std::vector<std::string> lines = Summary("Na2S4O6+7H2O2=Na2SO4+3H2SO4+4H2O");
    // Fatal, since the next line reads the first element.
    ASSERT_FALSE(lines.empty());
    // Four S rise from +5/2 to +6, and 4×7/2 = 14. Split by product this would be 7/2 for the one
    // S in Na2SO4 and 21/2 for the three in H2SO4, so both products share one line.
    EXPECT_EQ(lines[0], "S：Na2S4O6 → Na2SO4、H2SO4，+5/2 → +6，失去 14e⁻，化合价升高，被氧化");
    // These 10 are not the whole gain: 7 H2O2 hold 14 O, and the other 4 belong to a separate
    // change.
    EXPECT_EQ(lines[1], "O：H2O2 → H2SO4，-1 → -2，得到 10×e⁻，化合价降低，被还原");
}

TEST(Summary, BridgeLabelsDropTheOnes)
{
    // Sets just the three fields that the label depends on; the element and the terms play no part
    // in its text.
    auto label = [](std::int64_t atoms, Fraction perAtom, ElectronKind kind) {
        StateChange change;
        change.atoms = atoms;
        change.electronsPerAtom = perAtom;
        change.kind = kind;
        return korvel::BridgeLabel(change);
    };
    EXPECT_EQ(label(2, 5, ElectronKind::Gain), "得到 2×5e⁻，化合价降低，被还原");
    EXPECT_EQ(label(10, 1, ElectronKind::Loss), "失去 10×e⁻，化合价升高，被氧化");
    EXPECT_EQ(label(1, 5, ElectronKind::Gain), "得到 5e⁻，化合价降低，被还原");
    EXPECT_EQ(label(1, 1, ElectronKind::Loss), "失去 e⁻，化合价升高，被氧化");
    // A fraction for each atom is not written as a factor: 3×8/3 is given as its product, 8.
    EXPECT_EQ(label(3, Fraction(8, 3), ElectronKind::Loss), "失去 8e⁻，化合价升高，被氧化");
}

}   // namespace
