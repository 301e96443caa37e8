#include "text/printedforms.h"

#include <cstring>

#include "core/errorcodes.h"
#include "text/notation.h"

namespace korvel {

namespace {

// The bytes of a gas or precipitate arrow ("↑", "↓") at s, 0 for none.
int ArrowLength(const char* s)
{
    return s[0] == '\xE2' && s[1] == '\x86' && (s[2] == '\x91' || s[2] == '\x93') ? 3 : 0;
}

struct Sign {
    int length;     // 0 for no sign
    bool equals;    // a run of "="
};

// The reaction sign that starts at s: a run of "=", "<=>", "->", "→", "⇌" or "⇋".
Sign SignAt(const char* s)
{
    if (*s == '=') {
        int n = 0;
        while (s[n] == '=')
            ++n;
        return {n, true};
    }
    if (s[0] == '<' && s[1] == '=' && s[2] == '>')
        return {3, false};
    if (s[0] == '-' && s[1] == '>')
        return {2, false};
    if (s[0] == '\xE2' && ((s[1] == '\x86' && s[2] == '\x92') || (s[1] == '\x87' && (s[2] == '\x8C' || s[2] == '\x8B'))))
        return {3, false};
    return {0, false};
}

constexpr int kLongestEquals = 3;   // "===" is the longest equals sign textbooks print

// The state symbol that a group of small letters at s stands for: 1 for a
// known one, -1 for a group of small letters we do not know, 0 for no such
// group. `length` is its bytes.
int StateSymbolAt(const char* s, int& length)
{
    if (*s != '(')
        return 0;
    int n = 1;
    while (IsSmall(s[n]))
        ++n;
    if (n == 1 || s[n] != ')')
        return 0;
    length = n + 1;
    const char* const known[] = {"(s)", "(l)", "(g)", "(aq)"};
    for (const char* symbol : known)
        if (std::strncmp(s, symbol, static_cast<size_t>(length)) == 0 && symbol[length] == '\0')
            return 1;
    return -1;
}

// A "-" that takes the electron after it off its side: "-e^-", "-2e^-".
bool IsLossSign(const char* s)
{
    if (*s != '-')
        return false;
    int n = 1;
    while (IsDigit(s[n]))
        ++n;
    return s[n] == 'e' && IsChargeMarker(s[n + 1]);
}

// What becomes of each byte of the text.
enum Action : char { kKeep, kDrop, kSuffixStart, kLossSign, kSignStart };

class Reader {
public:
    Reader(char* text, PrintedForms& forms, TextPlace& place)
        : m_text(text), m_length(static_cast<int>(std::strlen(text))), m_forms(forms), m_place(place)
    {
        std::memset(m_action, kKeep, static_cast<size_t>(m_length));
    }

    int Read()
    {
        if (const int code = FindSign(); code != 0)
            return code;
        return FindAnnotations();
    }

    // Writes the formula text over the text, and the characters in step.
    void Compact(int* characterOf)
    {
        int out = 0;
        for (int i = 0; i < m_length; ++i) {
            switch (m_action[i]) {
            case kDrop:
                continue;
            case kSuffixStart:
                if (m_forms.suffixCount < kMaxTerms) {
                    PrintedForms::Suffix& suffix = m_forms.suffixes[m_forms.suffixCount++];
                    int n = 0;
                    for (int j = i; j < m_length && (j == i || m_action[j] == kDrop) && n < kSuffixSize - 1; ++j)
                        suffix.text[n++] = m_text[j];
                    suffix.text[n] = '\0';
                    suffix.at = out;
                }
                continue;
            case kLossSign:
                if (m_forms.lossCount < kMaxTerms)
                    m_forms.losses[m_forms.lossCount++] = out + 1;
                characterOf[out] = characterOf[i];
                m_text[out++] = '+';
                continue;
            case kSignStart:
                characterOf[out] = characterOf[i];
                m_text[out++] = '=';
                continue;
            default:
                characterOf[out] = characterOf[i];
                m_text[out++] = m_text[i];
            }
        }
        characterOf[out] = characterOf[m_length];
        m_text[out] = '\0';
    }

private:
    int Refuse(int begin, int end, int code)
    {
        m_place.Set(begin, end);
        return code;
    }

    void Mark(int begin, int end, Action first)
    {
        m_action[begin] = first;
        std::memset(m_action + begin + 1, kDrop, static_cast<size_t>(end - begin - 1));
    }

    // The reaction sign that starts at i, 0 for none: the sign of a charge
    // before ">" is no arrow.
    Sign SignHere(int i) const
    {
        if (m_text[i] == '-' && IsChargeSign(m_text, m_text + i))
            return {0, false};
        return SignAt(m_text + i);
    }

