// 根据化学方程式的计算: the reading of a known quantity, the printed
// figures, the textbook problems with their answer-key values, the reactant
// used up, the refusals and the steps of the answer key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "balance/balancedterms.h"
#include "balance/chemequation.h"
#include "chemistry/roomgases.h"
#include "chemistry/givenquantity.h"
#include "core/errorcodes.h"
#include "explain/amountsteps.h"
#include "explain/reactionamounts.h"

namespace {

using korvel::Fraction;
using korvel::KnownAmount;
using korvel::QuantityKind;
using korvel::ReactionAmounts;

// A balanced equation with the terms the calculation reads, kept alive together.
struct Balanced {
    // Balances once, so one object can answer several questions about the same equation, as the
    // excess test does with its two pairs of masses.
    explicit Balanced(const char* equation)
    {
        chem.SetEquation(equation);
        chem.Balance();
        // The terms must be read after Balance, since the ratios rest on its coefficients: 2 for
        // KMnO4 against 1 for O2 in the first textbook problem.
        terms = korvel::BalancedTerms(chem);
    }
    // Hands the error back inside the result instead of checking it, so the refusal test can read
    // the code through the same call.
    ReactionAmounts Compute(std::vector<KnownAmount> known) const { return korvel::ComputeReactionAmounts(terms, known); }
    // The textbook problems come through here as the printed lines, one a term and then the
    // verdict on the excess where two reactants are given.
    std::vector<std::string> Lines(std::vector<KnownAmount> known) const
    {
        const ReactionAmounts amounts = Compute(known);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in
        // a function that returns one. After a failure the lines are still built.
        EXPECT_EQ(amounts.error, 0);
        return korvel::AmountLines(amounts, terms);
    }
    CChemEquation chem;
    std::vector<korvel::EquationTerm> terms;
};

// The value is in g, mol or L whatever was typed, while the unit keeps the typed one for printing.
// So 2kg reads as 2000 with the unit kg, and 100t×80% as 100×1000000×0.8 = 80000000 with the unit
// t. A concentration times a volume, in either order, becomes an amount in mol: 0.5×0.2 = 1/10.
TEST(GivenQuantity, ReadsEachUnitAsThePureSubstanceInItsBaseUnit)
{
    struct Case {
        const char* text;
        QuantityKind kind;
        Fraction value;
        const char* unit;
    };
    // clang-format off
    const Case cases[] = {
        {"6.3g", QuantityKind::Mass, Fraction(63, 10), "g"},
        {"6.3 g", QuantityKind::Mass, Fraction(63, 10), "g"},
        {"2kg", QuantityKind::Mass, Fraction(2000), "kg"},
        {"100t×80%", QuantityKind::Mass, Fraction(80000000), "t"},
        {"500mg", QuantityKind::Mass, Fraction(1, 2), "mg"},
        {"73g×10%", QuantityKind::Mass, Fraction(73, 10), "g"},
        {"73 g * 10 %", QuantityKind::Mass, Fraction(73, 10), "g"},
        {"0.1mol", QuantityKind::Amount, Fraction(1, 10), "mol"},
        {"2.24L", QuantityKind::Volume, Fraction(224, 100), "L"},
        {"224mL", QuantityKind::Volume, Fraction(224, 1000), "mL"},
        {"0.5mol/L×0.2L", QuantityKind::Amount, Fraction(1, 10), "mol"},
        {"200mL×0.5mol/L", QuantityKind::Amount, Fraction(1, 10), "mol"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The cases share the assertions below, so the trace is what tells which text failed.
        SCOPED_TRACE(c.text);
        const korvel::QuantityReading reading = korvel::ReadGivenQuantity(c.text);
        // Stops the test at a text that was refused, before its quantity is compared.
        ASSERT_EQ(reading.error, 0);
        EXPECT_EQ(reading.quantity.kind, c.kind);
        // Compared as exact fractions, so 224mL must be 224/1000 and not a nearby decimal.
        EXPECT_EQ(reading.quantity.value, c.value);
        EXPECT_EQ(reading.quantity.unit, c.unit);
    }
}

// Three kinds of refusal. Text that gives no single quantity is unknown: a bare number, a lone
// unit, a concentration without its volume, a percentage of nothing, two masses multiplied, or
// words left over. A readable quantity that is zero or negative has its own code, also when only
// the product is zero, as in 73g×0%. A number too long to calculate with is refused as
// uncomputable.
TEST(GivenQuantity, RefusesWhatItCannotRead)
{
    // clang-format off
    const std::pair<const char*, int> cases[] = {
        {"6.3", korvel::kErrUnknownQuantity},
        {"6.3 oz", korvel::kErrUnknownQuantity},
        {"g", korvel::kErrUnknownQuantity},
        {"6.3g×2g", korvel::kErrUnknownQuantity},
        {"0.5mol/L", korvel::kErrUnknownQuantity},
        {"10%", korvel::kErrUnknownQuantity},
        {"6.3g junk", korvel::kErrUnknownQuantity},
        {"-6.3g", korvel::kErrQuantityNotPositive},
        {"0g", korvel::kErrQuantityNotPositive},
        {"73g×0%", korvel::kErrQuantityNotPositive},
        {"99999999999999999999g", korvel::kErrAmountUncomputable},
    };
    // clang-format on
    for (const auto& [text, code] : cases)
        EXPECT_EQ(korvel::ReadGivenQuantity(text).error, code) << text;
}

TEST(GivenQuantity, PrintsThreeSignificantFiguresOrTheExactValue)
{
    // clang-format off
    const std::pair<Fraction, const char*> cases[] = {
        {Fraction(448, 10), "44.8"},        {Fraction(2, 10), "0.2"},       {Fraction(11), "11"},
        {Fraction(63 * 32, 3160), "0.638"}, {Fraction(63, 1580), "0.0399"}, {Fraction(1, 3), "0.333"},
        {Fraction(2, 3), "0.667"},          {Fraction(12345, 10), "1235"},  {Fraction(80000000), "80000000"},
        {Fraction(1, 400), "0.0025"},       {Fraction(20, 3), "6.67"},      {Fraction(1999, 1000), "2.00"},
    };
    // clang-format on
    for (const auto& [value, text] : cases)
        EXPECT_EQ(korvel::SignificantText(value), text) << value.Text();
    // The sign tells whether the printed figures are the value itself: 1/3 is cut to 0.333, but
    // 1/4 is 0.25 exactly.
    EXPECT_STREQ(korvel::EqualsSign(Fraction(1, 3)), "≈");
    EXPECT_STREQ(korvel::EqualsSign(Fraction(1, 4)), "=");
}

TEST(GasesAtRoomConditions, KnowsTheCommonGasesWithTheirMarks)
{
    // The arrow and the state mark must not hide the formula, since equations are typed with them.
    for (const char* gas : {"O2", "H2↑", "CO2(g)", "NH3", "CH4"})
        EXPECT_TRUE(korvel::IsGasAtRoomConditions(gas)) << gas;
    // Being a gas here decides who gets a volume: in the problems below O2 and CO2 have litres and
    // H2O has none. Water, SO3 and Br2 are the near misses.
    for (const char* other : {"H2O", "CaCO3", "SO3", "Zn", "Br2"})
        EXPECT_FALSE(korvel::IsGasAtRoomConditions(other)) << other;
}

// The textbook problems, one line a substance as korvel-cli writes them.
TEST(ReactionAmounts, SolvesTheTextbookProblems)
{
    // The lines follow the order of the equation, not of the givens: with O2 given before H2, H2
    // is still printed first. The first problem traced: 6.3/158 = 0.0399 mol KMnO4, half of it is
    // 0.0199 mol O2, which is 0.638 g at 32 g/mol and 0.447 L at 22.4 L/mol.
    struct Case {
        const char* equation;
        std::vector<KnownAmount> known;
        std::vector<std::string> lines;
    };
    // clang-format off
    const Case cases[] = {
        // The answer key's 0.64 g is 0.638 g to the data's two figures.
        {"KMnO4=K2MnO4+MnO2+O2↑",
         {{"KMnO4", "6.3 g"}},
         {"KMnO4: 6.3 g, 0.0399 mol", "K2MnO4: 3.93 g, 0.0199 mol", "MnO2: 1.73 g, 0.0199 mol",
          "O2: 0.638 g, 0.0199 mol, 0.447 L"}},
        {"CaCO3=CaO+CO2↑",
         {{"CaCO3", "100t×80%"}},
         {"CaCO3: 80 t, 800000 mol", "CaO: 44.8 t, 800000 mol", "CO2: 35.2 t, 800000 mol, 17920000 L"}},
        {"C+O2=CO2",
         {{"C", "3g"}, {"O2", "10g"}},
         {"C: 3 g, 0.25 mol", "O2: 8 g, 0.25 mol, 5.6 L", "CO2: 11 g, 0.25 mol, 5.6 L", "C 完全反应，O2 过量 2 g"}},
        {"Zn+HCl=ZnCl2+H2↑",
         {{"Zn", "6.5g"}},
         {"Zn: 6.5 g, 0.1 mol", "HCl: 7.3 g, 0.2 mol", "ZnCl2: 13.6 g, 0.1 mol", "H2: 0.2 g, 0.1 mol, 2.24 L"}},
        // By the substance's name, a 俗名 too.
        {"Ca(OH)2+HCl=CaCl2+H2O",
         {{"熟石灰", "7.4g"}},
         {"Ca(OH)2: 7.4 g, 0.1 mol", "HCl: 7.3 g, 0.2 mol", "CaCl2: 11.1 g, 0.1 mol", "H2O: 3.6 g, 0.2 mol"}},
        {"HCl+NaOH=NaCl+H2O",
         {{"HCl", "73g×10%"}},
         {"HCl: 7.3 g, 0.2 mol", "NaOH: 8 g, 0.2 mol", "NaCl: 11.7 g, 0.2 mol", "H2O: 3.6 g, 0.2 mol"}},
        {"HCl+NaOH=NaCl+H2O",
         {{"HCl", "0.5mol/L×0.2L"}},
         {"HCl: 3.65 g, 0.1 mol", "NaOH: 4 g, 0.1 mol", "NaCl: 5.85 g, 0.1 mol", "H2O: 1.8 g, 0.1 mol"}},
        // A product's volume given: the volumes in mL, the masses in g.
        {"Zn+H2SO4=ZnSO4+H2↑",
         {{"H2", "224mL"}},
         {"Zn: 0.65 g, 0.01 mol", "H2SO4: 0.98 g, 0.01 mol", "ZnSO4: 1.61 g, 0.01 mol", "H2: 0.02 g, 0.01 mol, 224 mL"}},
        {"H2+O2=H2O",
         {{"H2", "4g"}, {"O2", "32g"}},
         {"H2: 4 g, 2 mol, 44.8 L", "O2: 32 g, 1 mol, 22.4 L", "H2O: 36 g, 2 mol", "恰好完全反应"}},
        {"H2+O2=H2O",
         {{"O2", "1mol"}, {"H2", "3mol"}},
         {"H2: 4 g, 2 mol, 44.8 L", "O2: 32 g, 1 mol, 22.4 L", "H2O: 36 g, 2 mol", "O2 完全反应，H2 过量 2 g"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const Balanced balanced(c.equation);
        // The units follow the given one within its own kind. Limestone in t gives CaO and CO2 in
        // t but the volume in L; hydrogen in mL gives its volume in mL and the masses in g.
        EXPECT_EQ(balanced.Lines(c.known), c.lines);
    }
}

TEST(ReactionAmounts, NamesTheReactantUsedUpAndTheExcess)
{
    const Balanced balanced("C+O2=CO2");
    // The excess reactant is given first on purpose of the check below: the indexes must point at
    // terms of the equation, not at entries of this list.
    const ReactionAmounts amounts = balanced.Compute({{"O2", "10g"}, {"C", "3g"}});
    ASSERT_EQ(amounts.error, 0);
    // Index 0 is a real answer, C being the first term, so an empty optional and not a zero stands
    // for no limiting reactant.
    EXPECT_EQ(amounts.limiting, std::optional<std::size_t>(0));
    EXPECT_EQ(amounts.excess, std::optional<std::size_t>(1));
    // 3 g of C is 0.25 mol and takes 0.25×32 = 8 g of O2, which leaves 2 g of the 10 g.
    EXPECT_EQ(amounts.excessGrams, Fraction(2));
    const ReactionAmounts exact = balanced.Compute({{"C", "3g"}, {"O2", "8g"}});
    // 3/12 and 8/32 are both 0.25 mol, so nothing is left over and neither index is set.
    EXPECT_FALSE(exact.limiting);
    EXPECT_FALSE(exact.excess);
}

TEST(ReactionAmounts, RefusesQuantitiesThatCannotBeUsed)
{
    // Some of these quantities agree with each other and are refused all the same: 3 g, 8 g and 11
    // g fit the equation but are three, and 5.6 g CaO with 4.4 g CO2 are 0.1 mol each but both
    // products. Two givens must be two different reactants, so C given twice has a code of its
    // own.
    struct Case {
        const char* equation;
        std::vector<KnownAmount> known;
        int code;
    };
    // clang-format off
    const Case cases[] = {
        {"C+O2=CO2", {{"CO", "3g"}}, korvel::kErrGivenNotInEquation},
        {"C+O2=CO2", {{"C", "2.24L"}}, korvel::kErrVolumeOfNonGas},
        {"C+O2=CO2", {{"C", "3 ounces"}}, korvel::kErrUnknownQuantity},
        {"C+O2=CO2", {{"C", "-3g"}}, korvel::kErrQuantityNotPositive},
        {"C+O2=CO2", {{"C", "0mol"}}, korvel::kErrQuantityNotPositive},
        {"C+O2=CO2", {{"C", "3g"}, {"O2", "8g"}, {"CO2", "11g"}}, korvel::kErrTooManyGivens},
        {"CaCO3=CaO+CO2", {{"CaO", "5.6g"}, {"CO2", "4.4g"}}, korvel::kErrGivensNotReactants},
        {"C+O2=CO2", {{"C", "3g"}, {"CO2", "11g"}}, korvel::kErrGivensNotReactants},
        {"C+O2=CO2", {{"C", "3g"}, {"C", "1mol"}}, korvel::kErrSameGivenTwice},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        // The temporary Balanced lives to the end of this statement, which is long enough for
        // Compute to read its terms.
        EXPECT_EQ(Balanced(c.equation).Compute(c.known).error, c.code);
    }
}

// A given mass is solved by proportion of masses, without moles. The mass under each formula
// includes its coefficient: 2×158 = 316 for KMnO4, so x = 197×6.3/316 ≈ 3.93 g. The unknowns take
// x, y, z in the order of the equation.
TEST(AmountSteps, LaysOutAMassAsTheJuniorAnswerKey)
{
    const Balanced balanced("KMnO4=K2MnO4+MnO2+O2↑");
    const ReactionAmounts amounts = balanced.Compute({{"KMnO4", "6.3g"}});
    // The ≈ of a 求 line and the 约 of the answer go together; an exact result has = and 为 instead,
    // as the 11 g of CO2 in the next test.
    const std::vector<std::string> expected = {
        "设：生成 K2MnO4 的质量为 x，生成 MnO2 的质量为 y，生成 O2 的质量为 z",
        "写：2KMnO4=K2MnO4+MnO2+O2↑",
        "找：KMnO4 2×158 = 316，6.3 g；K2MnO4 197，x；MnO2 87，y；O2 32，z",
        "列：316/197 = 6.3 g/x，316/87 = 6.3 g/y，316/32 = 6.3 g/z",
        "求：x = 197×6.3 g/316 ≈ 3.93 g",
        "求：y = 87×6.3 g/316 ≈ 1.73 g",
        "求：z = 32×6.3 g/316 ≈ 0.638 g",
        "答：生成 K2MnO4 的质量约为 3.93 g，生成 MnO2 的质量约为 1.73 g，生成 O2 的质量约为 0.638 g。",
    };
    EXPECT_EQ(korvel::AmountSteps(amounts, balanced.terms, balanced.chem.GetResult()), expected);
}

TEST(AmountSteps, JudgesTheExcessAndTakesThePureSubstanceFirst)
{
    const Balanced carbon("C+O2=CO2");
    const std::vector<std::string> steps = korvel::AmountSteps(carbon.Compute({{"C", "3g"}, {"O2", "10g"}}), carbon.terms,
                                                               carbon.chem.GetResult());
    // front and back of an empty vector are undefined, so an empty result has to end the test
    // here.
    ASSERT_FALSE(steps.empty());
    // The judgement comes before the layout because it settles which given is calculated with:
    // 3×32/12 = 8 g is less than 10 g, hence C.
    EXPECT_EQ(steps.front(), "判断：3 g C 完全反应需要 O2 8 g，少于已知的 10 g，O2 过量 2 g，按 C 计算");
    EXPECT_EQ(steps.back(), "答：生成 CO2 的质量为 11 g。");
    const Balanced limestone("CaCO3=CaO+CO2↑");
    const std::vector<std::string> pure = korvel::AmountSteps(limestone.Compute({{"CaCO3", "100t×80%"}}), limestone.terms,
                                                              limestone.chem.GetResult());
    ASSERT_FALSE(pure.empty());
    // The typed text is repeated and the result stays in the typed unit, 80 t and not 80000000 g.
    EXPECT_EQ(pure.front(), "纯 CaCO3 的质量：100t×80% = 80 t");
    const Balanced water("H2+O2=H2O");
    const std::vector<std::string> exact = korvel::AmountSteps(water.Compute({{"H2", "4g"}, {"O2", "32g"}}), water.terms,
                                                               water.chem.GetResult());
    ASSERT_FALSE(exact.empty());
    EXPECT_EQ(exact.front(), "判断：H2 与 O2 恰好完全反应");
    // With nothing in excess either reactant gives the same: 4 g H2 is 2 mol, so 2 mol of water,
    // 36 g.
    EXPECT_EQ(exact.back(), "答：生成 H2O 的质量为 36 g。");
}

// A given amount switches the layout to moles: the coefficients give each n, then m = n×M, as
// 0.1×98 = 9.8 g for H2SO4. Only the gas has a further line for its volume.
TEST(AmountSteps, LaysOutAnAmountAsTheSeniorAnswerKey)
{
    const Balanced balanced("Zn+H2SO4=ZnSO4+H2↑");
    const ReactionAmounts amounts = balanced.Compute({{"Zn", "0.1mol"}});
    const std::vector<std::string> expected = {
        "设：参加反应的 H2SO4 的物质的量为 n(H2SO4)，生成 ZnSO4 的物质的量为 n(ZnSO4)，生成 H2 的物质的量为 n(H2)",
        "写：Zn+H2SO4=ZnSO4+H2↑",
        "找：Zn : H2SO4 : ZnSO4 : H2 = 1 : 1 : 1 : 1（化学计量数之比等于物质的量之比）",
        "列：n(Zn) = 0.1 mol",
        "求：n(H2SO4) = 0.1 mol×1/1 = 0.1 mol，m(H2SO4) = n×M = 0.1 mol×98 g/mol = 9.8 g",
        "求：n(ZnSO4) = 0.1 mol×1/1 = 0.1 mol，m(ZnSO4) = n×M = 0.1 mol×161 g/mol = 16.1 g",
        "求：n(H2) = 0.1 mol×1/1 = 0.1 mol，m(H2) = n×M = 0.1 mol×2 g/mol = 0.2 g",
        "    V(H2) = n×Vm = 0.1 mol×22.4 L/mol = 2.24 L",
        "答：参加反应的 H2SO4 0.1 mol，9.8 g；生成 ZnSO4 0.1 mol，16.1 g；生成 H2 0.1 mol，0.2 g，标准状况下 2.24 L。",
    };
    EXPECT_EQ(korvel::AmountSteps(amounts, balanced.terms, balanced.chem.GetResult()), expected);
    const Balanced acid("HCl+NaOH=NaCl+H2O");
    const std::vector<std::string> solution = korvel::AmountSteps(acid.Compute({{"HCl", "0.5mol/L×0.2L"}}), acid.terms,
                                                                  acid.chem.GetResult());
    // Guards the index 3 below: the line with the given comes fourth, after 设, 写 and 找.
    ASSERT_GE(solution.size(), 4u);
    // A solution counts as a given amount, so it takes the mole layout, and its c×V is shown with
    // the figures as typed.
    EXPECT_EQ(solution[3], "列：n(HCl) = c×V = 0.5mol/L×0.2L = 0.1 mol");
}

}   // namespace
