/*
 * Reads a typed term in one pass from left to right into a flat list of parts, then works out how
 * many atoms each part stands for. The open groups form a stack without a container of its own:
 * `open` is the innermost one and the parent links lead outwards. Atom counts have to wait for the
 * end, since a bracket's multiplier is typed after its contents.
 */
#include "chemistry/formulareader.h"

#include <algorithm>

#include "core/checkedarithmetic.h"

namespace korvel {

namespace {

constexpr std::int64_t kCountCap = 10000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }

// A run of digits by value, saturating at the cap; `otherwise` for no digits.
std::int32_t ReadCount(std::string_view text, std::size_t& pos, std::int32_t otherwise)
{
    if (pos >= text.size() || !IsDigit(text[pos]))
        return otherwise;
    std::int64_t value = 0;
    // The cap applies at each digit, so a long run cannot overflow, yet the whole run is still
    // consumed and no digit is left over for the caller.
    while (pos < text.size() && IsDigit(text[pos]))
        value = std::min(value * 10 + (text[pos++] - '0'), kCountCap);
    return static_cast<std::int32_t>(value);
}

// The bytes of a hydrate dot at pos, 0 for none.
std::size_t DotLength(std::string_view text, std::size_t pos)
{
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with('*') || rest.starts_with('.'))
        return 1;
    if (rest.starts_with("\xC2\xB7"))
        return 2;
    if (rest.starts_with("\xE2\x80\xA2"))
        return 3;
    return 0;
}

// "^" or "{", an optional count and a sign.
std::int32_t ReadCharge(std::string_view text, std::size_t pos)
{
    // Steps over the opening mark. A sign without a number counts as 1, so "^-" gives -1 and "^3+"
    // gives 3.
    ++pos;
    const std::int32_t value = ReadCount(text, pos, 1);
    return pos < text.size() && text[pos] == '-' ? -value : value;
}

}   // namespace

Formula ReadFormula(std::string_view term)
{
    Formula formula;
    ReadFormula(term, formula);
    return formula;
}

void ReadFormula(std::string_view term, Formula& formula)
{
    // The formula may still hold the previous term, so each field is reset; clear() keeps the
    // vector's storage for reuse.
    formula.charge = 0;
    formula.electron = false;
    auto& parts = formula.parts;
    parts.clear();
    // A part takes at least one character.
    parts.reserve(term.size());
    // Tested before the main loop, which would skip the small 'e' as an unknown character. The
    // electron has no parts, only a charge.
    if (term.size() >= 2 && term[0] == 'e' && (term[1] == '^' || term[1] == '{')) {
        formula.electron = true;
        formula.charge = ReadCharge(term, 1);
        return;
    }
    int open = -1;   // the innermost group not yet closed
    auto begin = [&parts, &open](bool hydrate, std::int32_t multiplier) {
        FormulaPart group;
        group.parent = open;
        group.hydrate = hydrate;
        group.count = multiplier;
        parts.push_back(group);
        open = static_cast<int>(parts.size()) - 1;
    };
    // The end index is the current size, so a group must be closed before the next part outside it
    // is added.
    auto close = [&parts, &open] {
        parts[static_cast<std::size_t>(open)].end = static_cast<int>(parts.size());
        open = parts[static_cast<std::size_t>(open)].parent;
    };
    for (std::size_t pos = 0; pos < term.size();) {
        const char c = term[pos];
        if (c >= 'A' && c <= 'Z') {
            FormulaPart element;
            element.parent = open;
            const std::size_t symbolAt = pos;
            do
                ++pos;
            while (pos < term.size() && IsSmall(term[pos]));
            element.symbol = ElementSymbol(term.substr(symbolAt, pos - symbolAt));
            element.count = ReadCount(term, pos, 1);
            parts.push_back(element);
        } else if (c == '(' || c == '[') {
            begin(false, 1);
            ++pos;
        } else if (c == ')' || c == ']') {
            ++pos;
            const std::int32_t multiplier = ReadCount(term, pos, 1);
            // A hydrate part closes only at the next dot or the end.
            if (open >= 0 && !parts[static_cast<std::size_t>(open)].hydrate) {
                parts[static_cast<std::size_t>(open)].count = multiplier;
                close();
            }
        } else if (const std::size_t dot = DotLength(term, pos); dot > 0) {
            // Closing every open group first puts the hydrate part at the top level. In CuSO4·5H2O
            // the group is part 3 with count 5, H and O are parts 4 and 5, its end is 6, and the
            // atoms come to 10 H and 5 O.
            while (open >= 0)
                close();
            pos += dot;
            begin(true, ReadCount(term, pos, 1));
        } else if (c == '^' || c == '{') {
            // A charge ends the term; whatever follows it is not read.
            formula.charge = ReadCharge(term, pos);
            break;
        } else {
            ++pos;
        }
    }
    // Groups still open, such as a closing hydrate part, get their end here.
    while (open >= 0)
        close();
    CountAtoms(parts);
}

void CountAtoms(std::vector<FormulaPart>& parts)
{
    // Groups come before their contents, so one pass carries the multipliers down.
    for (FormulaPart& part : parts) {
        // The parent's atoms are already final at this point. In (NH4)2SO4 the group gets 1 * 2 =
        // 2, then N gets 2 and H gets 2 * 4 = 8.
        const std::int64_t outer = part.parent < 0 ? 1 : parts[static_cast<std::size_t>(part.parent)].atoms;
        part.atoms = SaturatingMultiply(outer, part.count);
    }
}

}   // namespace korvel
