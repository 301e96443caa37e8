#pragma once

#include <span>
#include <string>
#include <string_view>

class CChemEquation;

// A balanced equation in the forms documents take: the plain text the tool
// writes, real subscripts and superscripts in Unicode (H₂O, Fe³⁺) for Word,
// WPS and plain text, LaTeX with the mhchem package, and HTML with <sub>
// and <sup>. Coefficients stay ordinary digits, and so does the number of a
// hydrate part; the annotations and the condition stay as typed.
namespace korvel {

enum class AnswerFormat { Text, Unicode, Latex, Html };

// One term of the answer as the engine printed it.
struct AnswerTerm {
    std::string_view formula;       // as typed: "Fe^3+", "CuSO4·5H2O", "e^-"
    std::string_view suffix;        // "↑", "↓", "(aq)", or ""
    std::string_view coefficient;   // decimal, "1" included
    bool loss = false;              // an electron written as a loss: "-" before it
    std::string annotations;        // typed after the formula, before the suffix: "(浓)", or ""
};

struct AnswerView {
    std::span<const AnswerTerm> terms;
    int reactants = 0;
    std::string_view sign;   // as typed, condition included: "=", "⇌", "=点燃=", ...
};

// The format named "text", "unicode", "latex" or "html"; false for another name.
bool ParseAnswerFormat(std::string_view name, AnswerFormat& format);

std::string FormatAnswer(const AnswerView& answer, AnswerFormat format);

// The answer of a balanced equation (m_error 0) in `format`.
std::string FormatAnswer(const CChemEquation& chem, AnswerFormat format);

// A line of Chinese text about an equation with every charge raised, as the
// textbooks print it: "Fe^2+ → Fe^3+" and "MnO4{-}" become "Fe²⁺ → Fe³⁺" and
// "MnO4⁻"; counts stay on the line ("8H⁺", "4H2O").
std::string RaisedCharges(std::string_view text);

}   // namespace korvel
