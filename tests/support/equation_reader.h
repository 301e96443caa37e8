#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solve/coefficientsearch.h"

// An equation read by the documented input rules, with code of its own, so
// that the engine's answers can be checked against something it did not make.
struct ReadEquation {
    bool valid = false;
    std::string problem;   // why the rules refuse it; empty when valid
    // Filled as far as the text could be read; whole for a valid equation.
    // Full-width forms are read as ASCII throughout.
    std::vector<std::string> terms;         // the formulas as typed, in order, empty pieces and annotations left out
    std::vector<std::string> annotations;   // what directly follows each formula: an arrow or state symbol, or ""
    std::vector<bool> losses;               // the term is an electron written as a loss, after a "-"
    int reactants = 0;                      // terms left of the reaction sign
    std::string sign;                       // the reaction sign as typed, with the condition where there is one
    // Filled only for a valid equation.
    std::vector<std::string> elements;               // in order of first appearance
    std::vector<std::vector<std::int64_t>> counts;   // atoms of each element in each term: [term][element]
    // Of each term, as it counts on the term's side: an electron written as a
    // loss stands for one given off on the other side and counts +1. All 0
    // when no term carries a charge.
    std::vector<std::int64_t> charges;
    bool charged = false;   // some term carries a charge
    // Plus signs typed after terms with no caret have more ways to read as
    // charges than this reading tries: whether they make a balanceable ionic
    // equation, which the rules refuse, is left open.
    bool caretlessUndecided = false;
    // The text is not UTF-8, which is all the rules speak of: read here with
    // each stray byte as a character of its own, but neither accepted nor
    // refused by the rules.
    bool notUtf8 = false;
    // The text holds forms that copied text brings (blanks, real subscripts
    // and superscripts, dashes, annotations): the answer is then the text as
    // typed with the coefficients, read back through PlainAnswer.
    bool copied = false;

    // The quantities a balance conserves: the elements' atoms, and the charge
    // as one more column where the equation has charges. [term][column]
    std::vector<std::vector<std::int64_t>> Conserved() const;
    // The [term][column] matrix of Conserved() in the engine's layout.
    void FillMatrix(CCoefficientSearch::Matrix& matrix) const;
};

// Reads `text` (the characters up to its end; no terminator inside) as UTF-8.
ReadEquation ReadEquationText(std::string_view text);

// An answer to copied text in the plain forms: blanks, annotations and empty
// pieces out, subscripts and superscripts as digits and charges.
std::string PlainAnswer(std::string_view answer);
