/*
 * Edits a text in place and moves an array of source positions along with it, so that a place in
 * the rewritten text can be traced back. The way back has two steps: the origins lead to a byte of
 * the text before expansion, and characterOf leads from there to a typed character.
 */
#include "text/textorigins.h"

#include <algorithm>
#include <cstring>

namespace korvel {

int InsertBytes(char* text, int capacity, int at, const char* insert)
{
    const int length = static_cast<int>(std::strlen(text));
    const int count = static_cast<int>(std::strlen(insert));
    if (at < 0 || at > length || length + count >= capacity)
        return -1;
    std::memmove(text + at + count, text + at, static_cast<size_t>(length - at + 1));
    std::memcpy(text + at, insert, static_cast<size_t>(count));
    return 0;
}

void DeleteBytes(char* text, int at, int count)
{
    const int length = static_cast<int>(std::strlen(text));
    if (at < 0 || count <= 0 || at >= length)
        return;
    count = std::min(count, length - at);
    std::memmove(text + at, text + at + count, static_cast<size_t>(length - at - count + 1));
}

CExpandedText::CExpandedText(char* text, int capacity, int* origins) : m_text(text), m_capacity(capacity), m_origins(origins)
{
    if (m_origins == nullptr)
        return;
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i <= length; ++i)
        m_origins[i] = i;
}

void CExpandedText::Cut(int at, int count)
{
    // Measured before the deletion, because the origins still have the old length and are clipped
    // by it.
    const int length = static_cast<int>(std::strlen(m_text));
    DeleteBytes(m_text, at, count);
    if (m_origins == nullptr || at < 0 || count <= 0 || at >= length)
        return;
    count = std::min(count, length - at);
    std::memmove(m_origins + at, m_origins + at + count, static_cast<size_t>(length - at - count) * sizeof(int));
}

int CExpandedText::Paste(int at, const char* insert, const int* origins)
{
    const int length = static_cast<int>(std::strlen(m_text));
    const int count = static_cast<int>(std::strlen(insert));
    // The text goes first, so a refused insert leaves the origins untouched.
    if (InsertBytes(m_text, m_capacity, at, insert) != 0)
        return -1;
    if (m_origins != nullptr) {
        std::memmove(m_origins + at + count, m_origins + at, static_cast<size_t>(length - at) * sizeof(int));
        std::memcpy(m_origins + at, origins, static_cast<size_t>(count) * sizeof(int));
    }
    return 0;
}

void LocateTypedCharacters(const TextPlace& place, const int* origins, const int* characterOf, int& at, int& length)
{
    int begin = place.begin;
    int end = place.end;
    if (origins != nullptr && !place.inTypedText) {
        begin = origins[begin];
        // The last byte is mapped, not `end`, whose byte may come from elsewhere: with origins 0,
        // 1, 5 the place [1, 2) stays [1, 2) instead of becoming [1, 5).
        end = origins[end - 1] + 1;
    }
    at = characterOf[begin] + 1;
    // Bytes of one character share its number, so a place inside it gives 0 and is raised to 1.
    length = std::max(characterOf[end] - characterOf[begin], 1);
}

}   // namespace korvel
