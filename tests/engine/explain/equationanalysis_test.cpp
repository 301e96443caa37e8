// What the explanation of a balanced equation says, line by line, where the
// wording is the teacher's.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "balance/chemequation.h"
#include "explain/equationanalysis.h"
#include "param_name.h"

namespace {

struct LineCase {
    const char* name;
    const char* equation;
    const char* line;   // a line the explanation holds
};

// clang-format off
const LineCase kLineCases[] = {
    // Names typed in place of formulas: which formula each was read as, each name once.
    {"word equation with 俗名", "小苏打+醋酸=醋酸钠+水+二氧化碳",
     "名称与化学式：小苏打 NaHCO3，醋酸 CH3COOH，醋酸钠 CH3COONa，水 H2O，二氧化碳 CO2"},
    {"catalyst's name", "过氧化氢=二氧化锰=水+氧气", "名称与化学式：过氧化氢 H2O2，二氧化锰 MnO2，水 H2O，氧气 O2"},
    // Sites of one element that no ion tells apart are counted; a peroxo bond is named.
    {"chromium peroxide", "CrO5=Cr2O3+O2", "   CrO5（五氧化铬）：Cr +6，1 个 O 为 -2，4 个 O 为 -1（过氧键）"},
    {"peroxodisulfate", "K2S2O8+MnSO4+H2O=KMnO4+K2SO4+H2SO4",
     "   K2S2O8：K +1，S +6，6 个 O 为 -2，2 个 O 为 -1（过氧键）"},
    {"bleaching powder", "CaOCl2+HCl=CaCl2+Cl2+H2O", "   CaOCl2：Ca +2，O -2，1 个 Cl 为 +1，1 个 Cl 为 -1"},
    {"a peroxide alone needs no count", "Na2O2+H2O=NaOH+O2", "   Na2O2（过氧化钠）：Na +1，O -1"},
    {"sites told apart by their ions", "NH4NO3=N2O+H2O", "   NH4NO3（硝酸铵）：N -3（NH4⁺），H +1，N +5（NO3⁻），O -2"},
    // 平均 where atoms may differ, and only there.
    {"one carbon is no average", "CH4+O2=CO2+H2O", "   CH4（甲烷）：C -4，H +1"},
    {"two carbons are", "C2H5OH+O2=CO2+H2O", "   C2H5OH（乙醇）：C -2（平均），H +1，O -2"},
    {"a fraction of sulfur is", "Na2S2O3+I2=Na2S4O6+NaI", "   Na2S4O6：Na +1，S +5/2（平均），O -2"},
    {"superoxide's atoms are alike", "KO2+CO2=K2CO3+O2", "   KO2（超氧化钾）：K +1，O -1/2"},
    {"magnetite", "Fe3O4+HCl=FeCl2+FeCl3+H2O", "   Fe3O4（四氧化三铁）：Fe +8/3（平均），O -2"},
    // An average that splits into its parts.
    {"magnetite in acid", "Fe3O4+HCl=FeCl2+FeCl3+H2O",
     "   非氧化还原反应：Fe3O4 可看作 FeO·Fe2O3，其中 +2 价和 +3 价的 Fe 化合价都不变，没有元素的化合价发生变化"},
    {"red lead in nitric acid", "Pb3O4+HNO3=PbO2+Pb(NO3)2+H2O",
     "   非氧化还原反应：Pb3O4 可看作 2PbO·PbO2，其中 +2 价和 +4 价的 Pb 化合价都不变，没有元素的化合价发生变化"},
    // The mass ratio is of the substances.
    {"no mass for electrons", "MnO4^-+H^++e^-=Mn^2++H2O", "质量比：119 : 8 : 55 : 72"},
    // Why the coefficients are multiplied.
    {"ferrous sulfate and permanganate", "FeSO4+KMnO4+H2SO4=Fe2(SO4)3+K2SO4+MnSO4+H2O",
     "   以上系数再同乘以 2，因为每个 Fe2(SO4)3 含 2 个 Fe"},
    {"aluminium and hydrochloric acid", "Al+HCl=AlCl3+H2", "   以上系数再同乘以 2，因为每个 H2 含 2 个 H"},
    // One H of the water, not an "H 原子", is the anchor.
    {"sodium hydride and water", "NaH+H2O=NaOH+H2", "   NaH 配 1，H2O 配 1"},
};
// clang-format on

class Explanation : public testing::TestWithParam<LineCase> {};

TEST_P(Explanation, SaysWhatATeacherWrites)
{
    const LineCase& c = GetParam();
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(c.equation);
    chem->Balance();
    ASSERT_EQ(chem->m_error, 0) << c.equation;
    const std::vector<std::string> lines = korvel::AnalyseEquation(*chem).explanation;
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.equation << "\n  missing: " << c.line;
}

INSTANTIATE_TEST_SUITE_P(Lines, Explanation, testing::ValuesIn(kLineCases), ParamName<LineCase>);

}   // namespace
