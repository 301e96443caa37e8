// ↑ and ↓ as the textbook puts them, written into the answer as
// korvel-cli --marks writes it.
#include <gtest/gtest.h>

#include <string>

#include "balance/chemequation.h"
#include "explain/textbookmarks.h"
#include "param_name.h"
#include "typed_equation_test.h"

namespace {

// Balances an equation, lets MarkedAnswer write the answer with ↑ and ↓, and compares the whole
// text. The marks depend on the other side of the equation and on the typed conditions and
// annotations, so neighbouring rows differ in just these: CO2 gets ↑ when it comes from CaCO3 and
// HCl, but not when O2 is a reactant. MarkedAnswer reads the balanced object, so Balanced has to
// succeed first.
struct MarksCase {
    // The test body does not read it. It labels the row, and googletest refuses two equal test
    // names in one suite.
    const char* name;
    const char* equation;
    // The complete answer, with coefficients, conditions and typed spaces, so a change to any of
    // these fails too.
    const char* marked;
};

class TextbookMarksTable : public testing::TestWithParam<MarksCase> {};

TEST_P(TextbookMarksTable, PutsTheMarksATeacherRequires)
{
    const auto chem = Balanced(GetParam().equation);
    ASSERT_EQ(chem->m_error, 0);
    // Typed marks are corrected one by one: in "Zn↓+H2SO4=ZnSO4+H2↑" the ↓ goes and the ↑ stays. A
    // typed state symbol such as (g) takes the place of a mark.
    EXPECT_EQ(korvel::MarkedAnswer(*chem), GetParam().marked);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Equations, TextbookMarksTable,
    testing::Values(
        MarksCase{"gas_from_solution", "CaCO3+HCl=CaCl2+H2O+CO2", "CaCO3+2HCl=CaCl2+H2O+CO2↑"},
        MarksCase{"precipitate_in_solution", "CuSO4+NaOH=Cu(OH)2+Na2SO4", "CuSO4+2NaOH=Cu(OH)2↓+Na2SO4"},
        MarksCase{"solid_reactant_no_down", "Fe+CuSO4=FeSO4+Cu", "Fe+CuSO4=FeSO4+Cu"},
        MarksCase{"gas_reactant_no_up", "C+O2=点燃=CO2", "C+O2=点燃=CO2"},
        MarksCase{"gas_reactant_still_down", "CO2+Ca(OH)2=CaCO3+H2O", "CO2+Ca(OH)2=CaCO3↓+H2O"},
        MarksCase{"solid_heated_gas_up_solid_not_down", "KMnO4=△=K2MnO4+MnO2+O2", "2KMnO4=△=K2MnO4+MnO2+O2↑"},
        MarksCase{"solids_heated_give_gas", "NH4Cl+Ca(OH)2=△=CaCl2+NH3+H2O", "2NH4Cl+Ca(OH)2=△=CaCl2+2NH3↑+2H2O"},
        MarksCase{"high_temperature", "C+CuO=高温=Cu+CO2", "C+2CuO=高温=2Cu+CO2↑"},
        MarksCase{"acid_in_solution_no_up", "BaCl2+H2SO4=BaSO4+HCl", "BaCl2+H2SO4=BaSO4↓+2HCl"},
        MarksCase{"acid_from_solids_up", "NaCl(固)+H2SO4(浓)=△=NaHSO4+HCl", "NaCl(固)+H2SO4(浓)=△=NaHSO4+HCl↑"},
        MarksCase{"electrolysis_of_water", "H2O=通电=H2+O2", "2H2O=通电=2H2↑+O2↑"},
        MarksCase{"wrong_marks_go_right_ones_stay", "Zn↓+H2SO4=ZnSO4+H2↑", "Zn+H2SO4=ZnSO4+H2↑"},
        MarksCase{"state_symbols_stay", "NaOH(aq)+HCl(aq)=NaCl(aq)+H2O(l)", "NaOH(aq)+HCl(aq)=NaCl(aq)+H2O(l)"},
        MarksCase{"state_symbol_in_place_of_a_mark", "CaCO3(s)+HCl(aq)=CaCl2(aq)+H2O(l)+CO2(g)", "CaCO3(s)+2HCl(aq)=CaCl2(aq)+H2O(l)+CO2(g)"},
        MarksCase{"marks_right_answer_as_typed", "Zn + H2SO4 = ZnSO4 + H2↑", "Zn + H2SO4 = ZnSO4 + H2↑"},
        MarksCase{"up_where_down_was_typed", "Na2CO3+HCl=NaCl+H2O+CO2↓", "Na2CO3+2HCl=2NaCl+H2O+CO2↑"},
        MarksCase{"gas_reactant_typed_up_goes", "C+O2=点燃=CO2↑", "C+O2=点燃=CO2"},
        MarksCase{"annotations_stay", "MnO2+HCl(浓)=△=MnCl2+Cl2+H2O", "MnO2+4HCl(浓)=△=MnCl2+Cl2↑+2H2O"},
        MarksCase{"ions_typed", "Ba^2++SO4^2-=BaSO4", "Ba^2++SO4^2-=BaSO4↓"},
        MarksCase{"half_reaction_as_typed", "Cl^--e^-=Cl2↑", "2Cl^--2e^-=Cl2↑"}),
    ParamName<MarksCase>);
// clang-format on

// --format writes the marked answer in its form.
TEST(MarkedAnswer, TakesTheFormat)
{
    const auto chem = Balanced("CuSO4+NaOH=Cu(OH)2+Na2SO4");
    ASSERT_EQ(chem->m_error, 0);
    // Only the counts inside formulas become subscripts; the coefficient 2 before NaOH keeps its
    // normal digit.
    EXPECT_EQ(korvel::MarkedAnswer(*chem, korvel::AnswerFormat::Unicode), "CuSO₄+2NaOH=Cu(OH)₂↓+Na₂SO₄");
}

}   // namespace
