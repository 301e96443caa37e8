#include "text/caretlesscharges.h"

#include <cstring>

#include "text/notation.h"

namespace korvel {

namespace {

bool EndsFormula(char c) { return IsLetter(c) || IsDigit(c) || IsClosing(c) || c == '}'; }

// Whether a term ends at `at`, right after a sign.
bool EndsTermAt(const char* at)
{
    const char c = *at;
    if (c == '\0' || c == '+' || c == '=' || c == '<' || c == ' ' || c == '\t' || static_cast<unsigned char>(c) >= 0x80)
        return true;
    if (c == '-')
        return true;   // a loss ("Fe2+-e-"), an arrow ("Cl-->") or the next sign
    return c == '(' && (IsSmall(at[1]) || static_cast<unsigned char>(at[1]) >= 0x80);   // "(aq)", "(浓)"
}

// The condition of the reaction sign, [begin, end), or end null for none: it
// sits between the first two runs of "=", or between two like arrows
// ("→点燃→", "->MnO2->"), whichever sign comes first.
void FindCondition(const char* text, const char*& begin, const char*& end)
{
    const char* first = std::strchr(text, '=');
    const char* arrowUsed = nullptr;
    for (const char* arrow : {"\u2192", "->"})
        if (const char* at = std::strstr(text, arrow); at != nullptr && (first == nullptr || at < first)) {
            first = at;
            arrowUsed = arrow;
        }
    begin = first;
    end = nullptr;
    if (arrowUsed != nullptr) {
        begin = first + std::strlen(arrowUsed);
        end = std::strstr(begin, arrowUsed);
    } else if (first != nullptr) {
        while (*begin == '=')
            ++begin;
        end = std::strchr(begin, '=');
    }
}

}   // namespace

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
    return *at == '-' && at > text && EndsFormula(at[-1]) && !IsChargeSign(text, at) && (at[1] == '\0' || IsOperator(at[1]));
}

int FindCaretlessSigns(const char* text, CaretlessSign* signs, int most)
{
    // Most equations have no sign where a term ends: one look at each byte settles them.
    const char* p = text;
    while (*p != '\0' && !((*p == '+' || *p == '-') && EndsTermAt(p + 1)))
        ++p;
    if (*p == '\0')
        return 0;
    const char* conditionBegin = nullptr;
    const char* conditionEnd = nullptr;
    FindCondition(text, conditionBegin, conditionEnd);
    int count = 0;
    int term = 0;
    bool charged = false;   // the term has a caret or braces
    for (int i = 0; text[i] != '\0' && count < most;) {
        const char* p = text + i;
        if (conditionEnd != nullptr && p >= conditionBegin && p < conditionEnd) {
            i = static_cast<int>(conditionEnd - text);
            term = i;
            continue;
        }
        if (const int dot = DotLength(p); dot > 0) {
            i += dot;
            continue;
        }
        const char c = *p;
        if (IsLetter(c) || IsDigit(c) || IsBracket(c)) {
            ++i;
            continue;
        }
        if (IsChargeMarker(c) || c == '}') {
            charged = true;
            ++i;
            continue;
        }
        const bool sign = (c == '+' || c == '-') && !IsChargeSign(text, p) && !(c == '-' && p[1] == '>');
        if (sign && !charged && i > term && EndsFormula(p[-1]) && EndsTermAt(p + 1))
            signs[count++] = {term, i};
        charged = false;
        term = i + 1;
        ++i;
    }
    return count;
}

}   // namespace korvel
