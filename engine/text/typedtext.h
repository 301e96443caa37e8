#pragma once

#include <algorithm>

#include "core/equationlimits.h"

// Text as the user typed it, in UTF-8, and the form the engine reads:
// full-width forms become ASCII, a byte-order mark at the start (editors
// that save UTF-8 with one) is dropped, and every other character is kept
// as typed for the later steps to judge.
namespace korvel {

inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters (code points) in [begin, end).
inline int CharacterCount(const char* begin, const char* end)
{
    return static_cast<int>(std::count_if(begin, end, [](char c) { return !IsContinuation(c); }));
}

// The bytes of the character at `s` (zero-terminated), as the folding
// counts them: a byte that starts no well-formed sequence is one of its own.
int TypedCharacterBytes(const char* s);

// What the fold saw on its one pass, so that the name reading can pass
// over an equation typed in ASCII, which holds no names, without a look of
// its own.
struct FoldedText {
    int length = -1;
    int typedBytes = 0;         // the bytes of what was typed
    bool beyondAscii = false;   // a character beyond ASCII is kept as typed
};

// Writes the folded form of `typed` into `out` (zero-terminated) and, for
// each byte written and one past the end, the 0-based character of `typed`
// it stands for into `characterOf`. Its length is -1, with `out` empty,
// when `typed` has more than kMaxEquationCharacters characters or its form
// does not fit `capacity` with its terminator.
FoldedText FoldTypedText(const char* typed, char* out, int capacity, int* characterOf);

}   // namespace korvel
