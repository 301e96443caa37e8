#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "coefficientsearch.h"

// An equation read by the documented input rules, with code of its own, so
// that the engine's answers can be checked against something it did not make.
struct ReadEquation {
    bool valid = false;
    std::string problem;                 // why the rules refuse it; empty when valid
    std::vector<std::string> terms;      // the typed terms in order (full-width forms as ASCII), empty pieces left out
    int reactants = 0;                   // terms left of "="
    // Filled only for a valid equation.
    std::vector<std::string> elements;   // in order of first appearance
    std::vector<std::vector<std::int64_t>> counts;   // atoms of each element in each term: [term][element]
    std::vector<std::int64_t> charges;   // of each term; all 0 when no term carries a charge
    bool charged = false;                // some term carries a charge

    // The quantities a balance conserves: the elements' atoms, and the charge
    // as one more column where the equation has charges. [term][column]
    std::vector<std::vector<std::int64_t>> Conserved() const;
    // The [term][column] matrix of Conserved() in the engine's layout.
    void FillMatrix(CCoefficientSearch::Matrix& matrix) const;
};

// Reads `text` (the characters up to its end; no terminator inside) as UTF-8.
ReadEquation ReadEquationText(std::string_view text);

// The text with full-width forms (U+FF01 to U+FF5E) as ASCII and "→" and "->" as "=".
std::string AsciiForms(std::string_view text);

// Whether text[i] is the "+" or "-" of a charge rather than a separator.
bool IsChargeSign(std::string_view text, std::size_t i);