    // The sign, and a condition between two equals signs. Signs that cannot
    // stand together (an arrow beside a second sign, "====") each become one
    // "=", or stay as typed where too long, so that the checks that come
    // first still speak first and the second "=" is refused where it stands.
    int FindSign()
    {
        constexpr int kMostRuns = 3;
        int begin[kMostRuns] = {};
        int end[kMostRuns] = {};
        int runs = 0;
        bool arrows = false;
        bool tooLong = false;
        for (int i = 0; i < m_length;) {
            const Sign sign = SignHere(i);
            if (sign.length == 0) {
                ++i;
                continue;
            }
            arrows = arrows || !sign.equals;
            tooLong = tooLong || (sign.equals && sign.length > kLongestEquals);
            if (runs < kMostRuns) {
                begin[runs] = i;
                end[runs] = i + sign.length;
            }
            ++runs;
            i += sign.length;
        }
        if (runs == 0)
            return 0;
        if (tooLong || (arrows && runs > 1)) {
            for (int i = 0; i < m_length;) {
                const Sign sign = SignHere(i);
                if (sign.length > 0 && !(sign.equals && sign.length > kLongestEquals))
                    Mark(i, i + sign.length, kSignStart);
                i += sign.length > 0 ? sign.length : 1;
            }
            return 0;
        }
        if (runs > 2)
            return Refuse(end[1], begin[2], kErrTwoConditions);
        const int signBegin = begin[0];
        const int signEnd = end[runs - 1];
        for (int i = end[0]; runs == 2 && i < begin[1]; ++i) {
            if (m_text[i] == '+')
                return Refuse(i, i + 1, kErrPlusInCondition);
            if (static_cast<unsigned char>(m_text[i]) < 0x20 || m_text[i] == '\x7F')
                return Refuse(i, i + 1, kErrIllegalChar);
        }
        std::memcpy(m_forms.sign, m_text + signBegin, static_cast<size_t>(signEnd - signBegin));
        m_forms.sign[signEnd - signBegin] = '\0';
        Mark(signBegin, signEnd, kSignStart);
        return 0;
    }

    // Whether a term ends just before `at`: a formula or charge character.
    bool FollowsTerm(int at) const
    {
        if (at == 0)
            return false;
        const char p = m_text[at - 1];
        return IsLetter(p) || IsDigit(p) || IsClosing(p) || p == '}'
            || ((p == '+' || p == '-') && IsChargeSign(m_text, m_text + at - 1));
    }

    // Whether `at` follows a caret and digits only: inside a charge.
    bool AfterCaret(int at) const
    {
        while (at > 0 && IsDigit(m_text[at - 1]))
            --at;
        return at > 0 && m_text[at - 1] == '^';
    }

    // Whether the term ends at `at`: the text's end, a separator, the sign,
    // a loss sign, or another annotation (refused as a second one).
    bool EndsTerm(int at) const
    {
        int length = 0;
        return m_text[at] == '\0' || m_text[at] == '+' || m_text[at] == '=' || m_action[at] == kSignStart
            || IsLossSign(m_text + at) || ArrowLength(m_text + at) > 0 || StateSymbolAt(m_text + at, length) != 0;
    }

    int FindAnnotations()
    {
        int depth = 0;
        bool inBraces = false;   // a charge in braces: its text is the charge's, malformed or not
        int lastEnd = -1;        // where the latest annotation ended
        for (int i = 0; i < m_length;) {
            if (m_action[i] != kKeep || inBraces) {
                inBraces = m_action[i] == kKeep && m_text[i] != '}';
                ++i;
                continue;
            }
            if (m_text[i] == '{') {
                inBraces = true;
                ++i;
                continue;
            }
            if (AfterCaret(i)) {   // "^3(g)+": the charge's text, malformed
                ++i;
                continue;
            }
            int length = ArrowLength(m_text + i);
            const int state = length > 0 ? 0 : StateSymbolAt(m_text + i, length);
            const bool known = length > 0 && state >= 0;
            // A group of small letters we do not know is a state symbol only
            // where one could stand; elsewhere the letter case is at fault.
            const bool unknown = state < 0 && depth == 0 && i != lastEnd && FollowsTerm(i) && EndsTerm(i + length);
            if (known || unknown) {
                if (depth > 0)
                    return Refuse(i, i + length, kErrAnnotationInGroup);
                if (i == lastEnd || !FollowsTerm(i) || !EndsTerm(i + length))
                    return Refuse(i, i + length, kErrMisplacedAnnotation);
                if (unknown)
                    return Refuse(i, i + length, kErrUnknownState);
                Mark(i, i + length, kSuffixStart);
                lastEnd = i + length;
                i += length;
                continue;
            }
            if (IsLossSign(m_text + i) && !IsChargeSign(m_text, m_text + i) && (FollowsTerm(i) || i == lastEnd)) {
                m_action[i] = kLossSign;
                ++i;
                continue;
            }
            depth += IsOpening(m_text[i]) ? 1 : IsClosing(m_text[i]) ? -1 : 0;
            ++i;
        }
        return 0;
    }

    char* m_text;
    int m_length;
    PrintedForms& m_forms;
    TextPlace& m_place;
    char m_action[kEquationSize];
};

// Whether the text is formulas and one "=" only, as most equations are
// typed: no byte that could begin another sign, an annotation or a loss.
bool FormulasOnly(const char* text)
{
    int equals = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (static_cast<unsigned char>(c) >= 0x80 || c == '-' || c == '<' || c == '>' || (c == '(' && IsSmall(p[1])))
            return false;
        equals += c == '=' ? 1 : 0;
    }
    return equals == 1;
}

}  // namespace

int TakeOutPrintedForms(char* text, int* characterOf, PrintedForms& forms, TextPlace& place)
{
    forms.sign[0] = '\0';
    forms.suffixCount = 0;
    forms.lossCount = 0;
    if (FormulasOnly(text)) {
        std::memcpy(forms.sign, "=", 2);
        return 0;
    }
    Reader reader(text, forms, place);
    if (const int code = reader.Read(); code != 0)
        return code;
    reader.Compact(characterOf);
    return 0;
}

}  // namespace korvel
