// The small units under the oxidation-state analysis: exact fractions, the
// reader of one typed term, and relative formula masses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "result_text_terms.h"
#include "chemistry/formulamass.h"
#include "chemistry/formulareader.h"
#include "core/fraction.h"

namespace {

using korvel::Formula;
using korvel::Fraction;
using korvel::ReadFormula;

// Tests the arithmetic, the formula reader and the masses from the bottom up, each on its own. A
// Fraction is exact and turns invalid when it cannot hold a value; ReadFormula makes a flat list
// of parts, in which a group stores where it ends, plus a charge and an electron flag. The mass
// functions work on what the reader returns and give an empty optional when a mass or ratio cannot
// be told. Outline writes the part list as text, so that nesting can be compared as a string.
TEST(Fraction, KeepsLowestTermsWithThePositiveDenominator)
{
    EXPECT_EQ(Fraction(6, -4), Fraction(-3, 2));
    EXPECT_EQ(Fraction(6, -4).Numerator(), -3);
    EXPECT_EQ(Fraction(6, -4).Denominator(), 2);
    EXPECT_EQ(Fraction(0, -7), Fraction(0));
    EXPECT_EQ(Fraction(8, 3) - Fraction(2), Fraction(2, 3));
    EXPECT_EQ(Fraction(8, 3) * Fraction(3), Fraction(8));
    EXPECT_EQ(Fraction(-1, 2) / Fraction(-1, 4), Fraction(2));
    EXPECT_LT(Fraction(-1, 2), Fraction(-1, 3));
    EXPECT_GT(Fraction(8, 3), Fraction(5, 2));
    EXPECT_EQ(Fraction(-7, 3).Abs(), Fraction(7, 3));
}

TEST(Fraction, WritesStatesAsTextbooksDo)
{
    // Zero takes no sign, and the plus sign belongs to SignedText only: Text gives 8/3 for the
    // same value.
    const std::pair<Fraction, const char*> cases[] = {
        {Fraction(7), "+7"}, {Fraction(-1), "-1"}, {Fraction(0), "0"}, {Fraction(8, 3), "+8/3"}, {Fraction(-1, 2), "-1/2"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.SignedText(), text);
    EXPECT_EQ(Fraction(8, 3).Text(), "8/3");
}

TEST(Fraction, TurnsInvalidInsteadOfOverflowing)
{
    const std::int64_t large = std::numeric_limits<std::int64_t>::max();
    EXPECT_FALSE((Fraction(large) + Fraction(1)).IsValid());
    EXPECT_FALSE((Fraction(large) * Fraction(2)).IsValid());
    // Neighbouring whole numbers share no factor, so the common denominator is their full product,
    // far beyond 64 bits, although both fractions are tiny.
    EXPECT_FALSE((Fraction(1, large) + Fraction(1, large - 1)).IsValid());
    EXPECT_FALSE((Fraction(1) / Fraction(0)).IsValid());
    EXPECT_FALSE(Fraction(1, 0).IsValid());
    // Invalid stays invalid, and is not ordered.
    EXPECT_FALSE((Fraction::Invalid() + Fraction(1)).IsValid());
    // A comparison with an invalid value is false, so a false less-than does not prove greater or
    // equal.
    EXPECT_FALSE(Fraction::Invalid() < Fraction(1));
    EXPECT_EQ(Fraction::Invalid().Text(), "");
}

// "Fe:1 [C:6 N:6]" style: each element with its atoms in one formula unit,
// a bracket for each group.
std::string Outline(const Formula& formula)
{
    std::string text;
    // Indexes of the groups not yet closed, innermost last.
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(formula.parts.size()); ++i) {
        // The end of a group is the index just past its last part. A loop is needed because nested
        // groups can end at the same index.
        while (!open.empty() && formula.parts[static_cast<std::size_t>(open.back())].end == i) {
            text += "]";
            open.pop_back();
        }
        const auto& part = formula.parts[static_cast<std::size_t>(i)];
        if (!text.empty() && text.back() != '[')
            text += " ";
        if (part.IsGroup()) {
            text += (part.hydrate ? "·" : "") + std::to_string(part.count) + "[";
            open.push_back(i);
        } else {
            // The atoms already include the factors of all enclosing groups: in Fe4(Fe(CN)6)3 the
            // C count is 3×6 = 18, while the inner group still shows its own 6.
            text += std::string(part.symbol.Text()) + ":" + std::to_string(part.atoms);
        }
    }
    // A group that reaches the end of the list has no later part to close it, so the missing
    // brackets are added here.
    text += std::string(open.size(), ']');
    return text;
}

// Parts stay in typed order and are not merged, so CH3COOH lists C, H and O twice each. Brackets
// without a number count once, and a hydrate without one, as in CuSO4·H2O, does too.
TEST(ReadFormula, KeepsGroupsAndMultipliesThemWhole)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"KMnO4", "K:1 Mn:1 O:4"},
        {"Ca(OH)2", "Ca:1 2[O:2 H:2]"},
        {"K4(Fe(CN)6)", "K:4 1[Fe:1 6[C:6 N:6]]"},
        {"Fe4(Fe(CN)6)3", "Fe:4 3[Fe:3 6[C:18 N:18]]"},
        {"(NH4)2SO4", "2[N:2 H:8] S:1 O:4"},
        {"CH3COOH", "C:1 H:3 C:1 O:1 O:1 H:1"},
        {"CuSO4·5H2O", "Cu:1 S:1 O:4 ·5[H:10 O:5]"},
        {"Na2CO3*10H2O", "Na:2 C:1 O:3 ·10[H:20 O:10]"},
        {"CaSO4.2H2O", "Ca:1 S:1 O:4 ·2[H:4 O:2]"},
        {"KAl(SO4)2\u202212H2O", "K:1 Al:1 2[S:2 O:8] ·12[H:24 O:12]"},
        {"Al2O3·2SiO2·2H2O", "Al:2 O:3 ·2[Si:2 O:4] ·2[H:4 O:2]"},
        {"CuSO4·H2O", "Cu:1 S:1 O:4 ·1[H:2 O:1]"},
    };
    // clang-format on
    for (const auto& [term, outline] : cases)
        EXPECT_EQ(Outline(ReadFormula(term)), outline) << term;
}

