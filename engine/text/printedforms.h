#pragma once

#include "core/equationlimits.h"
#include "text/textorigins.h"

// What an equation prints besides its formulas, as textbooks and worksheets
// print it: the reaction sign ("=", "==", "===", "→", "->", "⇌", "⇋", "<=>"),
// a condition between two equals signs ("=点燃=", "=MnO2,△="), a gas or
// precipitate arrow or a state symbol ("(s)", "(l)", "(g)", "(aq)") directly
// after a term, and electrons written as a loss ("Zn-e^-=Zn^2+"). They are
// taken out of the text, so that the chemistry sees formulas only, and kept
// as typed for the answer.
namespace korvel {

inline constexpr int kSuffixSize = 8;   // "(aq)" or an arrow, and the terminator

struct PrintedForms {
    // The reaction sign as typed, condition included; empty when the text
    // has none. Not cleared up front: the reader writes it.
    char sign[kEquationSize];
    // An annotation after a term: the byte of the formula text where its term
    // ends, and the annotation as typed.
    struct Suffix {
        int at;
        char text[kSuffixSize];
    };
    Suffix suffixes[kMaxTerms];
    int suffixCount = 0;
    // Electrons written as a loss: the byte of the formula text where each
    // such electron term starts (its "-" reads as "+" there).
    int losses[kMaxTerms];
    int lossCount = 0;
};

// Takes the printed forms out of `text` in place, leaving the formulas with a
// single "=" for the sign, and keeps `characterOf` (one entry per byte and
// one past the end) in step. Returns 0, or the refusal (6: two reaction
// signs; 17 to 21) with `place` in bytes of the text as given, which is then
// left unchanged. Annotations beyond the table's room are not kept; such an
// equation has more terms than the engine takes.
int TakeOutPrintedForms(char* text, int* characterOf, PrintedForms& forms, TextPlace& place);

}  // namespace korvel
