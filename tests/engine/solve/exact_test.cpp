// The exact balance on its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "element_matrix.h"

namespace {

struct Outcome {
    bool found;
    std::vector<std::string> coefficients;
    int freedom;
};

Outcome Read(const CExactBalance& exact, bool found)
{
    Outcome out{found, {}, exact.Freedom()};
    for (const CExactBalance::Integer& c : exact.Coefficients())
        out.coefficients.push_back(CExactBalance::Text(c));
    return out;
}

// Solved both ways: the 64-bit path (with its fallback) must give the big
// rationals' answer.
Outcome Exact(const char* equation)
{
    const ElementMatrix matrix(equation);
    CExactBalance exact = matrix.Exact();
    CExactBalance rational = matrix.Exact();
    const Outcome out = Read(exact, exact.Solve());
    const Outcome expected = Read(rational, rational.SolveRational());
    EXPECT_EQ(out.found, expected.found) << equation;
    EXPECT_EQ(out.freedom, expected.freedom) << equation;
    EXPECT_EQ(out.coefficients, expected.coefficients) << equation;
    return out;
}

TEST(ExactBalance, FindsTheOnlyBalanceInLowestTerms)
{
    const Outcome out = Exact("C200H402+O2=CO2+H2O");
    EXPECT_TRUE(out.found);
    EXPECT_EQ(out.freedom, 1);
    EXPECT_EQ(out.coefficients, (std::vector<std::string>{"2", "601", "400", "402"}));
}

TEST(ExactBalance, FindsAPositiveBalanceAmongMany)
{
    for (const char* equation : {"H2O+C=H2+CO2+O2", "C+O2=CO+CO2", "H2+O2=H2O+H2O2+O3+H2", "NaCl=Na+Cl+NaCl2"}) {
        const Outcome out = Exact(equation);
        ASSERT_TRUE(out.found) << equation;
        EXPECT_GE(out.freedom, 2) << equation;
        for (const std::string& c : out.coefficients)
            EXPECT_GT(CExactBalance::Integer(c), 0) << equation;
    }
}

TEST(ExactBalance, FindsNoneWhereNothingPositiveBalances)
{
    // Only the zero vector; one balance with a zero; one with mixed signs;
    // several, none of them positive.
    for (const char* equation : {"H2O=H2O2", "CO+C=CO2+O2", "AB=A2B3+B", "AB+A=AB+A2B3"}) {
        const Outcome out = Exact(equation);
        EXPECT_FALSE(out.found) << equation;
        EXPECT_TRUE(out.coefficients.empty()) << equation;
    }
}

// 64-bit integers suffice for ordinary equations; where a value would not
// fit, 128-bit integers answer, and big integers where those overflow too.
TEST(ExactBalance, WidensOnlyWhenAValueWouldNotFit)
{
    enum class Path { Words, Wide, Big };
    struct Case {
        const char* equation;
        Path path;
    };
    for (const Case& c :
         {Case{"KMnO4+HCl=KCl+MnCl2+Cl2+H2O", Path::Words}, Case{"C200H402+O2=CO2+H2O", Path::Words},
          Case{"O2+O3+C+NO+N2O+NO2+N2O4=CO+CO2+N2", Path::Words}, Case{"H2O=H2O2", Path::Words},
          Case{"A9973C9973B9999=C5000+B+A7919", Path::Words}, Case{"ABCDE=A9973+B9967+C9949+D9941+E9931", Path::Wide},
          Case{"C6693F+C398H9981+OLi102+F437+O6668CB4778+O24Ar+H5=O20Ar4991H+F25B2+Li+B9+O104CF3+F17+"
               "O44Li35+Li2+H9",
               Path::Big}}) {
        CExactBalance exact = ElementMatrix(c.equation).Exact();
        exact.Solve();
        EXPECT_EQ(exact.InMachineWords(), c.path == Path::Words) << c.equation;
        EXPECT_EQ(exact.InWideWords(), c.path == Path::Wide) << c.equation;
        Exact(c.equation);
    }
    const Outcome out = Exact("ABCDE=A9973+B9967+C9949+D9941+E9931");
    ASSERT_TRUE(out.found);
    EXPECT_EQ(out.coefficients[0], "97632129913824699689");
}

}   // namespace