TEST(ReadFormula, ReadsTheChargeAndTheElectron)
{
    // clang-format off
    const std::pair<const char*, int> charges[] = {
        {"Fe^3+", 3}, {"SO4^2-", -2}, {"MnO4^-", -1}, {"H^+", 1}, {"Fe{3+}", 3}, {"MnO4{-}", -1}, {"H{+}", 1}, {"SO4{2-}", -2},
        {"H2O", 0}, {"Fe(CN)6^4-", -4},
    };
    // clang-format on
    for (const auto& [term, charge] : charges) {
        const Formula formula = ReadFormula(term);
        EXPECT_EQ(formula.charge, charge) << term;
        EXPECT_FALSE(formula.electron) << term;
    }
    // The digit before the caret stays the count of the CN group, and only 4- is read as charge.
    EXPECT_EQ(Outline(ReadFormula("Fe(CN)6^4-")), "Fe:1 6[C:6 N:6]");
    for (const char* electron : {"e^-", "e{-}"}) {
        const Formula formula = ReadFormula(electron);
        EXPECT_TRUE(formula.electron) << electron;
        EXPECT_EQ(formula.charge, -1) << electron;
        // The electron is no element: it has a charge but no parts, and its mass is expected to be
        // 0.
        EXPECT_TRUE(formula.parts.empty()) << electron;
    }
}

TEST(FormulaMass, UsesTheTextbookAtomicMasses)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"KMnO4", "158"}, {"HCl", "36.5"}, {"CuSO4·5H2O", "250"}, {"Ca(OH)2", "74"}, {"Fe^3+", "56"}, {"e^-", "0"},
        {"K4(Fe(CN)6)", "368"}, {"BaSO4", "233"}, {"AgNO3", "170"}, {"ZnCl2", "136"}, {"MgCl2", "95"}, {"Br2", "160"},
        // Beyond the textbook list: IUPAC's weights, rounded.
        {"CrCl3", "158.5"}, {"PbI2", "461"}, {"SrCO3", "148"},
    };
    // clang-format on
    for (const auto& [term, mass] : cases) {
        // Tenths keep half units whole: HCl is 365 tenths and is written 36.5, while KMnO4 is 1580
        // and is written without a decimal.
        const auto tenths = korvel::FormulaMassTenths(ReadFormula(term));
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(tenths.has_value()) << term;
        EXPECT_EQ(korvel::MassText(*tenths), mass) << term;
    }
    // No standard atomic weight, or no element at all.
    for (const char* term : {"TcO2", "X2", "RaCl2"})
        EXPECT_FALSE(korvel::FormulaMassTenths(ReadFormula(term)).has_value()) << term;
}

TEST(FormulaMass, GivesTheMassRatioInLowestWholeTerms)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"2H2+O2=2H2O", "4 : 32 : 36 = 1 : 8 : 9"},
        {"NaOH+HCl=NaCl+H2O", "40 : 36.5 : 58.5 : 18 = 80 : 73 : 117 : 36"},
        {"2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O", "316 : 584 : 149 : 252 : 355 : 144"},
        {"CaCO3=CaO+CO2", "100 : 56 : 44 = 25 : 14 : 11"},
    };
    // clang-format on
    for (const auto& [equation, text] : cases) {
        const ResultTextTerms balanced(equation);
        // Each mass is multiplied by its coefficient, as in 2×158 = 316. The second ratio appears
        // only when it differs: 36.5 forces a doubling to 73, while the permanganate masses share
        // no factor and stand alone.
        const auto ratio = korvel::EquationMassRatio(balanced.terms);
        ASSERT_TRUE(ratio.has_value()) << equation;
        EXPECT_EQ(korvel::MassRatioText(*ratio), text) << equation;
    }
    // One element without a standard atomic weight leaves the whole equation without a ratio.
    EXPECT_FALSE(korvel::EquationMassRatio(ResultTextTerms("Tc+O2=TcO2").terms).has_value());
    // A product beyond 64 bits is no ratio, not a wrong one.
    EXPECT_FALSE(korvel::EquationMassRatio(ResultTextTerms("4611686018427387904H2+O2=2H2O").terms).has_value());
}

}   // namespace
