#pragma once

#include <cstdint>

#include "core/elementsymbol.h"

// One element in an element table. Tables fill from index 0 without gaps and
// end at the first entry whose `occupied` is not 1.
struct AtomEntry {
    korvel::ElementSymbol symbol;   // one capital letter and at most one small letter
    std::int32_t count;
    std::int8_t occupied;
};

namespace korvel {

// The initial values of the entries of occurrence tables and of the others.
inline constexpr AtomEntry kFreeAtom = {{}, -1, 0};
inline constexpr AtomEntry kFreeEntry = {{}, 0, 0};

// A table is initialised lazily: `ready` counts the entries that hold their
// initial value or a written one. Readers stop at the first free entry, so
// before entry k is written, entries up to k + 1 get their initial value.
inline void ReachEntry(AtomEntry* table, int size, std::int8_t& ready, int k, const AtomEntry& free)
{
    while (ready <= k + 1 && ready < size)
        table[ready++] = free;
}

}   // namespace korvel
