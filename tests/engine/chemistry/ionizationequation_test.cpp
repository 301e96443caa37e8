// 电离方程式: strong electrolytes with "=", weak ones with "⇌", polyprotic
// weak acids step by step, and the substances refused with their reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chemistry/ionizationequation.h"
#include "core/errorcodes.h"
#include "param_name.h"

namespace {

// Each table row becomes one test: its formula goes to IonizationEquation, and the steps, reason
// and error that come back are compared with the row. The reason decides which outcome a row
// expects. An empty one means the equation must be written with error 0, and any other text means
// a refusal with no steps and kErrNoIonization.
struct IonizationCase {
    const char* name;
    const char* formula;
    // One string per step, in the order they happen. In a chain each step starts from the ion the
    // one before it left, so H2CO3 gives HCO3^- and the second string begins with HCO3^-. A
    // refused substance leaves this empty.
    std::vector<std::string> steps;
    // Must point to a string even when nothing is refused, because the test reads its first
    // character.
    const char* reason;
};

class IonizationTable : public testing::TestWithParam<IonizationCase> {};

TEST_P(IonizationTable, WritesTheTextbooksSteps)
{
    const IonizationCase& c = GetParam();
    const korvel::Ionization ionization = korvel::IonizationEquation(c.formula);
    // Whole vectors are compared, so a missing step, an extra one or a changed order fails, not
    // just wrong text.
    EXPECT_EQ(ionization.steps, c.steps);
    EXPECT_EQ(ionization.reason, c.reason);
    // The expected code is derived from the reason, so a row cannot ask for a reason without its
    // error or the other way round.
    EXPECT_EQ(ionization.error, *c.reason != '\0' ? korvel::kErrNoIonization : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Substances, IonizationTable,
    testing::Values(
        IonizationCase{"salt_with_counts", "Al2(SO4)3", {"Al2(SO4)3=2Al^3++3SO4^2-"}, ""},
        IonizationCase{"hydrogen_sulfate_in_solution", "NaHSO4", {"NaHSO4=Na^++H^++SO4^2-"}, ""},
        IonizationCase{"hydrogen_sulfate_molten", "NaHSO4(熔融)", {"NaHSO4=Na^++HSO4^-"}, ""},
        IonizationCase{"bicarbonate_whole", "NaHCO3", {"NaHCO3=Na^++HCO3^-"}, ""},
        IonizationCase{"double_salt", "KAl(SO4)2", {"KAl(SO4)2=K^++Al^3++2SO4^2-"}, ""},
        IonizationCase{"strong_acid", "H2SO4", {"H2SO4=2H^++SO4^2-"}, ""},
        IonizationCase{"strong_base", "Ba(OH)2", {"Ba(OH)2=Ba^2++2OH^-"}, ""},
        IonizationCase{"insoluble_salt_is_strong", "BaSO4", {"BaSO4=Ba^2++SO4^2-"}, ""},
        IonizationCase{"weak_acid", "CH3COOH", {"CH3COOH⇌H^++CH3COO^-"}, ""},
        IonizationCase{"carbonic_acid_two_steps", "H2CO3", {"H2CO3⇌H^++HCO3^-", "HCO3^-⇌H^++CO3^2-"}, ""},
        IonizationCase{"phosphoric_acid_three_steps", "H3PO4",
                       {"H3PO4⇌H^++H2PO4^-", "H2PO4^-⇌H^++HPO4^2-", "HPO4^2-⇌H^++PO4^3-"}, ""},
        IonizationCase{"ammonia_water_one_step", "NH3·H2O", {"NH3·H2O⇌NH4^++OH^-"}, ""},
        IonizationCase{"insoluble_base_one_step", "Fe(OH)3", {"Fe(OH)3⇌Fe^3++3OH^-"}, ""},
        IonizationCase{"water", "H2O", {"H2O⇌H^++OH^-"}, ""},
        IonizationCase{"element_refused", "Cu", {}, "单质既不是电解质也不是非电解质"},
        IonizationCase{"oxide_refused", "CO2", {}, "氧化物在水溶液中不电离出自身的离子，不写电离方程式"},
        IonizationCase{"organic_refused", "C2H5OH", {}, "有机物多为非电解质，不写电离方程式"},
        IonizationCase{"unknown_refused", "NH3", {}, "物质表中没有这种电解质"},
        IonizationCase{"count_after_an_ion_of_two_elements_is_its_last_elements", "HHHS2", {}, "物质表中没有这种电解质"},
        IonizationCase{"molten_acid_refused", "H2SO4(熔融)", {}, "酸在熔融状态下不电离"}),
    ParamName<IonizationCase>);
// clang-format on

}   // namespace
