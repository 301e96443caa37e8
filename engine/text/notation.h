#pragma once

#include <algorithm>

#include "core/equationlimits.h"

// The notation of an equation once typed text is folded to ASCII: which
// bytes are letters, digits, separators, charges, hydrate dots and the
// electron. Inline, since the splitter and the checks ask byte by byte.
namespace korvel {

inline bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsLetter(char c) { return IsCapital(c) || IsSmall(c); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsOperator(char c) { return c == '+' || c == '='; }
// Round brackets, and the square brackets of complex ions ("K4[Fe(CN)6]").
inline bool IsOpening(char c) { return c == '(' || c == '['; }
inline bool IsClosing(char c) { return c == ')' || c == ']'; }
inline bool IsBracket(char c) { return IsOpening(c) || IsClosing(c); }
inline bool IsChargeMarker(char c) { return c == '^' || c == '{'; }

// The bytes of a hydrate dot at s ("·", "•", "*" or "."), 0 for none.
inline int DotLength(const char* s)
{
    if (*s == '*' || *s == '.')
        return 1;
    if (s[0] == '\xC2' && s[1] == '\xB7')
        return 2;
    if (s[0] == '\xE2' && s[1] == '\x80' && s[2] == '\xA2')
        return 3;
    return 0;
}

// A "+" or "-" that is the sign of a charge: after "^" or "{" and an
// optional count. Such a "+" separates nothing.
inline bool IsChargeSign(const char* begin, const char* at)
{
    if (*at != '+' && *at != '-')
        return false;
    const char* p = at;
    while (p > begin && IsDigit(p[-1]))
        --p;
    return p > begin && IsChargeMarker(p[-1]);
}

// "=" or a "+" that separates terms.
inline bool IsSeparator(const char* begin, const char* at) { return *at == '=' || (*at == '+' && !IsChargeSign(begin, at)); }

// The first separator `separator` in [begin, end), or end.
inline const char* FindSeparator(const char* begin, const char* end, char separator)
{
    for (const char* p = begin; p < end; ++p)
        if (*p == separator && IsSeparator(begin, p))
            return p;
    return end;
}

// The end of the term that goes on at `at`: its next separator or the end.
inline const char* TermEnd(const char* begin, const char* at)
{
    while (*at != '\0' && !IsSeparator(begin, at))
        ++at;
    return at;
}

// The terms between separators in [begin, end) that hold at least one character.
inline int CountPieces(const char* begin, const char* end, char separator)
{
    int pieces = 0;
    for (const char* start = begin; start <= end;) {
        const char* stop = FindSeparator(start, end, separator);
        if (stop > start)
            ++pieces;
        start = stop + 1;
    }
    return pieces;
}

// The electron: a term "e" that carries a charge.
inline bool IsElectronAt(const char* begin, const char* at)
{
    return *at == 'e' && (at == begin || IsSeparator(begin, at - 1)) && IsChargeMarker(at[1]);
}

// An electron typed with a coefficient ("2e^-"), which the coefficient check refuses.
inline bool IsCountedElectronAt(const char* begin, const char* at)
{
    if (*at != 'e' || !IsChargeMarker(at[1]))
        return false;
    const char* p = at;
    while (p > begin && IsDigit(p[-1]))
        --p;
    return p < at && (p == begin || IsSeparator(begin, p - 1));
}

// Reads the run of digits at text[pos] by value, not by length: the value
// saturates just above kMaxCount so that any run compares correctly.
inline int ReadNumber(const char* text, int& pos)
{
    int value = 0;
    while (IsDigit(text[pos])) {
        value = std::min(value * 10 + (text[pos] - '0'), kMaxCount + 1);
        ++pos;
    }
    return value;
}

}   // namespace korvel
