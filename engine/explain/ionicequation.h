#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explain/answerformats.h"

class CChemEquation;

// The 离子方程式 of a balanced molecular equation, written as the textbooks
// teach it (写、拆、删、查): the soluble strong electrolytes split into their
// ions with their coefficients, the spectators removed on both sides, and
// the whole equation divided by a common factor only.
namespace korvel {

// One species of the ionic equation.
struct IonicTerm {
    std::string formula;   // "H^+", "CaCO3"
    std::int64_t coefficient = 1;
    bool product = false;
    std::string mark;   // "↑", "↓" or ""
};

// A term of the molecular equation that was split: its index and its ions
// with the coefficient of the balanced equation ("2H^+", "SO4^2-").
struct IonicSplit {
    int term = 0;
    std::vector<std::string> ions;
};

struct IonicEquation {
    int error = 0;        // 0, kErrNotIonic, or the balance's own code
    std::string reason;   // why no ionic equation is written; empty when one is
    std::vector<IonicTerm> terms;
    std::string sign;   // the reaction sign as typed, condition included
    std::string text;   // in the tool's notation: "CaCO3+2H^+=Ca^2++H2O+CO2↑"
    std::vector<IonicSplit> splits;
    std::vector<std::string> spectators;   // removed from both sides, with the amount: "2Cl^-"
    std::vector<std::string> steps;        // 写, 拆, 删, 查 as a teacher writes them
};

// The ionic equation of `chem`, balanced (m_error 0) or refused; a refusal
// of the balance is passed on as it is.
IonicEquation WriteIonicEquation(const CChemEquation& chem);

// The ionic equation (error 0) in `format`.
std::string FormatIonic(const IonicEquation& ionic, AnswerFormat format);

}   // namespace korvel
