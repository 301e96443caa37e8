// 讲解 of one substance typed alone: a salt, a hydrate, an ion and organic
// compounds, by formula and by name; a mixture's name refused; what is no
// one substance left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errorcodes.h"
#include "explain/substanceexplanation.h"
#include "param_name.h"

namespace {

using korvel::ExplainSubstance;
using korvel::SubstanceExplanation;

struct ExplainedCase {
    const char* name;
    const char* typed;
    std::vector<std::string> lines;
    const char* kind;
    const char* fractions;   // "N 35.0 H 5.0 O 60.0"
};

std::string Fractions(const SubstanceExplanation& explained)
{
    std::string text;
    for (const SubstanceExplanation::MassFraction& fraction : explained.fractions)
        text.append(text.empty() ? "" : " ").append(fraction.element.Text()).append(" ").append(fraction.percent);
    return text;
}

class SubstanceExplained : public testing::TestWithParam<ExplainedCase> {};

TEST_P(SubstanceExplained, WritesNamesKindStatesMassFractionsAndIonization)
{
    const ExplainedCase& c = GetParam();
    const SubstanceExplanation explained = ExplainSubstance(c.typed);
    ASSERT_EQ(explained.error, 0);
    EXPECT_EQ(explained.lines, c.lines);
    EXPECT_EQ(explained.kind, c.kind);
    EXPECT_EQ(Fractions(explained), c.fractions);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Substances, SubstanceExplained, testing::Values(
    ExplainedCase{"salt of two ions with nitrogen twice", "NH4NO3", {
        "名称：硝酸铵，俗名：硝铵",
        "类别：盐",
        "化合价：",
        "   NH4NO3（硝酸铵）：N -3（NH4⁺），H +1，N +5（NO3⁻），O -2",
        "相对分子质量：Mr(NH4NO3)=14×2+1×4+16×3=80",
        "质量分数：N 35.0%，H 5.0%，O 60.0%",
        "电离方程式：",
        "   NH4NO3=NH4⁺+NO3⁻"}, "盐", "N 35.0 H 5.0 O 60.0"},
    // The hydrate's water counted in its mass; it dissolves as the salt.
    ExplainedCase{"hydrate by its 俗名", "胆矾", {
        "名称与化学式：胆矾 CuSO4·5H2O",
        "名称：五水合硫酸铜，俗名：胆矾、蓝矾",
        "类别：盐",
        "化合价：",
        "   CuSO4·5H2O（五水合硫酸铜）：Cu +2，S +6，O -2，H +1",
        "相对分子质量：Mr(CuSO4·5H2O)=64+32+16×9+1×10=250",
        "质量分数：Cu 25.6%，S 12.8%，O 57.6%，H 4.0%",
        "电离方程式：",
        "   CuSO4=Cu²⁺+SO4²⁻"}, "盐", "Cu 25.6 S 12.8 O 57.6 H 4.0"},
    ExplainedCase{"ion", "NH4^+", {
        "名称：铵根离子，俗名：铵离子",
        "类别：离子",
        "化合价：",
        "   NH4⁺（铵根离子）：N -3，H +1",
        "相对分子质量：Mr(NH4⁺)=14+1×4=18",
        "质量分数：N 77.8%，H 22.2%"}, "离子", "N 77.8 H 22.2"},
    ExplainedCase{"organic compound", "C2H5OH", {
        "名称：乙醇，俗名：酒精",
        "类别：有机物",
        "化合价：",
        "   C2H5OH（乙醇）：C -2（平均），H +1，O -2",
        "相对分子质量：Mr(C2H5OH)=12×2+1×6+16=46",
        "质量分数：C 52.2%，H 13.0%，O 34.8%"}, "有机物", "C 52.2 H 13.0 O 34.8"},
    // An organic acid is organic, and still ionizes as a weak acid.
    ExplainedCase{"organic acid by its 俗名", "醋酸", {
        "名称与化学式：醋酸 CH3COOH",
        "名称：乙酸，俗名：醋酸、冰醋酸",
        "类别：有机物",
        "化合价：",
        "   CH3COOH（乙酸）：C 0（平均），H +1，O -2",
        "相对分子质量：Mr(CH3COOH)=12×2+1×4+16×2=60",
        "质量分数：C 40.0%，H 6.7%，O 53.3%",
        "电离方程式：",
        "   CH3COOH⇌H⁺+CH3COO⁻"}, "有机物", "C 40.0 H 6.7 O 53.3"},
    // The names of its forms are no 俗名.
    ExplainedCase{"element with forms", "C", {
        "名称：碳，其他名称：金刚石、石墨",
        "类别：单质",
        "化合价：",
        "   C（碳）：C 0",
        "相对分子质量：Mr(C)=12",
        "质量分数：C 100.0%"}, "单质", "C 100.0"},
    ExplainedCase{"polyprotic weak acid", "H2CO3", {
        "名称：碳酸",
        "类别：酸",
        "化合价：",
        "   H2CO3（碳酸）：H +1，C +4，O -2",
        "相对分子质量：Mr(H2CO3)=1×2+12+16×3=62",
        "质量分数：H 3.2%，C 19.4%，O 77.4%",
        "电离方程式：",
        "   H2CO3⇌H⁺+HCO3⁻",
        "   HCO3⁻⇌H⁺+CO3²⁻"}, "酸", "H 3.2 C 19.4 O 77.4"}),
    ParamName<ExplainedCase>);
// clang-format on

TEST(SubstanceKinds, FollowTheTextbooksClassification)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"Fe3O4", "氧化物"}, {"H2O", "氧化物"}, {"NaOH", "碱"}, {"NH3·H2O", "碱"}, {"Fe(OH)3", "碱"},
        {"HCl", "酸"}, {"NaHCO3", "盐"}, {"CaCO3", "盐"}, {"KAl(SO4)2·12H2O", "盐"}, {"CH3COONa", "有机物"},
        {"CO(NH2)2", "有机物"}, {"CH4", "有机物"}, {"CO2", "氧化物"}, {"O3", "单质"}, {"SO4^2-", "离子"},
        // None of the kinds: a hydride is neither acid, base, salt nor oxide.
        {"NH3", ""},
    };
    // clang-format on
    for (const auto& [formula, kind] : cases)
        EXPECT_EQ(ExplainSubstance(formula).kind, kind) << formula;
}

