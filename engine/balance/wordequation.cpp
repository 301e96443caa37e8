#include "balance/wordequation.h"

#include <cstring>

#include "core/errorcodes.h"
#include "text/typedtext.h"

using namespace korvel;

namespace {

// A CJK ideograph (U+3400 on) starts at `s`: three bytes.
bool IsIdeograph(const char* s)
{
    const auto lead = static_cast<unsigned char>(s[0]);
    return (lead == 0xE3 && static_cast<unsigned char>(s[1]) >= 0x90) || (lead >= 0xE4 && lead <= 0xE9);
}

// A character of a reaction sign starts at `s`: "=", the ">" of "->" and
// "<=>", "→", "⇌", "⇋".
bool IsSignCharacter(const char* s)
{
    return *s == '=' || *s == '>' || std::strncmp(s, "\u2192", 3) == 0 || std::strncmp(s, "\u21CC", 3) == 0
           || std::strncmp(s, "\u21CB", 3) == 0;
}

// The entry's own spelling of `word`, which outlives the typed text.
std::string_view TableSpelling(const SubstanceName& entry, std::string_view word)
{
    const std::size_t at = entry.fields.find(word);
    return at == std::string_view::npos ? word : entry.fields.substr(at, word.size());
}

}   // namespace

int CWordEquation::Read(char* text, int capacity, int* characterOf, TextPlace& place)
{
    m_count = 0;
    m_taken.clear();
    // Names are Chinese: a text of ASCII alone holds none.
    const char* p = text;
    while (*p != '\0' && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    if (*p == '\0')
        return 0;
    const int length = static_cast<int>(std::strlen(text));
    // Between the first and the last character of the reaction sign stands its condition.
    int firstSign = -1;
    int lastSign = -1;
    for (int i = 0; i < length; ++i)
        if (IsSignCharacter(text + i)) {
            firstSign = firstSign < 0 ? i : firstSign;
            lastSign = i;
        }

    char out[kEquationSize];
    int outAt[kEquationSize + 1];
    int written = 0;
    int depth = 0;   // Chinese in brackets is an annotation: "(浓)"
    for (int i = 0; i < length;) {
        if (std::strchr("([{", text[i]) != nullptr)
            ++depth;
        else if (std::strchr(")]}", text[i]) != nullptr && depth > 0)
            --depth;
        int end = i;
        while (depth == 0 && end + 3 <= length && IsIdeograph(text + end))
            end += 3;
        if (end == i) {
            if (written + 1 >= capacity)
                return kErrTooLong;
            outAt[written] = characterOf[i];
            out[written++] = text[i++];
            continue;
        }
        const std::string_view word(text + i, static_cast<std::size_t>(end - i));
        const SubstanceName* entry = FindSubstanceByName(word);
        const std::string_view formula = entry != nullptr ? WrittenFormula(*entry) : std::string_view{};
        // A mixture of several substances stands for no one formula.
        const bool known = !formula.empty() && formula.find(' ') == std::string_view::npos;
        const bool inCondition = i > firstSign && i < lastSign;
        if (!known && !inCondition) {
            place.Set(i, end, true);
            return kErrUnknownName;
        }
        if (known && m_count == kMostNames) {
            place.Set(i, end, true);
            return kErrTooManyTerms;
        }
        const std::string_view kept = known ? formula : word;
        if (written + static_cast<int>(kept.size()) >= capacity)
            return kErrTooLong;
        // Each byte of the formula stands for a character of the name, so that
        // a place in the formula points into the name.
        const int characters = characterOf[end] - characterOf[i];
        for (std::size_t k = 0; k < kept.size(); ++k) {
            outAt[written] = characterOf[i] + static_cast<int>(k) * characters / static_cast<int>(kept.size());
            out[written++] = kept[k];
        }
        if (known) {
            m_taken.push_back({TableSpelling(*entry, word), entry, formula, characterOf[i], characters});
            ++m_count;
        }
        i = end;
    }
    if (m_count == 0)
        return 0;
    outAt[written] = characterOf[length];
    out[written] = '\0';
    std::memcpy(text, out, static_cast<std::size_t>(written) + 1);
    std::memcpy(characterOf, outAt, sizeof(int) * static_cast<std::size_t>(written + 1));
    return 0;
}

std::string CWordEquation::Rewritten(const char* typed, std::vector<int>& characterOf) const
{
    std::string text;
    characterOf.clear();
    int character = 0;   // of `typed`
    int written = 0;     // characters of `text`
    int next = 0;        // the next name read
    for (const char* s = typed; *s != '\0'; ++character) {
        if (next < m_count && m_taken[next].at == character) {
            const TakenName& taken = m_taken[next++];
            characterOf.insert(characterOf.end(), static_cast<std::size_t>(taken.characters), written);
            const std::size_t from = text.size();
            text += taken.formula;
            for (std::size_t b = from; b < text.size(); b += static_cast<std::size_t>(TypedCharacterBytes(text.c_str() + b)))
                ++written;
            // The name's characters are all three-byte ideographs.
            s += 3 * taken.characters;
            character += taken.characters - 1;
        } else {
            const int bytes = TypedCharacterBytes(s);
            characterOf.push_back(written++);
            text.append(s, static_cast<std::size_t>(bytes));
            s += bytes;
        }
    }
    characterOf.push_back(written);
    return text;
}
