#include "text/caretlesscharges.h"

#include <cstring>

#include "text/notation.h"

namespace korvel {

namespace {

bool EndsFormula(char c) { return IsLetter(c) || IsDigit(c) || c == ')' || c == '}'; }

}  // namespace

int FindCaretlessPluses(const char* text, int* at, int most)
{
    int count = 0;
    // A term that ends in "}" has its charge already ("e{-}", "Fe{3+}").
    for (const char* p = text; *p != '\0' && count < most; ++p)
        if (*p == '+' && p > text && EndsFormula(p[-1]) && p[-1] != '}' && IsSeparator(text, p) && IsOperator(p[1]))
            at[count++] = static_cast<int>(p - text);
    return count;
}

bool ReadsTwoWays(const char* text, int plus)
{
    int digits = plus;
    while (digits > 0 && IsDigit(text[digits - 1]))
        --digits;
    return digits < plus && digits > 0;
}

bool ReadPlusesAsCharges(const char* text, const int* at, int count, unsigned reading, char* out, int capacity)
{
    int length = 0;
    auto put = [&](char c) {
        if (length + 1 >= capacity)
            return false;
        out[length++] = c;
        return true;
    };
    int next = 0;
    for (int i = 0; text[i] != '\0'; ++i) {
        if (next < count && i == at[next]) {
            // The digits that end the term, when something stands before them.
            int digits = length;
            while (digits > 0 && IsDigit(out[digits - 1]))
                --digits;
            const bool asCharge = digits < length && digits > 0 && (reading >> next & 1U) == 0;
            if (asCharge) {
                if (!put(' '))
                    return false;
                std::memmove(out + digits + 1, out + digits, static_cast<size_t>(length - 1 - digits));
                out[digits] = '^';
            } else if (!put('^')) {
                return false;
            }
            ++next;
        }
        if (!put(text[i]))
            return false;
    }
    out[length] = '\0';
    return true;
}

bool IsCaretlessMinus(const char* text, const char* at)
{
    return *at == '-' && at > text && EndsFormula(at[-1]) && !IsChargeSign(text, at)
        && (at[1] == '\0' || IsOperator(at[1]));
}

}  // namespace korvel
