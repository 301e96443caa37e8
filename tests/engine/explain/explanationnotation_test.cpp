// The explanation's notation: ions with their charges raised in every line,
// masses named for what they are, a group named only where it tells two
// sites of one element apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "balance/chemequation.h"
#include "explain/answerformats.h"
#include "explain/equationanalysis.h"

namespace {

std::vector<std::string> Explained(const char* equation)
{
    CChemEquation chem;
    chem.SetEquation(equation);
    chem.Balance();
    return korvel::AnalyseEquation(chem).explanation;
}

TEST(RaisedCharges, RaisesEveryChargeAndNothingElse)
{
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"Fe^2+ → Fe^3+", "Fe²⁺ → Fe³⁺"},
        {"MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O", "MnO4⁻+5Fe²⁺+8H⁺=Mn²⁺+5Fe³⁺+4H2O"},
        {"Fe{3+}+Cu=Fe{2+}+Cu{2+}", "Fe³⁺+Cu=Fe²⁺+Cu²⁺"},
        {"SO4^2-，PO4^3-，e^-", "SO4²⁻，PO4³⁻，e⁻"},
        {"Zn-2e^-=Zn^12+", "Zn-2e⁻=Zn¹²⁺"},
        // No charge: a caret or brace without a sign after its digits.
        {"a^b {3} {+", "a^b {3} {+"},
        {"H2O，相对分子质量 18", "H2O，相对分子质量 18"},
    };
    // clang-format on
    for (const auto& [text, raised] : cases)
        EXPECT_EQ(korvel::RaisedCharges(text), raised) << text;
}

TEST(EquationAnalysis, WritesIonsGroupsAndMassesAsTextbooksDo)
{
    struct Case {
        const char* equation;
        std::vector<std::string> lines;   // each among the lines of the explanation
    };
    // clang-format off
    const Case cases[] = {
        {"MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O",
         {"   MnO4⁻（高锰酸根离子）：Mn +7，O -2", "   H⁺（氢离子）：H +1", "   Fe：Fe²⁺ → Fe³⁺，+2 → +3，失去 5×e⁻，化合价升高，被氧化",
          "   MnO4⁻+5Fe²⁺+8H⁺=Mn²⁺+5Fe³⁺+4H2O", "相对分子质量：H2O 18",
          "离子的式量：MnO4⁻ 119，Fe²⁺ 56，H⁺ 1，Mn²⁺ 55，Fe³⁺ 56"}},
        {"Fe{3+}+Cu=Fe{2+}+Cu{2+}", {"   Fe³⁺（铁离子）：Fe +3", "相对分子质量：Cu 64", "离子的式量：Fe³⁺ 56，Fe²⁺ 56，Cu²⁺ 64"}},
        // Two sites of nitrogen, told apart by their ions; hydrogen and oxygen have one each.
        {"NH4NO3=N2O+H2O", {"   NH4NO3（硝酸铵）：N -3（NH4⁺），H +1，N +5（NO3⁻），O -2"}},
        // One site each: no group named.
        {"KMnO4+HCl=KCl+MnCl2+Cl2+H2O", {"   KMnO4（高锰酸钾）：K +1，Mn +7，O -2"}},
        {"Cu+HNO3=Cu(NO3)2+NO+H2O", {"   HNO3（硝酸）：H +1，N +5，O -2", "   Cu(NO3)2（硝酸铜）：Cu +2，N +5，O -2"}},
        // An average in one pair of brackets, never a second pair beside a group.
        {"CH3COONa+NaOH=CH4+Na2CO3", {"   CH3COONa（乙酸钠）：C 0（平均），H +1，O -2，Na +1"}},
        {"Ca(ClO)Cl+HCl=CaCl2+Cl2+H2O", {"   Ca(ClO)Cl：Ca +2，Cl +1（ClO⁻），O -2，Cl -1"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equation);
        const std::vector<std::string> lines = Explained(c.equation);
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find('^'), std::string::npos) << line;
            EXPECT_EQ(line.find("）（"), std::string::npos) << line;
        }
    }
}

}   // namespace
