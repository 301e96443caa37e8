#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace korvel {

// An element symbol as written: up to three letters in four zero-padded
// bytes, so that two symbols compare as one 32-bit word in the loops that
// read atoms and build the element matrix. Tables of atoms are built for
// every equation, so the default constructor leaves the bytes unset;
// `ElementSymbol{}` is the empty symbol.
class ElementSymbol {
public:
    static constexpr std::size_t kMaxLetters = 3;

    ElementSymbol() = default;

    // The first three letters of `letters`.
    constexpr explicit ElementSymbol(std::string_view letters) : m_letters{}
    {
        for (std::size_t i = 0; i < letters.size() && i < kMaxLetters; ++i)
            m_letters[i] = letters[i];
    }

    constexpr std::string_view Text() const
    {
        const std::size_t length = m_letters[0] == '\0' ? 0 : m_letters[1] == '\0' ? 1 : m_letters[2] == '\0' ? 2 : 3;
        return {m_letters, length};
    }

    constexpr bool Empty() const { return m_letters[0] == '\0'; }

    constexpr bool operator==(const ElementSymbol& other) const { return Word() == other.Word(); }

    // Alphabetical, a symbol before the longer ones it begins ("H", "He", "Hg").
    constexpr std::strong_ordering operator<=>(const ElementSymbol& other) const { return Key() <=> other.Key(); }

private:
    // The builtin, since the web build's standard library has no std::bit_cast.
    constexpr std::uint32_t Word() const { return __builtin_bit_cast(std::uint32_t, m_letters); }

    // The bytes first letter first: zero padding sorts before every letter.
    constexpr std::uint32_t Key() const
    {
        std::uint32_t key = 0;
        for (char letter : m_letters)
            key = key << 8 | static_cast<unsigned char>(letter);
        return key;
    }

    char m_letters[kMaxLetters + 1];
};

static_assert(sizeof(ElementSymbol) == 4 && alignof(ElementSymbol) == 1);
static_assert(std::is_trivially_default_constructible_v<ElementSymbol> && std::is_trivially_copyable_v<ElementSymbol>);

}   // namespace korvel
