#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/equationterm.h"
#include "chemistry/givenquantity.h"
#include "core/fraction.h"

namespace korvel {

// A known quantity as typed: the substance by its formula, and the quantity.
struct KnownAmount {
    std::string_view formula;    // "KMnO4"
    std::string_view quantity;   // "6.3g", "73g×10%"
};

struct TermAmount {
    Fraction grams;
    Fraction moles;
    std::optional<Fraction> litres;   // at 标准状况, for a gas only
};

// 根据化学方程式的计算: from one known quantity, or two of reactants, what
// reacts and forms of every term.
struct ReactionAmounts {
    int error = 0;                         // one of the codes 33 to 40; 0 when computed
    std::vector<std::size_t> givenTerms;   // the term of each known quantity, in the order given
    std::vector<GivenQuantity> given;
    std::vector<std::string> givenTexts;   // each known quantity as typed
    std::vector<Fraction> molarMasses;     // g/mol, per term
    std::vector<TermAmount> amounts;       // per term: what reacts or forms
    std::optional<std::size_t> limiting;   // two known: the one used up, none when both are (恰好完全反应)
    std::optional<std::size_t> excess;     // two known: the one left over
    Fraction excessGrams;
    // The units the answers are printed in: the question's where it used one.
    std::string massUnit = "g";
    Fraction massPerUnit = 1;
    std::string volumeUnit = "L";
    Fraction volumePerUnit = 1;
};

ReactionAmounts ComputeReactionAmounts(EquationTerms terms, std::span<const KnownAmount> known);

// A term's text without its state or gas mark: "O2↑" gives "O2".
std::string_view BareFormula(std::string_view text);

// One line a term, "O2: 0.638 g, 0.0199 mol, 0.446 L", electrons left out;
// with two known quantities a last line: "恰好完全反应" or "C 完全反应，O2 过量 2 g".
std::vector<std::string> AmountLines(const ReactionAmounts& amounts, EquationTerms terms);

// A mass in the answers' mass unit with it: "0.638 g".
std::string MassInUnit(const ReactionAmounts& amounts, Fraction grams);

}   // namespace korvel