TEST(SubstanceAlone, RefusesAMixtureNamePointingAtIt)
{
    struct Case {
        const char* typed;
        int at;
        int length;
        const char* reason;
    };
    // clang-format off
    const Case cases[] = {
        {"铁锈", 1, 2, "主要成分：Fe2O3"}, {"漂白粉", 1, 3, "主要成分：Ca(ClO)2、CaCl2"},
        {"生铁", 1, 2, "主要成分：Fe、C"}, {" 空气", 2, 2, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const SubstanceExplanation explained = ExplainSubstance(c.typed);
        EXPECT_EQ(explained.error, korvel::kErrMixture) << c.typed;
        EXPECT_EQ(explained.at, c.at) << c.typed;
        EXPECT_EQ(explained.length, c.length) << c.typed;
        EXPECT_EQ(explained.reason, c.reason) << c.typed;
        EXPECT_TRUE(explained.lines.empty()) << c.typed;
    }
}

TEST(SubstanceAlone, LeavesWhatIsNoOneSubstance)
{
    // Equations, several terms, a coefficient, an unknown element or name, the electron.
    for (const char* typed : {"H2+O2=H2O", "Fe+O2", "2H2O", "Xy", "氺", "e^-", "", "Fe2O3+铁锈"}) {
        const SubstanceExplanation explained = ExplainSubstance(typed);
        EXPECT_EQ(explained.error, korvel::kErrNotEquation) << typed;
        EXPECT_TRUE(explained.lines.empty()) << typed;
    }
}

}   // namespace
