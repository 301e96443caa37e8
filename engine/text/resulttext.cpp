/*
 * Builds the answer line in a caller's buffer, from separate terms and a sign or from the typed
 * equation with numbers put in. Both writers take the terms in order and add each piece through
 * Append, which advances the length and keeps the buffer terminated. The first piece that does not
 * fit ends the writing with -1.
 */
#include "text/resulttext.h"

#include <cstring>

#include "text/copiedforms.h"

namespace korvel {

namespace {

// Appends to a zero-terminated buffer; -1 when it would not fit.
int Append(char* buffer, int capacity, int& length, const char* text, int count)
{
    // Equality is refused too, since the terminator needs a byte: a capacity of 8 takes 7 bytes of
    // text.
    if (length + count >= capacity)
        return -1;
    std::memcpy(buffer + length, text, static_cast<size_t>(count));
    length += count;
    buffer[length] = '\0';
    return 0;
}

}   // namespace

int WriteBalancedText(char* out, int capacity, const PrintedTerm* terms, int termCount, int reactants, const char* sign,
                      const std::string_view* coefficients)
{
    auto append = [&](int& length, std::string_view text) {
        return Append(out, capacity, length, text.data(), static_cast<int>(text.size()));
    };
    int length = 0;
    out[0] = '\0';
    for (int t = 0; t < termCount; ++t) {
        const std::string_view digits = coefficients[t];
        // The first digit is read here, so a coefficient must not be an empty view.
        const bool written = digits.size() > 1 || digits[0] > '1';
        const std::string_view before = t == reactants ? std::string_view(sign) : terms[t].loss ? "-" : "+";
        if ((t > 0 && append(length, before) != 0) || (written && append(length, digits) != 0)
            || append(length, terms[t].text) != 0 || append(length, terms[t].suffix) != 0)
            return -1;
    }
    return 0;
}

int WriteTypedWithCoefficients(char* out, int capacity, std::string_view typed, const int* termAt, int termCount,
                               const std::string_view* coefficients)
{
    auto append = [&](int& length, std::string_view text) {
        return Append(out, capacity, length, text.data(), static_cast<int>(text.size()));
    };
    std::size_t end = typed.size();
    for (bool blank = true; blank && end > 0;) {
        blank = false;
        // A blank is looked for as one byte or as three, ending at `end`; after a hit the outer
        // loop tries both sizes again, so mixed blanks go too.
        for (std::size_t n : {std::size_t{1}, std::size_t{3}})
            if (!blank && end >= n && BlankLength(typed.data() + end - n) == static_cast<int>(n)) {
                end -= n;
                blank = true;
            }
    }
    int length = 0;
    out[0] = '\0';
    for (int t = 0; t < termCount; ++t) {
        const std::string_view digits = coefficients[t];
        const auto from = static_cast<std::size_t>(termAt[t]);
        // The slice runs up to the next term's start and so carries the signs and blanks typed
        // between: with starts 0, 5 and 10, "H2 + O2 = H2O" is cut into "H2 + ", "O2 = " and
        // "H2O".
        const std::size_t to = t + 1 < termCount ? static_cast<std::size_t>(termAt[t + 1]) : end;
        const bool written = digits.size() > 1 || digits[0] > '1';
        if ((written && append(length, digits) != 0) || append(length, typed.substr(from, to - from)) != 0)
            return -1;
    }
    return 0;
}

}   // namespace korvel
