// The 基本反应类型 with 氧化还原反应 and 离子反应 beside it, over the traps
// of the exercises: the line 讲解 says, the analysis gives it, and what
// the record names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "balance/chemequation.h"
#include "explain/equationanalysis.h"
#include "explain/reactiontype.h"
#include "param_name.h"
#include "typed_equation_test.h"

namespace {

// One equation with the exact line expected for it. An empty line means that no type is claimed,
// as for equations typed with ions and for half-reactions.
struct TypeCase {
    const char* name;
    const char* equation;
    const char* line;
};

class ReactionTypeTable : public testing::TestWithParam<TypeCase> {};

// The table holds neighbours that are easily confused. CuO with an acid counts as double exchange,
// CO2 with a base does not, though both give a salt and water. CaCO3 with HCl stays a double
// exchange although three products are written. H2 with CuO is a displacement, CO with CuO is not,
// since CO is no element.
TEST_P(ReactionTypeTable, NamesTheTypeAndTheClassesBesideIt)
{
    const auto chem = Balanced(GetParam().equation);
    // The type is read off the balanced equation, so a failed balance ends the case here.
    ASSERT_EQ(chem->m_error, 0);
    const korvel::EquationAnalysis analysis = korvel::AnalyseEquation(*chem);
    EXPECT_EQ(korvel::ReactionClassLine(analysis.reaction), GetParam().line);
    // The explanation says it after the electron transfer, where there is anything to say.
    const auto said = std::find(analysis.explanation.begin(), analysis.explanation.end(), GetParam().line);
    // Holds in both directions: a line that exists must be among the explanation's lines, and
    // where it is empty the explanation may not contain an empty line either.
    EXPECT_EQ(said != analysis.explanation.end(), *GetParam().line != '\0');
    // Classifying directly must agree with the record the analysis carries, so the two ways to the
    // type cannot drift apart.
    EXPECT_EQ(korvel::ReactionClassLine(korvel::ClassifyReaction(*chem)), GetParam().line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Equations, ReactionTypeTable,
    testing::Values(
        TypeCase{"combination_redox", "H2+O2=点燃=H2O", "基本反应类型：化合反应；属于氧化还原反应"},
        TypeCase{"combination_not_redox", "CaO+H2O=Ca(OH)2", "基本反应类型：化合反应"},
        TypeCase{"decomposition", "CaCO3=高温=CaO+CO2", "基本反应类型：分解反应"},
        TypeCase{"decomposition_redox", "KClO3=MnO2,△=KCl+O2", "基本反应类型：分解反应；属于氧化还原反应"},
        TypeCase{"displacement_ionic", "Fe+CuSO4=FeSO4+Cu", "基本反应类型：置换反应；属于氧化还原反应、离子反应"},
        TypeCase{"double_exchange", "BaCl2+Na2SO4=BaSO4+NaCl", "基本反应类型：复分解反应；属于离子反应"},
        TypeCase{"double_exchange_gives_gas", "CaCO3+HCl=CaCl2+H2O+CO2", "基本反应类型：复分解反应；属于离子反应"},
        TypeCase{"metal_oxide_with_acid", "CuO+H2SO4=CuSO4+H2O", "基本反应类型：复分解反应；属于离子反应"},
        TypeCase{"carbon_monoxide_reduces", "CO+CuO=△=Cu+CO2", "基本反应类型：不属于四种基本反应类型；属于氧化还原反应"},
        TypeCase{"combustion", "CH4+O2=点燃=CO2+H2O", "基本反应类型：不属于四种基本反应类型；属于氧化还原反应"},
        TypeCase{"non_metal_oxide_with_base", "CO2+Ca(OH)2=CaCO3+H2O", "基本反应类型：不属于四种基本反应类型；属于离子反应"},
        TypeCase{"non_metal_oxide_with_strong_base", "NaOH+CO2=Na2CO3+H2O", "基本反应类型：不属于四种基本反应类型；属于离子反应"},
        TypeCase{"redox_of_two_compounds", "Cu+HNO3(稀)=Cu(NO3)2+NO+H2O", "基本反应类型：不属于四种基本反应类型；属于氧化还原反应、离子反应"},
        TypeCase{"hydrogen_reduces", "H2+CuO=△=Cu+H2O", "基本反应类型：置换反应；属于氧化还原反应"},
        TypeCase{"neutralization", "NaOH+HCl=NaCl+H2O", "基本反应类型：复分解反应；属于离子反应"},
        TypeCase{"combination_of_compounds", "CO2+H2O=H2CO3", "基本反应类型：化合反应"},
        TypeCase{"disproportionation_not_displacement", "Cl2+H2O=HCl+HClO", "基本反应类型：不属于四种基本反应类型；属于氧化还原反应、离子反应"},
        TypeCase{"ions_typed_no_type", "Ba^2++SO4^2-=BaSO4", ""},
        TypeCase{"half_reaction_no_type", "Zn-e^-=Zn^2+", ""}),
    ParamName<TypeCase>);
// clang-format on

}   // namespace
