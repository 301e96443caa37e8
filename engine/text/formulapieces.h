#pragma once

#include <cstddef>
#include <string_view>

#include "text/notation.h"

namespace korvel {

// A piece of a typed formula as it prints: a character on the line, an atom
// count or group multiplier (a subscript), the number after a hydrate dot (on
// the line), the dot itself, or a closing charge (a superscript).
struct FormulaPiece {
    enum Kind { Character, Count, DotNumber, Dot, Charge };
    Kind kind;
    std::string_view text;   // as typed: one character, the digits, the dot; a charge's digits only ("" for 1)
    std::size_t at;          // where the piece begins in the formula
    char sign = '+';         // of a charge
};

// Calls `visit` with each piece of `formula` in turn, "^2-" and "{2-}" alike.
template <typename Visit>
void ForEachFormulaPiece(std::string_view formula, Visit&& visit)
{
    bool afterDot = false;
    for (std::size_t i = 0; i < formula.size();) {
        const char c = formula[i];
        const std::size_t rest = formula.size() - i;
        if (const int dot = DotLength(formula.data() + i); dot > 0 && static_cast<std::size_t>(dot) <= rest) {
            visit(FormulaPiece{FormulaPiece::Dot, formula.substr(i, static_cast<std::size_t>(dot)), i});
            i += static_cast<std::size_t>(dot);
            afterDot = true;
            continue;
        }
        if (IsDigit(c) || IsChargeMarker(c)) {
            const std::size_t digits = IsDigit(c) ? i : i + 1;
            std::size_t end = digits;
            while (end < formula.size() && IsDigit(formula[end]))
                ++end;
            if (IsDigit(c)) {
                visit(FormulaPiece{afterDot ? FormulaPiece::DotNumber : FormulaPiece::Count, formula.substr(i, end - i), i});
                i = end;
            } else {
                const char sign = end < formula.size() ? formula[end] : '+';
                visit(FormulaPiece{FormulaPiece::Charge, formula.substr(digits, end - digits), i, sign});
                i = end + 1;
                if (c == '{' && i < formula.size() && formula[i] == '}')
                    ++i;
            }
            afterDot = false;
            continue;
        }
        // A whole UTF-8 sequence, so that a character beyond ASCII is one piece.
        const auto lead = static_cast<unsigned char>(c);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        visit(FormulaPiece{FormulaPiece::Character, formula.substr(i, length < rest ? length : rest), i});
        i += length < rest ? length : rest;
        afterDot = false;
    }
}

}   // namespace korvel
