// 离子方程式 from the balanced molecular equation: one row for each rule of
// 拆 and 删, each mark, and each refusal with its reason.
#include <gtest/gtest.h>

#include <string>

#include "balance/chemequation.h"
#include "core/errorcodes.h"
#include "explain/ionicequation.h"
#include "ionic_check.h"
#include "param_name.h"
#include "typed_equation_test.h"
#include "textbook_equations.h"

namespace {

using korvel::IonicEquation;

// Rows are typed without coefficients, because the equation is balanced before its ions are
// written.
IonicEquation Ionic(const char* molecular) { return korvel::WriteIonicEquation(*Balanced(molecular)); }

struct IonicCase {
    const char* name;
    // Words in brackets and the condition belong to the input and can decide the outcome: Ca(OH)2
    // is split by default but kept whole as 石灰乳, and NaCl is refused when it is 熔融.
    const char* molecular;
    // Marks are expected although the molecular equation has none: CaCO3 with HCl gives "CO2↑".
    // With milk of lime, a solid among the reactants, the CaCO3 formed gets no ↓.
    const char* ionic;    // "" when refused
    // Exactly one of this and the ionic text is empty in each row, and the test relies on that to
    // choose the code it expects.
    const char* reason;   // "" when written
};

class IonicRules : public testing::TestWithParam<IonicCase> {};

TEST_P(IonicRules, WriteTheTextbooksIonicEquation)
{
    const IonicCase& c = GetParam();
    const IonicEquation ionic = Ionic(c.molecular);
    // Compared for refused rows as well, so a refusal must not leave a half-written equation
    // behind.
    EXPECT_EQ(ionic.text, c.ionic);
    EXPECT_EQ(ionic.reason, c.reason);
    // The code follows from the row: a reason calls for kErrNotIonic, an empty one for 0.
    EXPECT_EQ(ionic.error, *c.reason != '\0' ? korvel::kErrNotIonic : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Examples, IonicRules,
    testing::Values(
        IonicCase{"insoluble_carbonate_whole", "CaCO3+HCl=CaCl2+H2O+CO2", "CaCO3+2H^+=Ca^2++H2O+CO2↑", ""},
        IonicCase{"whole_equation_never_part_reduced", "H2SO4+Ba(OH)2=BaSO4+H2O",
                  "2H^++SO4^2-+Ba^2++2OH^-=BaSO4↓+2H2O", ""},
        IonicCase{"weak_acid_whole", "CH3COOH+NaOH=CH3COONa+H2O", "CH3COOH+OH^-=CH3COO^-+H2O", ""},
        IonicCase{"bicarbonate_stays_whole", "NaHCO3+HCl=NaCl+H2O+CO2", "HCO3^-+H^+=H2O+CO2↑", ""},
        IonicCase{"hydrogen_sulfate_splits", "NaHSO4+NaOH=Na2SO4+H2O", "H^++OH^-=H2O", ""},
        IonicCase{"metal_displaces_no_mark", "Cu+AgNO3=Cu(NO3)2+Ag", "Cu+2Ag^+=Cu^2++2Ag", ""},
        IonicCase{"part_of_an_ion_removed", "Cl2+FeCl2=FeCl3", "Cl2+2Fe^2+=2Fe^3++2Cl^-", ""},
        IonicCase{"dilute_nitric_acid", "Cu+HNO3(稀)=Cu(NO3)2+NO+H2O", "3Cu+8H^++2NO3^-=3Cu^2++2NO↑+4H2O", ""},
        IonicCase{"chlorine_water", "Cl2+H2O=HCl+HClO", "Cl2+H2O=H^++Cl^-+HClO", ""},
        // Amount words choose the balance, and the ionic equation follows.
        IonicCase{"little_carbon_dioxide", "CO2(少量)+NaOH=Na2CO3+H2O", "CO2+2OH^-=CO3^2-+H2O", ""},
        IonicCase{"much_carbon_dioxide", "CO2(过量)+NaOH=NaHCO3", "CO2+OH^-=HCO3^-", ""},
        IonicCase{"much_bicarbonate", "NaHCO3(过量)+Ca(OH)2=CaCO3+Na2CO3+H2O",
                  "2HCO3^-+Ca^2++2OH^-=CaCO3↓+CO3^2-+2H2O", ""},
        // 微溶 Ca(OH)2: split as 澄清石灰水, whole as 石灰乳 and as a product.
        IonicCase{"clear_limewater_split", "CO2+Ca(OH)2=CaCO3+H2O", "CO2+Ca^2++2OH^-=CaCO3↓+H2O", ""},
        IonicCase{"milk_of_lime_whole", "Ca(OH)2(石灰乳)+Na2CO3=CaCO3+NaOH", "Ca(OH)2+CO3^2-=CaCO3+2OH^-", ""},
        IonicCase{"slightly_soluble_product_whole", "CaCl2+NaOH=Ca(OH)2+NaCl", "Ca^2++2OH^-=Ca(OH)2↓", ""},
        // Concentrated hydrochloric acid is split; weak bases, insoluble
        // bases, silicic acid and typed ions as the rules say.
        IonicCase{"concentrated_hydrochloric_split", "MnO2+HCl(浓)=△=MnCl2+Cl2+H2O",
                  "MnO2+4H^++2Cl^-=△=Mn^2++Cl2↑+2H2O", ""},
        IonicCase{"ammonium_heated_in_solution", "NH4Cl+NaOH=△=NaCl+NH3+H2O", "NH4^++OH^-=△=NH3↑+H2O", ""},
        IonicCase{"ammonia_water_whole", "NH3·H2O+HCl=NH4Cl+H2O", "NH3·H2O+H^+=NH4^++H2O", ""},
        IonicCase{"insoluble_base_dissolves", "Cu(OH)2+H2SO4=CuSO4+H2O", "Cu(OH)2+2H^+=Cu^2++2H2O", ""},
        IonicCase{"insoluble_base_formed", "FeCl3+NaOH=Fe(OH)3+NaCl", "Fe^3++3OH^-=Fe(OH)3↓", ""},
        IonicCase{"silicic_acid_precipitates", "Na2SiO3+HCl=H2SiO3+NaCl", "SiO3^2-+2H^+=H2SiO3↓", ""},
        IonicCase{"oxide_whole", "Fe2O3+HCl=FeCl3+H2O", "Fe2O3+6H^+=2Fe^3++3H2O", ""},
        IonicCase{"alum_reads_its_ions", "KAl(SO4)2+Ba(OH)2=BaSO4+KAlO2+H2O",
                  "Al^3++2SO4^2-+2Ba^2++4OH^-=2BaSO4↓+AlO2^-+2H2O", ""},
        IonicCase{"ammonium_bicarbonate_both_react", "NH4HCO3+NaOH=Na2CO3+NH3·H2O+H2O",
                  "NH4^++HCO3^-+2OH^-=CO3^2-+NH3·H2O+H2O", ""},
        IonicCase{"electrolysis_of_brine", "NaCl+H2O=通电=NaOH+H2+Cl2", "2Cl^-+2H2O=通电=2OH^-+H2↑+Cl2↑", ""},
        IonicCase{"already_ionic_gets_marks", "Fe^3++OH^-=Fe(OH)3", "Fe^3++3OH^-=Fe(OH)3↓", ""},
        IonicCase{"gas_reactant_no_up_mark", "SO2+NaOH=Na2SO3+H2O", "SO2+2OH^-=SO3^2-+H2O", ""},
        IonicCase{"weak_gaseous_acid_whole_sulfide_down", "H2S+CuSO4=CuS+H2SO4", "H2S+Cu^2+=CuS↓+2H^+", ""},
        IonicCase{"aluminium_in_base", "Al+NaOH+H2O=NaAlO2+H2", "2Al+2OH^-+2H2O=2AlO2^-+3H2↑", ""},
        IonicCase{"solubility_unknown_whole_unmarked", "FeCl3+KSCN=Fe(SCN)3+KCl", "Fe^3++3SCN^-=Fe(SCN)3", ""},
        // Refusals, each with its reason.
        IonicCase{"solids_heated", "NH4Cl+Ca(OH)2=△=CaCl2+NH3+H2O", "", "固体之间加热的反应不是离子反应"},
        IonicCase{"concentrated_sulfuric_with_metal", "Cu+H2SO4(浓)=△=CuSO4+SO2+H2O", "",
                  "浓硫酸与固体的反应不是离子反应"},
        IonicCase{"concentrated_sulfuric_with_solid_salt", "NaCl(固)+H2SO4(浓)=NaHSO4+HCl", "",
                  "浓硫酸与固体的反应不是离子反应"},
        IonicCase{"combustion", "H2+Cl2=点燃=HCl", "", "点燃的反应(燃烧)不在水溶液中进行"},
        IonicCase{"gas_phase", "NH3+HCl=NH4Cl", "", "气体之间的反应不在水溶液中进行"},
        IonicCase{"solid_decomposed", "KClO3=MnO2,△=KCl+O2", "", "固体受热分解不是离子反应"},
        IonicCase{"solid_decomposed_without_its_condition", "KMnO4=K2MnO4+MnO2+O2", "", "固体受热分解不是离子反应"},
        IonicCase{"salt_decomposed_without_its_condition", "NaHCO3=Na2CO3+H2O+CO2", "", "固体受热分解不是离子反应"},
        IonicCase{"high_temperature", "CaCO3=高温=CaO+CO2", "", "高温下的反应不在水溶液中进行"},
        IonicCase{"molten", "NaCl(熔融)=通电=Na+Cl2", "", "熔融状态下的反应不在水溶液中进行"},
        IonicCase{"nothing_split", "H2O2=MnO2=H2O+O2", "", "各物质都不拆成离子，离子方程式与化学方程式相同"},
        IonicCase{"every_ion_a_spectator", "NaCl+KNO3=NaNO3+KCl", "", "两边的离子全部抵消，没有发生离子反应"}),
    ParamName<IonicCase>);
// clang-format on

TEST(IonicSteps, ShowEverySplitAndNameTheSpectators)
{
    // The balanced 2HCl gives 2H^+ and 2Cl^-, and CaCl2 gives Ca^2+ and 2Cl^-. With 2Cl^- gone
    // from both sides, 2*(+1) on the left equals +2 on the right, which the last step states.
    const IonicEquation ionic = Ionic("CaCO3+HCl=CaCl2+H2O+CO2");
    const std::vector<std::string> steps = {
        "写: CaCO3+2HCl=CaCl2+H2O+CO2",
        "拆: CaCO3+2H^++2Cl^-=Ca^2++2Cl^-+H2O+CO2 (拆成离子: HCl、CaCl2; 不拆: CaCO3 难溶物、H2O 水、CO2 氧化物)",
        "删: 两边各删去 2Cl^-",
        "查: CaCO3+2H^+=Ca^2++H2O+CO2↑ 原子守恒, 电荷守恒 (两边都是 +2)",
    };
    // The whole list is compared, so the order, the wording and the number of the steps are all
    // fixed.
    EXPECT_EQ(ionic.steps, steps);
    // The size is asserted first because the elements are indexed right after.
    ASSERT_EQ(ionic.splits.size(), 2U);
    // Terms are counted from zero through both sides: CaCO3 is 0, HCl is 1 and CaCl2, the first
    // product, is 2.
    EXPECT_EQ(ionic.splits[0].term, 1);
    // The counts already include the coefficient of the term, so 2HCl is listed as two of each
    // ion.
    EXPECT_EQ(ionic.splits[0].ions, (std::vector<std::string>{"2H^+", "2Cl^-"}));
    EXPECT_EQ(ionic.splits[1].term, 2);
    EXPECT_EQ(ionic.spectators, std::vector<std::string>{"2Cl^-"});
}

TEST(IonicSteps, SayWhenNothingIsRemovedAndNameTheCommonFactor)
{
    // Index 2 is the 删 step, the third of the four. Ba^2+ and SO4^2- end up in solid BaSO4, so no
    // ion stands on both sides. The factor 2 of H^+ and OH^- stays, because those two ions have a
    // coefficient of 1.
    EXPECT_EQ(Ionic("H2SO4+Ba(OH)2=BaSO4+H2O").steps[2], "删: 两边没有相同的离子");
    // 2OH^-+2H^+=2H2O once the spectators go: only then is 2 common to every term.
    EXPECT_EQ(Ionic("Ba(OH)2+HCl=BaCl2+H2O").steps[2], "删: 两边各删去 Ba^2+、2Cl^-, 系数约去公约数 2");
    // The text holds the reduced equation, not the one with 2 before every term.
    EXPECT_EQ(Ionic("Ba(OH)2+HCl=BaCl2+H2O").text, "OH^-+H^+=H2O");
}

TEST(IonicFormats, WriteSuperscripts)
{
    // Subscripts and raised charges change, while the ↑ added for the gas is carried over
    // unchanged.
    EXPECT_EQ(korvel::FormatIonic(Ionic("CaCO3+HCl=CaCl2+H2O+CO2"), korvel::AnswerFormat::Unicode),
              "CaCO₃+2H⁺=Ca²⁺+H₂O+CO₂↑");
}

TEST(IonicRefusals, PassTheBalancesOwnCodeOn)
{
    // Fe occurs only among the products, so balancing fails before any rule about ions applies.
    // The caller sees that code and not kErrNotIonic.
    const IonicEquation ionic = Ionic("H2+O2=H2O2+Fe");
    EXPECT_EQ(ionic.error, korvel::kErrOneSided);
    EXPECT_TRUE(ionic.text.empty());
}

// Every ionic equation of the shared table keeps its atoms and its charge,
// leaves no species on both sides and splits nothing weak, insoluble or a gas.
TEST(IonicProperties, HoldOverTheTextbookTable)
{
    int written = 0;
    for (const char* equation : kTextbookEquations) {
        const auto chem = Balanced(equation);
        const IonicEquation ionic = korvel::WriteIonicEquation(*chem);
        // Refused equations are not counted, yet they still go through the check below.
        written += ionic.error == 0 ? 1 : 0;
        EXPECT_EQ(CheckIonic(*chem, ionic), "") << equation;
    }
    // Keeps the test from passing on refusals alone, should the rules begin to turn down most of
    // the table.
    EXPECT_GT(written, 20);
}

}   // namespace
