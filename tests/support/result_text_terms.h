#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "balance/chemequation.h"
#include "chemistry/equationterm.h"
#include "chemistry/formulareader.h"
#include "core/fraction.h"
#include "textbook_equations.h"

namespace korvel {
// Fractions in test failures as text.
inline void PrintTo(const Fraction& value, std::ostream* os) { *os << (value.IsValid() ? value.Text() : "invalid"); }
}   // namespace korvel

// A result text as the pipeline writes it ("2KMnO4+16HCl=...",
// "MnO4^-+5Fe^2++8H^+=..."), read back into the terms the analysis units
// take without balancing anything: the engine's BalancedTerms takes them from
// a balanced workspace instead. Shared by the engine tests and the benchmarks.
struct ResultTextTerms {
    std::vector<std::string> texts;
    std::vector<korvel::EquationTerm> terms;   // views into `texts`

    ResultTextTerms(const ResultTextTerms&) = delete;
    ResultTextTerms& operator=(const ResultTextTerms&) = delete;

    explicit ResultTextTerms(std::string_view equation)
    {
        std::vector<bool> products;
        std::vector<std::int64_t> coefficients;
        std::string current;
        bool product = false;
        auto finish = [&] {
            std::size_t digits = 0;
            std::int64_t coefficient = 0;
            while (digits < current.size() && current[digits] >= '0' && current[digits] <= '9')
                coefficient = coefficient * 10 + (current[digits++] - '0');
            texts.push_back(current.substr(digits));
            products.push_back(product);
            coefficients.push_back(digits == 0 ? 1 : coefficient);
            current.clear();
        };
        for (std::size_t i = 0; i < equation.size(); ++i) {
            const char c = equation[i];
            // The "+" of a charge ("^3+", "{+}") separates nothing.
            std::size_t before = i;
            while (before > 0 && equation[before - 1] >= '0' && equation[before - 1] <= '9')
                --before;
            const bool chargeSign = before > 0 && (equation[before - 1] == '^' || equation[before - 1] == '{');
            if (c == '=' || (c == '+' && !chargeSign)) {
                finish();
                product = product || c == '=';
            } else {
                current += c;
            }
        }
        finish();
        // Views into `texts`, taken once it no longer grows.
        for (std::size_t t = 0; t < texts.size(); ++t)
            terms.push_back({texts[t], products[t], coefficients[t], korvel::ReadFormula(texts[t]).charge});
    }
};

// The textbook table as the pipeline balances it.
inline std::vector<std::string> BalancedTextbookEquations()
{
    std::vector<std::string> results;
    for (const char* equation : kTextbookEquations) {
        CChemEquation chem;
        chem.SetEquation(equation);
        chem.Balance();
        results.emplace_back(chem.m_error == 0 ? chem.GetResult() : "");
    }
    return results;
}
