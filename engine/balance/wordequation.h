#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chemistry/substancenames.h"
#include "core/equationlimits.h"
#include "text/textorigins.h"

// An equation typed with names, as textbooks print the 文字表达式
// ("高锰酸钾=△=锰酸钾+二氧化锰+氧气"): each name, and each 俗名, becomes the
// formula the names table gives it before the equation is read. A word in
// the condition that names no substance ("点燃", "加热") stays as typed; a
// word in a term that names none is refused.
class CWordEquation {
public:
    struct TakenName {
        std::string_view name;
        const korvel::SubstanceName* entry;
        std::string_view formula;
        int at;           // its first typed character, from 0
        int characters;   // and how many
    };

    // Rewrites `text` (as folded, `capacity` bytes) in place and keeps
    // `characterOf` (a typed character for each byte and one past the end)
    // in step: the bytes of a formula stand for the characters of its name.
    // Returns 0, kErrUnknownName with `place` on the word, kErrTooLong, or
    // kErrTooManyTerms past kMostNames names.
    int Read(char* text, int capacity, int* characterOf, korvel::TextPlace& place);
    // No names: for a text of ASCII alone, which can hold none.
    void Clear()
    {
        m_taken.clear();
        m_count = 0;
    }

    // The names read, in the order typed.
    int Count() const { return m_count; }
    const TakenName& Taken(int k) const { return m_taken[k]; }
    // `typed` (zero-terminated: the text Read's characters count in) with each name read
    // written as its formula, and into `characterOf` for each of its
    // characters, and one past the end, the character of the result it
    // became (a name's characters, its formula's first).
    std::string Rewritten(const char* typed, std::vector<int>& characterOf) const;

private:
    static constexpr int kMostNames = 2 * korvel::kMaxTerms;   // the terms and the condition's
    // Filled only where names were typed: an equation of formulas pays nothing for it.
    std::vector<TakenName> m_taken;
    int m_count = 0;
};
