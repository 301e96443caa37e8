#pragma once

#include <cstdint>

#include "text/atomentry.h"
#include "text/textorigins.h"

namespace korvel {

// The occurrence table of one term and how much of it is initialised.
struct AtomRow {
    AtomEntry* entries;
    std::int8_t& ready;
};

// Reads one bracket-free term into its element occurrences, in reading order,
// each with its own count, and its charge ("^" [count] sign, or "{" [count]
// sign "}", at the end; the electron "e^-" is a term with charge -1 and no
// atoms). Returns 0, 13 (a number above 9999) or 15 (a malformed charge),
// with `place` in bytes of the term where a refusal points.
int ReadTermAtoms(const char* term, AtomRow row, std::int32_t& charge, TextPlace& place);

}   // namespace korvel
