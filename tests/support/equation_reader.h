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
    std::vector<std::string> terms;      // the typed terms in order, empty pieces left out
    int reactants = 0;                   // terms left of "="
    // Filled only for a valid equation.
    std::vector<std::string> elements;   // in order of first appearance
    std::vector<std::vector<std::int64_t>> counts;   // atoms of each element in each term: [term][element]

    // The [term][element] matrix the engine's exact balance takes.
    void FillMatrix(CCoefficientSearch::Matrix& matrix) const;
};

// Reads `text` (the characters up to its end; no terminator inside).
ReadEquation ReadEquationText(std::string_view text);
