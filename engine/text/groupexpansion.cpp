#include "text/groupexpansion.h"

#include <algorithm>
#include <charconv>

#include "core/errorcodes.h"
#include "core/equationlimits.h"
#include "text/notation.h"

namespace korvel {

namespace {

// Applies the multiplier after the group text[open..close] to the group's
// counts: a count becomes its product, a symbol without a count receives the
// multiplier as typed. `close` follows the ")" as the text changes.
int MultiplyGroup(CExpandedText& expanded, int open, int& close, TextPlace& place)
{
    char* const text = expanded.Text();
    int end = close + 1;
    if (!IsDigit(text[end]))
        return 0;
    const int factor = ReadNumber(text, end);
    if (factor > kMaxCount) {
        place.Set(close + 1, end);
        return kErrNumberTooLarge;
    }
    char numstr[kEquationSize];
    int numberOrigins[kEquationSize];
    const int factorLength = end - (close + 1);
    for (int k = 0; k < factorLength; ++k) {
        numstr[k] = text[close + 1 + k];
        numberOrigins[k] = expanded.Origin(close + 1 + k);
    }
    numstr[factorLength] = '\0';
    expanded.Cut(close + 1, factorLength);

    for (int p = open + 1; p <= close;) {
        const char c = text[p];
        if (IsSmall(c)) {
            ++p;
        } else if (IsDigit(c)) {
            int stop = p;
            const int count = ReadNumber(text, stop);
            if (count > kMaxCount) {
                place.Set(p, stop);
                return kErrNumberTooLarge;
            }
            if (count * factor > kMaxCount) {
                // The multiplier is gone from the text; point at it as typed.
                place.Set(numberOrigins[0], numberOrigins[factorLength - 1] + 1, true);
                return kErrNumberTooLarge;
            }
            char calstr[8];
            const auto written = std::to_chars(calstr, calstr + sizeof calstr - 1, count * factor);
            *written.ptr = '\0';
            const int runLength = stop - p;
            const int productLength = static_cast<int>(written.ptr - calstr);
            // Each digit of the product stands for the count it replaces,
            // or for the multiplier where that made it 0.
            const int* from = factor == 0 ? numberOrigins : nullptr;
            const int fromLength = factor == 0 ? factorLength : runLength;
            int origins[8];
            for (int k = 0; k < productLength; ++k) {
                const int source = k == productLength - 1 ? fromLength - 1 : std::min(k, fromLength - 1);
                origins[k] = from != nullptr ? from[source] : expanded.Origin(p + source);
            }
            expanded.Cut(p, runLength);
            if (expanded.Paste(p, calstr, origins) != 0)
                return kErrTooLong;
            close += productLength - runLength;
            p += productLength;
        } else {
            if (IsLetter(text[p - 1])) {
                if (expanded.Paste(p, numstr, numberOrigins) != 0)
                    return kErrTooLong;
                close += factorLength;
                p += factorLength;
            }
            ++p;
        }
    }
    return 0;
}

// Turns the hydrate part after the dot at text[dot] into a group with the
// dot's number as its multiplier, or drops a dot without a number. The part
// runs to the next dot, the term's charge or the term's end.
int HydratePart(CExpandedText& expanded, int dot, TextPlace& place)
{
    char* const text = expanded.Text();
    const int dotLength = DotLength(text + dot);
    if (dot == 0 || IsSeparator(text, text + dot - 1)) {
        place.Set(dot, dot + dotLength);
        return kErrHydrate;
    }
    int first = dot + dotLength;
    const int factor = ReadNumber(text, first);
    int end = first;
    for (int depth = 0; text[end] != '\0'; ++end) {
        const int nextDot = DotLength(text + end);
        if (depth == 0 && (nextDot > 0 || IsChargeMarker(text[end]) || text[end] == '}' || IsSeparator(text, text + end)))
            break;
        if (nextDot > 0) {
            place.Set(end, end + nextDot);
            return kErrHydrate;
        }
        depth += IsOpening(text[end]) ? 1 : IsClosing(text[end]) ? -1 : 0;
    }
    if (end == first) {
        place.Set(dot, first);
        return kErrHydrate;
    }
    const int numberStart = dot + dotLength;
    if (first == numberStart) {
        expanded.Cut(dot, dotLength);
        return 0;
    }
    if (factor > kMaxCount) {
        place.Set(numberStart, first);
        return kErrNumberTooLarge;
    }
    char close[kEquationSize];
    int origins[kEquationSize];
    const int numberLength = first - numberStart;
    close[0] = ')';
    origins[0] = expanded.Origin(dot);
    for (int k = 0; k < numberLength; ++k) {
        close[k + 1] = text[numberStart + k];
        origins[k + 1] = expanded.Origin(numberStart + k);
    }
    close[numberLength + 1] = '\0';
    expanded.Cut(dot, first - dot);
    const int partEnd = end - (first - dot);
    if (expanded.Paste(partEnd, close, origins) != 0 || expanded.Paste(dot, "(", origins) != 0)
        return kErrTooLong;
    return 0;
}

}   // namespace

int ExpandGroups(CExpandedText& expanded, TextPlace& place)
{
    char* const text = expanded.Text();
    int opens[kEquationSize];
    int depth = 0;
    for (int i = 0; text[i] != '\0';) {
        if (const int dot = DotLength(text + i); dot > 0) {
            if (depth > 0) {
                place.Set(i, i + dot);
                return kErrHydrate;
            }
            if (const int code = HydratePart(expanded, i, place); code != 0)
                return code;
            continue;
        }
        // A charge belongs to the whole term, never to a group.
        if (depth > 0 && (IsChargeMarker(text[i]) || text[i] == '}')) {
            place.Set(i, i + 1);
            return kErrCharge;
        }
        if (IsOpening(text[i])) {
            if (depth < kEquationSize)
                opens[depth++] = i;
            ++i;
        } else if (IsClosing(text[i])) {
            if (depth == 0) {
                expanded.Cut(i, 1);
                continue;
            }
            const int open = opens[--depth];
            int close = i;
            if (const int code = MultiplyGroup(expanded, open, close, place); code != 0)
                return code;
            expanded.Cut(close, 1);
            expanded.Cut(open, 1);
            i = close - 1;
        } else {
            ++i;
        }
    }
    while (depth > 0)
        expanded.Cut(opens[--depth], 1);
    return 0;
}

}   // namespace korvel
