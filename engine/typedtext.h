#pragma once

#include <algorithm>

// Text as the user typed it, in UTF-8, and the ASCII form the engine reads:
// full-width forms become ASCII, "→" and "->" become "=", and every other
// character is kept as typed for the checks to judge.
namespace korvel {

inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters (code points) in [begin, end).
inline int CharacterCount(const char* begin, const char* end)
{
    return static_cast<int>(std::count_if(begin, end, [](char c) { return !IsContinuation(c); }));
}

// Writes the ASCII form of `typed` into `out` (zero-terminated) and, for each
// byte written and one past the end, the 0-based character of `typed` it
// stands for into `characterOf`. Returns the length, or -1 when the form
// does not fit `capacity` with its terminator.
int FoldTypedText(const char* typed, char* out, int capacity, int* characterOf);

}  // namespace korvel
