/*
 * Finds the places where a caret could be put before a charge typed without one, and writes the
 * text out for any one combination of them. The constructor collects, for each sign, the digit
 * counts that can belong to its charge; signs with none are dropped. Readings numbers the
 * combinations, and Write decodes such a number back into one way per sign. The text is kept as a
 * pointer, so it must outlive the object.
 */
#include "balance/caretlessreading.h"

#include <cstring>
#include <string_view>

#include "chemistry/knownions.h"
#include "text/notation.h"

using namespace korvel;

CCaretlessReading::CCaretlessReading(const char* text, const int* characterOf) : m_text(text)
{
    CaretlessSign found[kMostSigns];
    const int signs = FindCaretlessSigns(text, found, kMostSigns);
    for (int s = 0; s < signs; ++s) {
        const CaretlessSign sign = found[s];
        // The sign must directly follow the character before it in the caller's numbering; a gap
        // there rules it out.
        if (sign.at > 0 && characterOf[sign.at] != characterOf[sign.at - 1] + 1)
            continue;
        const std::string_view formula(text + sign.term, static_cast<std::size_t>(sign.at - sign.term));
        const bool negative = text[sign.at] == '-';
        int ways = 0;
        // The electron, with or without its coefficient: "e-", "-2e-".
        const std::size_t counted = formula.find_first_not_of("0123456789");
        if (negative && formula.substr(counted == std::string_view::npos ? formula.size() : counted) == "e") {
            // The caret goes right before the sign, since an electron's charge has no digits.
            m_ways[m_count][ways++] = 0;
        } else {
            std::size_t digits = formula.size();
            while (digits > 0 && IsDigit(formula[digits - 1]))
                --digits;
            // Moves trailing digits one by one from the formula to the charge: "SO42-" is tried as
            // SO42 with 1-, SO4 with 2- and SO with 42-.
            for (std::size_t split = formula.size(); split >= digits && split > 0 && ways < kMostWays; --split) {
                std::string_view base = formula.substr(0, split);
                // A coefficient typed before the ion ("2Fe3+", which the check reads).
                const std::size_t lead = base.find_first_not_of("0123456789/");
                if (lead != std::string_view::npos)
                    base.remove_prefix(lead);
                const std::string_view count = formula.substr(split);
                // A charge does not start with 0, and four digits at most keep the ways within
                // kMostWays.
                if (!count.empty() && (count[0] == '0' || count.size() > 4))
                    continue;
                int value = 1;
                if (!count.empty()) {
                    int pos = 0;
                    value = ReadNumber(count.data(), pos);
                }
                // A complex ion needs no entry among the known ions; only the split right after
                // its bracket gives this shape.
                const bool complex = base.size() > 2 && base.front() == '[' && base.back() == ']';
                if (complex || IsKnownIon(base, negative ? -value : value))
                    m_ways[m_count][ways++] = static_cast<int>(count.size());
                if (split == digits)
                    break;
            }
            if (ways > 0)
                m_electronsOnly = false;
        }
        // m_count has not moved, so the next sign reuses this slot.
        if (ways == 0)
            continue;
        m_signs[m_count] = sign;
        m_wayCount[m_count++] = ways;
        // Capped at one past the limit, so that many signs cannot overflow the product; once there
        // it stays there.
        m_readings = m_readings * ways > kMostReadings ? kMostReadings + 1 : m_readings * ways;
    }
}

bool CCaretlessReading::Write(int reading, char* out, int capacity, int* origin) const
{
    int length = 0;
    int next = 0;
    int caret = -1;   // the byte the next caret goes before
    auto place = [&] {
        if (next < m_count) {
            // The reading is a number in mixed base, first sign lowest: with 2 and 3 ways, reading
            // 5 picks way 1, then way 2.
            const int way = reading % m_wayCount[next];
            reading /= m_wayCount[next];
            caret = m_signs[next].at - m_ways[next][way];
        }
    };
    place();
    for (int i = 0;; ++i) {
        // Carets are met in one pass from left to right, so the signs must be stored in text
        // order.
        if (next < m_count && i == caret) {
            if (length + 1 >= capacity)
                return false;
            origin[length] = i;
            out[length++] = '^';
            ++next;
            place();
        }
        if (m_text[i] == '\0')
            break;
        // One byte is kept back for the closing zero; on false, `out` is left without it.
        if (length + 1 >= capacity)
            return false;
        origin[length] = i;
        out[length++] = m_text[i];
    }
    origin[length] = static_cast<int>(std::strlen(m_text));
    out[length] = '\0';
    return true;
}
