#pragma once

#include "core/elementsymbol.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/fraction.h"

class CChemEquation;

namespace korvel {

// The kinds of mistake the check names, in the order a teacher marks them.
enum class CheckProblemKind {
    Atoms,         // an element's atoms differ between the sides
    Charge,        // the charges differ
    Electrons,     // the electrons lost and gained differ (redox, atoms off)
    NotLowest,     // the coefficients have a common factor
    OneWritten,    // a coefficient 1 is written
    Fraction,      // a fraction outside a thermochemical equation
    NotPositive,   // a zero or negative coefficient
    Mark,          // ↑ or ↓ missing, or written where the textbook puts none
};

struct CheckProblem {
    CheckProblemKind kind = CheckProblemKind::Atoms;
    ElementSymbol element{};   // Atoms
    Fraction left, right;      // Atoms and Charge: the totals under the typed coefficients
    Fraction lost, gained;     // Electrons
    std::int64_t factor = 0;   // NotLowest
    int term = -1;             // OneWritten, Fraction, NotPositive, Mark: the term, from 0
    std::string want;          // Mark: "↑", "↓", or "" where the typed mark should go
    // The place in the typed text that shows it, from 1 in characters; 0 for none.
    int at = 0;
    int length = 0;
};

// An equation checked as the student wrote it.
struct EquationCheck {
    // Every element has as many atoms on both sides, and the charge is the same.
    bool balanced = false;
    // Balanced, whole numbers without a common factor, no 1 written (a
    // thermochemical equation may have fractions), and ↑ and ↓ where the
    // textbook puts them.
    bool correct = false;
    // Every term carries a state symbol ((s), (l), (g), (aq)): a 热化学方程式.
    bool thermochemical = false;
    std::vector<Fraction> typed;          // per term, 1 where none is written
    std::vector<CheckProblem> problems;   // in the teacher's order
    std::string lowest;                   // with NotLowest: the equation divided by the factor
};

// Reads and balances `text` with its typed coefficients kept: the workspace
// the check reads, whose answer is that of the equation without them.
std::unique_ptr<CChemEquation> BalanceAsTyped(const char* text);

// The check of a workspace run with ReadTypedCoefficients. Where the
// pipeline refused the equation before reading its atoms, only the
// coefficients themselves are checked.
EquationCheck CheckEquation(const CChemEquation& chem);

}   // namespace korvel
