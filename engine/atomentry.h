#pragma once

#include <cstdint>

// One element in an element table. Tables fill from index 0 without gaps and
// end at the first entry whose `occupied` is not 1.
struct AtomEntry {
    char symbol[4];   // one capital letter and at most one small letter, zero-terminated
    std::int32_t count;
    std::int8_t occupied;
};
