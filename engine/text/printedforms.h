#pragma once

#include "core/equationlimits.h"
#include "text/textorigins.h"

// What an equation prints besides its formulas, as textbooks and worksheets
// print it: the reaction sign ("=", "==", "===", "→", "->", "⇌", "⇋", "<=>"),
// a condition between two equals signs ("=点燃=", "=MnO2,△="), a gas or
// precipitate arrow or a state symbol ("(s)", "(l)", "(g)", "(aq)") directly
// after a term, annotations such as "(浓)" or "(过量)" after a formula, and
// electrons written as a loss ("Zn-e^-=Zn^2+"). They are taken out of the
// text, so that the chemistry sees formulas only, and kept as typed for the
// answer. So are the forms that copied text brings: blanks between terms,
// real subscripts and superscripts ("KMnO₄", "Fe³⁺"), dashes for minus signs
// ("Cl–") and "^{2+}", which are read as the plain forms.
namespace korvel {

// Annotations one term may carry ("(浓)(过量)").
inline constexpr int kMaxTermAnnotations = 3;

struct PrintedForms {
    // The reaction sign as typed, condition included; empty when the text
    // has none. Not cleared up front: the reader writes it.
    char sign[kEquationSize];
    // An arrow, a state symbol or an annotation after a term: the byte of
    // the formula text where its term ends, and where its text (as typed,
    // zero-terminated) starts in `texts`.
    struct Suffix {
        int at;
        int text;
    };
    Suffix suffixes[kMaxTerms];
    int suffixCount = 0;
    Suffix annotations[kMaxTerms * kMaxTermAnnotations];
    int annotationCount = 0;
    // Every suffix takes at least 3 bytes of the text and a terminator here,
    // so the texts of a whole equation always fit.
    char texts[2 * kEquationSize];
    int textsUsed = 0;
    // Electrons written as a loss: the byte of the formula text where each
    // such electron term starts (its "-" reads as "+" there).
    int losses[kMaxTerms];
    int lossCount = 0;
    // Whether the text held a form that only copied text brings; the answer
    // is then the text as typed, with the coefficients put in.
    bool copied = false;
    // Formulas and one "=" only, as most equations are typed: nothing to take out.
    bool formulasOnly = false;
    // In formulas only, a "+" directly before "+", "=" or the end: the one
    // place a charge typed without its caret can stand there ("Fe3++Cu").
    bool plusEndsTerm = false;

    const char* Text(const Suffix& suffix) const { return texts + suffix.text; }
};

// Takes the printed forms out of `text` in place, leaving the formulas with a
// single "=" for the sign, and keeps `characterOf` (one entry per byte and
// one past the end) in step. Returns 0, or the refusal (2: a blank inside a
// formula or in place of a term; 6: two reaction signs; 17 to 21) with
// `place` in bytes of `text` as it is then left, `characterOf` in step.
// Arrows and state symbols beyond the table's room are not kept; such an
// equation has more terms than the engine takes.
int TakeOutPrintedForms(char* text, int* characterOf, PrintedForms& forms, TextPlace& place);

// Makes the forms that copied text brings plain in place, before anything
// reads the formulas (TakeOutPrintedForms reads what it found): blanks between terms dropped, real subscripts,
// superscripts and dashes read as ASCII; the sign, its condition and the
// annotations stay where they stand. Sets `forms.copied` where there were
// any, which TakeOutPrintedForms then keeps. Returns 0, or the refusal as
// TakeOutPrintedForms does.
int MakeCopiedFormsPlain(char* text, int* characterOf, PrintedForms& forms, TextPlace& place);

}   // namespace korvel
