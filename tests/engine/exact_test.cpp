// The exact balance on its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "element_matrix.h"

namespace {

// What one solve left behind, with the big integers turned into text so that a test can compare
// them with plain literals.
struct Outcome {
    bool found;
    std::vector<std::string> coefficients;
    int freedom;
};

Outcome Exact(const char* equation)
{
    CExactBalance exact = ElementMatrix(equation).Exact();
    // A braced list is evaluated left to right, so Solve() has run before Freedom() is read.
    Outcome out{exact.Solve(), {}, exact.Freedom()};
    for (const CExactBalance::Integer& c : exact.Coefficients())
        out.coefficients.push_back(CExactBalance::Text(c));
    return out;
}

TEST(ExactBalance, FindsTheOnlyBalanceInLowestTerms)
{
    const Outcome out = Exact("C200H402+O2=CO2+H2O");
    EXPECT_TRUE(out.found);
    EXPECT_EQ(out.freedom, 1);
    // Oxygen shows the balance: 2*601 = 1202 = 400*2 + 402. As 2 and 601 share no factor, nothing
    // is left to divide out.
    EXPECT_EQ(out.coefficients, (std::vector<std::string>{"2", "601", "400", "402"}));
}

TEST(ExactBalance, FindsAPositiveBalanceAmongMany)
{
    for (const char* equation : {"H2O+C=H2+CO2+O2", "C+O2=CO+CO2", "H2+O2=H2O+H2O2+O3+H2", "NaCl=Na+Cl+NaCl2"}) {
        const Outcome out = Exact(equation);
        ASSERT_TRUE(out.found) << equation;
        // Five substances made of three elements, as in the first equation, leave 5 - 3 = 2 free
        // choices.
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
        // A failed solve must not hand out a partial or negative vector.
        EXPECT_TRUE(out.coefficients.empty()) << equation;
    }
}

}  // namespace
