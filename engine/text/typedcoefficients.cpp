/*
 * Strips the number before each term in one pass from left to right, noting its value and where it
 * was typed. The text, characterOf and the places in the forms are closed up together at each cut,
 * so later terms are found at their shifted bytes while characterOf still gives the typed
 * characters. A number that cannot be taken stays in the text.
 */
#include "text/typedcoefficients.h"

#include <cstring>

#include "text/notation.h"

namespace korvel {

namespace {

constexpr int kMostDigits = 9;   // so that sums over the terms stay far inside 64 bits

// The digits at s, or 0 for none or too many.
int DigitRun(const char* s)
{
    int n = 0;
    while (IsDigit(s[n]))
        ++n;
    // A run of 10 digits counts as none, so that its first 9 are not taken alone.
    return n <= kMostDigits ? n : 0;
}

long long Value(const char* s, int digits)
{
    long long value = 0;
    for (int i = 0; i < digits; ++i)
        value = value * 10 + (s[i] - '0');
    return value;
}

// Moves every place after byte `at` back by `count` bytes.
void ShiftPlaces(PrintedForms& forms, int at, int count)
{
    // Only places strictly after the cut move: a loss recorded at the term's first byte stays
    // there when the coefficient goes.
    for (int s = 0; s < forms.suffixCount; ++s)
        if (forms.suffixes[s].at > at)
            forms.suffixes[s].at -= count;
    for (int a = 0; a < forms.annotationCount; ++a)
        if (forms.annotations[a].at > at)
            forms.annotations[a].at -= count;
    for (int l = 0; l < forms.lossCount; ++l)
        if (forms.losses[l] > at)
            forms.losses[l] -= count;
}

}   // namespace

void TakeOutCoefficients(char* text, int* characterOf, PrintedForms& forms, TypedCoefficients& coefficients)
{
    coefficients = {};
    int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i <= length; ++i) {
        if (i > 0 && !IsSeparator(text, text + i - 1))
            continue;
        const int start = i;
        const bool negative = text[i] == '-';
        const int digits = DigitRun(text + start + (negative ? 1 : 0));
        int end = start + (negative ? 1 : 0) + digits;
        int denominatorDigits = 0;
        if (digits > 0 && text[end] == '/') {
            denominatorDigits = DigitRun(text + end + 1);
            if (denominatorDigits > 0)
                end += 1 + denominatorDigits;
        }
        if (start == length || (text[start] == '=' || text[start] == '+'))
            continue;   // an empty piece: no term
        // The term is counted before its number is judged, so one without a number keeps its slot
        // with coefficient 1. Terms past kMaxTerms share the last slot, and `count` stops at
        // kMaxTerms + 1.
        TypedCoefficient& typed = coefficients.terms[coefficients.count < kMaxTerms ? coefficients.count : kMaxTerms];
        if (coefficients.count <= kMaxTerms)
            ++coefficients.count;
        // A term that is its coefficient alone keeps it, and is refused.
        if (digits == 0 || text[end] == '\0' || IsSeparator(text, text + end))
            continue;
        const char* number = text + start + (negative ? 1 : 0);
        const long long denominator = denominatorDigits > 0 ? Value(number + digits + 1, denominatorDigits) : 1;
        if (denominator == 0)
            continue;
        typed.written = true;
        typed.numerator = (negative ? -1 : 1) * Value(number, digits);
        typed.denominator = denominator;
        // Read before the arrays close up: in "H2+1/2O2" the start is 3 and the end 6, which gives
        // `at` 4 and length 3.
        typed.at = characterOf[start] + 1;
        typed.length = characterOf[end] - characterOf[start];
        const int count = end - start;
        // The extra element brings the terminator along, and in the next move its characterOf
        // entry.
        std::memmove(text + start, text + end, static_cast<size_t>(length - end + 1));
        std::memmove(characterOf + start, characterOf + end, sizeof(int) * static_cast<size_t>(length - end + 1));
        ShiftPlaces(forms, start, count);
        length -= count;
    }
}

}   // namespace korvel
