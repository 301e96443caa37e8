#pragma once

#include "core/equationlimits.h"
#include "text/printedforms.h"

// The coefficients a student typed before the terms ("2H2+O2=2H2O",
// "H2(g)+1/2O2(g)=H2O(l)", "0H2", "-2O2"), for checking an equation as
// written. 配平 refuses them (code 5); the check takes them out first, so
// that the pipeline reads the formulas as it always does.
namespace korvel {

struct TypedCoefficient {
    bool written = false;        // false: nothing typed, the coefficient is 1
    long long numerator = 1;     // with its sign
    long long denominator = 1;   // 1 unless typed as a fraction ("1/2")
    int at = 0;                  // the typed characters, from 1; 0 when not written
    int length = 0;
};

struct TypedCoefficients {
    TypedCoefficient terms[kMaxTerms + 1];   // by term of the first split, in text order
    int count = 0;                           // the terms seen, at most kMaxTerms + 1
};

// Takes the coefficient off the front of every term of `text` (formula text
// as TakeOutPrintedForms leaves it) in place: an optional "-", digits, and
// an optional "/" with digits; one of more than 9 digits, or one that would
// leave its term empty, stays and is refused as a coefficient. Keeps
// `characterOf` and the places in `forms` in step.
void TakeOutCoefficients(char* text, int* characterOf, PrintedForms& forms, TypedCoefficients& coefficients);

}   // namespace korvel
