#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "balance/chemequation.h"

// The workspace after balancing `equation`.
inline std::unique_ptr<CChemEquation> Balanced(const std::string& equation)
{
    auto chem = std::make_unique<CChemEquation>();
    chem->SetEquation(equation.c_str());
    chem->Balance();
    return chem;
}

// An equation as typed and what the pipeline makes of it: a result, or a
// refusal with the span of typed characters it points at (0 and 0 for none).
struct TypedCase {
    const char* name;
    const char* equation;
    const char* result;   // nullptr for a refusal
    int code;
    int at;
    int length;
};

inline void PrintTo(const TypedCase& c, std::ostream* os) { *os << '"' << c.equation << '"'; }

// Rows of typed equations, named with ParamName<TypedCase>; a suite of them
// is an alias of this fixture with a TEST_P that calls ExpectOutcome.
class TypedEquationTest : public testing::TestWithParam<TypedCase> {
protected:
    static void ExpectOutcome(const TypedCase& c)
    {
        const auto chem = Balanced(c.equation);
        EXPECT_EQ(chem->m_error, c.code) << CChemEquation::GetErrorText(chem->m_error);
        if (c.result != nullptr) {
            EXPECT_STREQ(chem->GetResult(), c.result);
        }
        EXPECT_EQ(chem->ErrorPosition(), c.at);
        EXPECT_EQ(chem->ErrorLength(), c.length);
    }
};
