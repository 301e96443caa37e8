// The electrode equations of the cells of the syllabus: fuel cells in acid
// and base, the lead-acid battery, metal cells, and electrolysis with inert
// electrodes decided by the discharge orders; and what is refused.
#include <gtest/gtest.h>

#include "analysis_check.h"
#include "chemistry/electrolyteions.h"
#include "core/errorcodes.h"
#include "explain/electrodecell.h"
#include "param_name.h"

namespace {

using enum korvel::ErrorCode;

using korvel::CellKind;
using korvel::Medium;

struct CellCase {
    const char* name;
    CellKind kind;
    // The medium can change the products: methane gives CO2 in acid but CO3^2- in base. It is None
    // where the typed substances settle the cell by themselves.
    Medium medium;
    // Reactants alone, a whole reaction such as "Zn+CuSO4=ZnSO4+Cu", or for electrolysis the
    // electrolyte, with or without water. A melt is marked with (l).
    const char* typed;
    // Electrons given up are subtracted on the left, as in "Zn-2e^-=Zn^2+", and are not written on
    // the right.
    const char* oxidation;   // 负极 or 阳极
    // Takes up as many electrons as the oxidation gives, so the two can be added as they stand.
    // Methanol gives 6, O2 takes 4, and both equations are therefore written for 12.
    const char* reduction;   // 正极 or 阴极
    // The sum of both electrodes with what stands on both sides cancelled. For methane in base, 10
    // OH^- used less 8 formed leaves 2 on the left, and 7 H2O formed less 4 used leaves 3 on the
    // right. In electrolysis the remaining ions are joined into compounds again, so copper sulfate
    // yields H2SO4.
    const char* overall;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CellCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class Cells : public testing::TestWithParam<CellCase> {};

TEST_P(Cells, WriteBothElectrodesAndTheOverallEquation)
{
    const CellCase& c = GetParam();
    const korvel::CellEquations cell = korvel::WriteCell(c.typed, c.kind, c.medium);
    // The electrode texts are worth comparing only once the cell was written, so a refusal stops
    // the row here with its message.
    ASSERT_EQ(cell.overall->m_error, 0) << CChemEquation::GetErrorText(cell.overall->m_error);
    EXPECT_EQ(cell.oxidation.text, c.oxidation);
    EXPECT_EQ(cell.reduction.text, c.reduction);
    // GetResult() gives a C string, and EXPECT_STREQ compares the characters where EXPECT_EQ on
    // two pointers would compare addresses.
    EXPECT_STREQ(cell.overall->GetResult(), c.overall);
    // An empty string means that the check found nothing to object to.
    EXPECT_EQ(CheckCell(cell), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Galvanic, Cells, testing::Values(
    CellCase{"hydrogen in acid", CellKind::Galvanic, Medium::Acidic, "H2+O2", "2H2-4e^-=4H^+", "O2+4e^-+4H^+=2H2O",
             "2H2+O2=2H2O"},
    CellCase{"hydrogen in base", CellKind::Galvanic, Medium::Basic, "H2+O2", "2H2-4e^-+4OH^-=4H2O",
             "O2+4e^-+2H2O=4OH^-", "2H2+O2=2H2O"},
    CellCase{"methane in acid", CellKind::Galvanic, Medium::Acidic, "CH4+O2", "CH4-8e^-+2H2O=CO2+8H^+",
             "2O2+8e^-+8H^+=4H2O", "CH4+2O2=CO2+2H2O"},
    CellCase{"methane in base", CellKind::Galvanic, Medium::Basic, "CH4+O2", "CH4-8e^-+10OH^-=CO3^2-+7H2O",
             "2O2+8e^-+4H2O=8OH^-", "CH4+2O2+2OH^-=CO3^2-+3H2O"},
    CellCase{"methanol in acid", CellKind::Galvanic, Medium::Acidic, "CH3OH+O2", "2CH3OH-12e^-+2H2O=2CO2+12H^+",
             "3O2+12e^-+12H^+=6H2O", "2CH3OH+3O2=2CO2+4H2O"},
    CellCase{"methanol in base", CellKind::Galvanic, Medium::Basic, "CH3OH+O2", "2CH3OH-12e^-+16OH^-=2CO3^2-+12H2O",
             "3O2+12e^-+6H2O=12OH^-", "2CH3OH+3O2+4OH^-=2CO3^2-+6H2O"},
    CellCase{"lead-acid battery", CellKind::Galvanic, Medium::None, "Pb+PbO2+H2SO4", "Pb-2e^-+SO4^2-=PbSO4",
             "PbO2+2e^-+4H^++SO4^2-=PbSO4+2H2O", "Pb+PbO2+2H2SO4=2PbSO4+2H2O"},
    CellCase{"copper-zinc cell", CellKind::Galvanic, Medium::None, "Zn+CuSO4", "Zn-2e^-=Zn^2+", "Cu^2++2e^-=Cu",
             "Zn+Cu^2+=Zn^2++Cu"},
    CellCase{"zinc in sulfuric acid", CellKind::Galvanic, Medium::None, "Zn+H2SO4", "Zn-2e^-=Zn^2+", "2H^++2e^-=H2↑",
             "Zn+2H^+=Zn^2++H2↑"},
    CellCase{"copper and ferric ions", CellKind::Galvanic, Medium::None, "Cu+Fe^3+", "Cu-2e^-=Cu^2+",
             "2Fe^3++2e^-=2Fe^2+", "Cu+2Fe^3+=Cu^2++2Fe^2+"},
    CellCase{"the reaction typed whole", CellKind::Galvanic, Medium::None, "Zn+CuSO4=ZnSO4+Cu", "Zn-2e^-=Zn^2+",
             "Cu^2++2e^-=Cu", "Zn+CuSO4=ZnSO4+Cu"}),
    ParamName<CellCase>);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Electrolytic, Cells, testing::Values(
    CellCase{"copper chloride", CellKind::Electrolytic, Medium::None, "CuCl2", "2Cl^--2e^-=Cl2↑", "Cu^2++2e^-=Cu",
             "CuCl2=通电=Cu+Cl2↑"},
    CellCase{"copper sulfate", CellKind::Electrolytic, Medium::None, "CuSO4", "2H2O-4e^-=O2↑+4H^+",
             "2Cu^2++4e^-=2Cu", "2CuSO4+2H2O=通电=2Cu+O2↑+2H2SO4"},
    CellCase{"brine", CellKind::Electrolytic, Medium::None, "NaCl+H2O", "2Cl^--2e^-=Cl2↑", "2H2O+2e^-=H2↑+2OH^-",
             "2NaCl+2H2O=通电=2NaOH+H2↑+Cl2↑"},
    CellCase{"molten salt", CellKind::Electrolytic, Medium::None, "NaCl(l)", "2Cl^--2e^-=Cl2↑", "2Na^++2e^-=2Na",
             "2NaCl(l)=通电=2Na+Cl2↑"},
    CellCase{"water with sodium sulfate", CellKind::Electrolytic, Medium::None, "Na2SO4+H2O", "2H2O-4e^-=O2↑+4H^+",
             "4H2O+4e^-=2H2↑+4OH^-", "2H2O=通电=2H2↑+O2↑"},
    CellCase{"sodium hydroxide", CellKind::Electrolytic, Medium::None, "NaOH", "4OH^--4e^-=O2↑+2H2O",
             "4H2O+4e^-=2H2↑+4OH^-", "2H2O=通电=2H2↑+O2↑"},
    CellCase{"hydrochloric acid", CellKind::Electrolytic, Medium::None, "HCl", "2Cl^--2e^-=Cl2↑", "2H^++2e^-=H2↑",
             "2HCl=通电=H2↑+Cl2↑"},
    CellCase{"silver nitrate", CellKind::Electrolytic, Medium::None, "AgNO3", "2H2O-4e^-=O2↑+4H^+", "4Ag^++4e^-=4Ag",
             "4AgNO3+2H2O=通电=4Ag+O2↑+4HNO3"},
    CellCase{"ferric chloride", CellKind::Electrolytic, Medium::None, "FeCl3", "2Cl^--2e^-=Cl2↑",
             "2Fe^3++2e^-=2Fe^2+", "2FeCl3=通电=2FeCl2+Cl2↑"},
    CellCase{"potassium iodide", CellKind::Electrolytic, Medium::None, "KI", "2I^--2e^-=I2", "2H2O+2e^-=H2↑+2OH^-",
             "2KI+2H2O=通电=2KOH+H2↑+I2"},
    CellCase{"molten alumina", CellKind::Electrolytic, Medium::None, "Al2O3(l)", "6O^2--12e^-=3O2↑",
             "4Al^3++12e^-=4Al", "2Al2O3(l)=通电=4Al+3O2↑"}),
    ParamName<CellCase>);
// clang-format on

struct RefusedCell {
    const char* name;
    CellKind kind;
    // Leaving it at None is itself a reason for refusal with a fuel cell: "CH4+O2" is written in
    // acid and in base but not without either.
    Medium medium;
    // A whole equation is accepted for a galvanic cell if the electrodes add up to it, but for
    // electrolysis it is refused even when the reaction is the right one.
    const char* typed;
    // Follows the kind of cell: the galvanic rows expect kErrCellUnknown, the electrolytic ones
    // kErrDischargeUndecided.
    int code;
};

// A separate overload, since the one for CellCase does not accept this type.
void PrintTo(const RefusedCell& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class RefusedCells : public testing::TestWithParam<RefusedCell> {};

TEST_P(RefusedCells, SayWhyNoElectrodeCanBeWritten)
{
    const RefusedCell& c = GetParam();
    // A refusal is reported through the overall equation, which must therefore exist even when no
    // electrode could be written.
    EXPECT_EQ(korvel::WriteCell(c.typed, c.kind, c.medium).overall->m_error, c.code);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cells, RefusedCells, testing::Values(
    RefusedCell{"fuel cell without a medium", CellKind::Galvanic, Medium::None, "CH4+O2", kErrCellUnknown},
    RefusedCell{"metal with a more active metal's salt", CellKind::Galvanic, Medium::None, "Cu+ZnSO4", kErrCellUnknown},
    RefusedCell{"lead-acid in base", CellKind::Galvanic, Medium::Basic, "Pb+PbO2", kErrCellUnknown},
    RefusedCell{"nothing the rules know", CellKind::Galvanic, Medium::Acidic, "NaCl+KNO3", kErrCellUnknown},
    RefusedCell{"a typed reaction the electrodes do not add up to", CellKind::Galvanic, Medium::Acidic, "H2+O2=H*O",
                kErrCellUnknown},
    RefusedCell{"two electrolytes", CellKind::Electrolytic, Medium::None, "CuSO4+NaCl", kErrDischargeUndecided},
    RefusedCell{"an anion outside the order", CellKind::Electrolytic, Medium::None, "KMnO4", kErrDischargeUndecided},
    RefusedCell{"a cation outside the order", CellKind::Electrolytic, Medium::None, "NiSO4", kErrDischargeUndecided},
    RefusedCell{"a melt of an oxo-salt", CellKind::Electrolytic, Medium::None, "Na2SO4(l)", kErrDischargeUndecided},
    RefusedCell{"water with a melt", CellKind::Electrolytic, Medium::None, "NaCl(l)+H2O", kErrDischargeUndecided},
    RefusedCell{"not a formula", CellKind::Electrolytic, Medium::None, "Nacl", kErrDischargeUndecided},
    RefusedCell{"an equation for electrolysis", CellKind::Electrolytic, Medium::None, "CuCl2=Cu+Cl2",
                kErrDischargeUndecided}),
    ParamName<RefusedCell>);
// clang-format on

TEST(Electrolytes, SplitIntoTheirIonsAndJoinAgain)
{
    const auto ions = korvel::SplitElectrolyte("Cu(NO3)2");
    // The result is empty for what is no electrolyte, so it is tested before its ions are read.
    ASSERT_TRUE(ions);
    EXPECT_EQ(korvel::IonText(ions->cation), "Cu^2+");
    // A charge of one is written as its sign alone, without the digit.
    EXPECT_EQ(korvel::IonText(ions->anion), "NO3^-");
    // Two Al^3+ carry +6, which three oxygens balance with -2 each.
    EXPECT_EQ(korvel::IonText(korvel::SplitElectrolyte("Al2O3")->anion), "O^2-");
    EXPECT_EQ(korvel::IonText(korvel::SplitElectrolyte("NH4Cl")->cation), "NH4^+");
    // Holding hydrogen is not enough to be split: methane has no anion for it to pair with.
    EXPECT_FALSE(korvel::SplitElectrolyte("CH4"));
    // The charges must cancel: 2*3 = 3*2 gives two Fe and three SO4. An ion of several atoms is
    // bracketed only when it occurs more than once, as the sulfate of H2SO4 below shows.
    EXPECT_EQ(korvel::CompoundOf({"Fe", 3}, {"SO4", -2}), "Fe2(SO4)3");
    EXPECT_EQ(korvel::CompoundOf({"Ca", 2}, {"OH", -1}), "Ca(OH)2");
    EXPECT_EQ(korvel::CompoundOf({"H", 1}, {"SO4", -2}), "H2SO4");
}

TEST(Cells, KnowTheirKindsByName)
{
    CellKind kind = CellKind::Galvanic;
    EXPECT_TRUE(korvel::ParseCellKind("electrolytic", kind));
    EXPECT_EQ(kind, CellKind::Electrolytic);
    // An everyday word for a cell is not accepted in place of the name of its kind.
    EXPECT_FALSE(korvel::ParseCellKind("battery", kind));
}

}   // namespace
