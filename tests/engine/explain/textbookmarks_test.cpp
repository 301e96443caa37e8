// ↑ and ↓ as the textbook puts them, and the 基本反应类型 with the classes
// beside them, over the traps of the exercises.
#include <gtest/gtest.h>

#include <string>

#include "balance/chemequation.h"
#include "explain/reactiontype.h"
#include "explain/textbookmarks.h"
#include "param_name.h"
#include "typed_equation_test.h"

namespace {

struct MarksCase {
    const char* name;
    const char* equation;
    const char* marked;
};

class TextbookMarksTable : public testing::TestWithParam<MarksCase> {};

TEST_P(TextbookMarksTable, PutsTheMarksATeacherRequires)
{
    const auto chem = Balanced(GetParam().equation);
    ASSERT_EQ(chem->m_error, 0);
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
        MarksCase{"state_symbols_stay", "NaOH(aq)+HCl(aq)=NaCl(aq)+H2O(l)", "NaOH(aq)+HCl(aq)=NaCl(aq)+H2O(l)"}),
    ParamName<MarksCase>);
// clang-format on

struct TypeCase {
    const char* name;
    const char* equation;
    const char* line;
};

class ReactionTypeTable : public testing::TestWithParam<TypeCase> {};

TEST_P(ReactionTypeTable, NamesTheTypeAndTheClassesBesideIt)
{
    const auto chem = Balanced(GetParam().equation);
    ASSERT_EQ(chem->m_error, 0);
    EXPECT_EQ(korvel::ReactionClassLine(korvel::ClassifyReaction(*chem)), GetParam().line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Equations, ReactionTypeTable,
    testing::Values(
        TypeCase{"combination_redox", "H2+O2=点燃=H2O", "基本反应类型: 化合反应; 氧化还原反应"},
        TypeCase{"combination_not_redox", "CaO+H2O=Ca(OH)2", "基本反应类型: 化合反应"},
        TypeCase{"decomposition", "CaCO3=高温=CaO+CO2", "基本反应类型: 分解反应"},
        TypeCase{"decomposition_redox", "KClO3=MnO2,△=KCl+O2", "基本反应类型: 分解反应; 氧化还原反应"},
        TypeCase{"displacement_ionic", "Fe+CuSO4=FeSO4+Cu", "基本反应类型: 置换反应; 氧化还原反应; 离子反应"},
        TypeCase{"double_exchange", "BaCl2+Na2SO4=BaSO4+NaCl", "基本反应类型: 复分解反应; 离子反应"},
        TypeCase{"double_exchange_gives_gas", "CaCO3+HCl=CaCl2+H2O+CO2", "基本反应类型: 复分解反应; 离子反应"},
        TypeCase{"metal_oxide_with_acid", "CuO+H2SO4=CuSO4+H2O", "基本反应类型: 复分解反应; 离子反应"},
        TypeCase{"carbon_monoxide_reduces", "CO+CuO=△=Cu+CO2", "不属于四种基本反应类型; 氧化还原反应"},
        TypeCase{"combustion", "CH4+O2=点燃=CO2+H2O", "不属于四种基本反应类型; 氧化还原反应"},
        TypeCase{"non_metal_oxide_with_base", "CO2+Ca(OH)2=CaCO3+H2O", "不属于四种基本反应类型; 离子反应"},
        TypeCase{"non_metal_oxide_with_strong_base", "NaOH+CO2=Na2CO3+H2O", "不属于四种基本反应类型; 离子反应"},
        TypeCase{"redox_of_two_compounds", "Cu+HNO3(稀)=Cu(NO3)2+NO+H2O", "不属于四种基本反应类型; 氧化还原反应; 离子反应"}),
    ParamName<TypeCase>);
// clang-format on

}   // namespace
