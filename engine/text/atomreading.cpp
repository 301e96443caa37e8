/*
 * Turns the text of one term into a row of atom entries and a charge, in one pass from left to
 * right. ReadTermAtoms takes the electron on a path of its own and otherwise appends entries until
 * a charge marker, where ReadCharge takes over. Both return 0 or an error code, and every refusal
 * sets place to byte offsets within the term.
 */
#include "text/atomreading.h"

#include <cstring>
#include <string_view>

#include "core/errorcodes.h"
#include "core/equationlimits.h"
#include "text/notation.h"

namespace korvel {

namespace {

// Reads the charge at term[pos], which must end the term, into `charge`;
// pos moves past it.
int ReadCharge(const char* term, int& pos, std::int32_t& charge, TextPlace& place)
{
    const int start = pos;
    const int termEnd = static_cast<int>(std::strlen(term));
    auto refuse = [&place](int begin, int end, int code) {
        place.Set(begin, end);
        return code;
    };
    if (charge != 0)
        return refuse(start, termEnd, kErrCharge);
    const char marker = term[pos++];
    const int digits = pos;
    // A missing number counts as 1, so "^-" gives -1 and "^2+" gives 2; a written 0 is refused
    // below.
    const int value = IsDigit(term[pos]) ? ReadNumber(term, pos) : 1;
    const bool hasSign = term[pos] == '+' || term[pos] == '-';
    const int sign = term[pos] == '-' ? -1 : 1;
    if (hasSign)
        ++pos;
    const bool closed = marker != '{' || term[pos] == '}';
    if (!hasSign || !closed || value == 0)
        return refuse(start, termEnd, kErrCharge);
    if (marker == '{')
        ++pos;
    // Here pos is past the sign and any closing brace, so both are taken off to mark the digits
    // alone: in "Fe{10000+}" pos is 10 and the range is 3 to 8.
    if (value > kMaxCount)
        return refuse(digits, pos - 1 - (marker == '{' ? 1 : 0), kErrNumberTooLarge);
    // A charge with more after it points at itself, with the digits after
    // it where they belong to it ("Fe^+3"); a second charge at the second.
    if (term[pos] != '\0') {
        if (IsChargeMarker(term[pos]))
            return refuse(pos, termEnd, kErrCharge);
        int rest = pos;
        while (IsDigit(term[rest]))
            ++rest;
        return refuse(start, term[rest] == '\0' ? rest : pos, kErrCharge);
    }
    charge = sign * value;
    return 0;
}

}   // namespace

int ReadTermAtoms(const char* term, AtomRow row, std::int32_t& charge, TextPlace& place)
{
    charge = 0;
    int pos = 0;
    if (IsElectronAt(term, term)) {
        pos = 1;
        if (const int code = ReadCharge(term, pos, charge, place); code != 0)
            return code;
        if (charge != -1) {
            place.Set(1, pos);
            return kErrCharge;
        }
        return 0;
    }
    // The bound keeps the last entry free, since readers find the end of the table by a free
    // entry.
    for (int k = 0; term[pos] != '\0' && k < kTermSize - 1;) {
        if (IsChargeMarker(term[pos])) {
            if (k == 0) {
                // A charge with no atoms before it; only the electron is that.
                place.Set(pos, static_cast<int>(std::strlen(term)));
                return kErrCharge;
            }
            if (const int code = ReadCharge(term, pos, charge, place); code != 0)
                return code;
            continue;
        }
        if (!IsLetter(term[pos]) && !IsDigit(term[pos])) {
            place.Set(pos, pos + 1);
            return kErrCharge;
        }
        ReachEntry(row.entries, kTermSize, row.ready, k, kFreeAtom);
        AtomEntry& entry = row.entries[k++];
        const int symbolAt = pos;
        // An entry may also start with a digit: "2H" gives an empty symbol with count 2, then H
        // with count 1.
        if (IsLetter(term[pos])) {
            ++pos;
            while (IsSmall(term[pos]) && pos - symbolAt < static_cast<int>(ElementSymbol::kMaxLetters))
                ++pos;
        }
        entry.symbol = ElementSymbol(std::string_view(term + symbolAt, static_cast<std::size_t>(pos - symbolAt)));
        int count = 1;
        const int digits = pos;
        if (IsDigit(term[pos]))
            count = ReadNumber(term, pos);
        if (count > kMaxCount) {
            place.Set(digits, pos);
            return kErrNumberTooLarge;
        }
        entry.count = count;
        // Set last, so a refused count leaves a fresh entry unoccupied and the table ends before
        // it.
        entry.occupied = 1;
    }
    return 0;
}

}   // namespace korvel
