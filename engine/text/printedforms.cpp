#include "text/printedforms.h"

#include <cstring>
#include <string_view>

#include "core/errorcodes.h"
#include "text/copiedforms.h"
#include "text/notation.h"

namespace korvel {

namespace {

// The bytes of a gas or precipitate arrow ("↑", "↓") at s, 0 for none.
int ArrowLength(const char* s) { return s[0] == '\xE2' && s[1] == '\x86' && (s[2] == '\x91' || s[2] == '\x93') ? 3 : 0; }

struct Sign {
    int length;    // 0 for no sign
    bool equals;   // a run of "="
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
enum Action : char { kKeep, kDrop, kSuffixStart, kAnnotationStart, kLossSign, kSignStart, kSignPart, kReplace };

class Reader {
public:
    Reader(char* text, PrintedForms& forms, TextPlace& place) : m_text(text), m_forms(forms), m_place(place) { Restart(); }

    // Reads the text again from the start, as the latest Compact left it.
    void Restart()
    {
        m_length = static_cast<int>(std::strlen(m_text));
        std::memset(m_action, kKeep, static_cast<size_t>(m_length));
    }

    // Writes the formula text over the text, with the characters as given in
    // step; the sign and its condition stay as they are when `keepSign`.
    void Compact(int* characterOf, bool keepSign = false)
    {
        int out = 0;
        auto put = [&](int i, char c) {
            characterOf[out] = characterOf[i];
            m_text[out++] = c;
        };
        for (int i = 0; i < m_length; ++i) {
            if (keepSign && (m_action[i] == kSignStart || m_action[i] == kSignPart)) {
                put(i, m_text[i]);
                continue;
            }
            switch (m_action[i]) {
            case kDrop:
            case kSignPart: continue;
            case kSuffixStart: Keep(i, out, m_forms.suffixes, m_forms.suffixCount, kMaxTerms); continue;
            case kAnnotationStart:
                Keep(i, out, m_forms.annotations, m_forms.annotationCount, kMaxTerms * kMaxTermAnnotations);
                continue;
            case kLossSign:
                if (m_forms.lossCount < kMaxTerms)
                    m_forms.losses[m_forms.lossCount++] = out + 1;
                put(i, '+');
                continue;
            case kSignStart: put(i, '='); continue;
            case kReplace: put(i, m_with[i]); continue;
            default: put(i, m_text[i]);
            }
        }
        characterOf[out] = characterOf[m_length];
        m_text[out] = '\0';
    }

    // The sign and its condition first, then the copied forms outside them.
    int FindSignAndCopiedForms()
    {
        if (const int code = FindSign(); code != 0)
            return code;
        return FindCopiedForms();
    }

    // The forms of copied text, outside the sign and its condition: blanks
    // between terms are dropped, real subscripts and superscripts, dashes
    // where a minus stands and "^{" become the plain forms. Annotations are
    // passed over whole, for FindAnnotations.
    int FindCopiedForms()
    {
        int superscriptsEnd = -1;   // where the latest run of superscripts ended
        int subscriptsEnd = -1;
        for (int i = 0; i < m_length;) {
            const char* s = m_text + i;
            char c = 0;
            int n = 0;
            if (m_action[i] != kKeep) {
                ++i;
            } else if ((n = AnnotationLength(s)) > 0) {
                m_forms.copied = true;
                i += n;
            } else if (BlankLength(s) > 0) {
                if (const int code = DropBlanks(i); code != 0)
                    return code;
            } else if ((n = SubscriptAt(s, c)) > 0) {
                Replace(i, n, c);
                i += n;
                subscriptsEnd = i;
            } else if ((n = SuperscriptAt(s, c)) > 0) {
                // The first of a run is the caret, unless one was typed.
                if (i != superscriptsEnd && !(i > 0 && m_text[i - 1] == '^')) {
                    Replace(i, n, '^');
                    m_action[i + 1] = kReplace;
                    m_with[i + 1] = c;
                } else {
                    Replace(i, n, c);
                }
                i += n;
                superscriptsEnd = i;
            } else if (s[0] == '^' && s[1] == '{' && !(i > 0 && m_text[i - 1] == '^')) {
                m_action[i++] = kDrop;   // "^{2+}" is the charge in braces "{2+}"; "^^{" stays malformed
                m_forms.copied = true;
            } else if ((n = DashLength(s)) > 0 && s[n] != '>'   // "–>" is no arrow
                       && (i == superscriptsEnd || i == subscriptsEnd || MinusStandsAt(i, n))) {
                Replace(i, n, '-');
                i += n;
            } else {
                ++i;
            }
        }
        return 0;
    }

    // Keeps the suffix or annotation that starts at byte i of the text, which
    // ends the formula text at `out`, with its text.
    void Keep(int i, int out, PrintedForms::Suffix* table, int& count, int room)
    {
        if (count == room)
            return;
        PrintedForms::Suffix& suffix = table[count++];
        suffix.at = out;
        suffix.text = m_forms.textsUsed;
        for (int j = i; j < m_length && (j == i || m_action[j] == kDrop); ++j)
            m_forms.texts[m_forms.textsUsed++] = m_text[j];
        m_forms.texts[m_forms.textsUsed++] = '\0';
    }

    // Bytes [i, i + n) read as the one character c.
    void Replace(int i, int n, char c)
    {
        m_action[i] = kReplace;
        m_with[i] = c;
        std::memset(m_action + i + 1, kDrop, static_cast<size_t>(n - 1));
        m_forms.copied = true;
    }

    // Whether a dash at i stands where a minus would: after a formula, a
    // charge's count or its caret ("Cl–", "SO4^2–"), or before an electron
    // given off ("–2e").
    bool MinusStandsAt(int i, int n) const
    {
        if (i > 0 && m_action[i - 1] == kKeep) {
            const char p = m_text[i - 1];
            if (IsLetter(p) || IsDigit(p) || p == ')' || p == ']' || p == '}' || IsChargeMarker(p))
                return true;
        }
        int j = i + n;
        while (IsDigit(m_text[j]))
            ++j;
        return m_text[j] == 'e';
    }

    // The blanks that start at i, which must stand between terms, beside a
    // sign, or before an arrow, a state symbol or an annotation. A blank
    // inside a formula, or in place of a term, is refused where it stands.
    int DropBlanks(int& i)
    {
        int end = i;
        while (end < m_length && m_action[end] == kKeep && BlankLength(m_text + end) > 0)
            end += BlankLength(m_text + end);
        const char* next = m_text + end;
        const char before = i > 0 ? m_text[i - 1] : '\0';
        const bool edge = i == 0 || end == m_length;
        const bool afterSign = i > 0 && InSign(i - 1);
        const bool beforeSign = end < m_length && InSign(end);
        int length = 0;
        const bool beforeSuffix = ArrowLength(next) > 0 || StateSymbolAt(next, length) != 0 || AnnotationLength(next) > 0;
        const bool besideSeparator = before == '+' || before == '-' || *next == '+' || *next == '-';
        // A plus after a blank or a sign separates; one right after a formula may be its charge.
        const int plus = i - 1;
        const bool blankBeforePlus = (plus >= 1 && BlankLength(m_text + plus - 1) == 1)
                                     || (plus >= 3 && BlankLength(m_text + plus - 3) == 3);
        const bool separatorBefore = afterSign || (before == '+' && (plus == 0 || blankBeforePlus || InSign(plus - 1)));
        const bool inPlaceOfTerm = separatorBefore && (beforeSign || *next == '+');
        // After "^" or "{" a blank stands inside a charge ("Fe^ +").
        const bool inCharge = IsChargeMarker(before);
        // Dropped, it would join an arrow's pieces to the sign ("< =>", "<= >").
        const bool inArrow = (beforeSign && !afterSign && (before == '<' || before == '=' || before == '>'))
                             || (afterSign && !beforeSign && (*next == '=' || *next == '>'));
        if (inPlaceOfTerm || inCharge || inArrow || !(edge || afterSign || beforeSign || beforeSuffix || besideSeparator))
            return Refuse(i, i + BlankLength(m_text + i), kErrIllegalChar);
        std::memset(m_action + i, kDrop, static_cast<size_t>(end - i));
        m_forms.copied = true;
        i = end;
        return 0;
    }

    int Refuse(int begin, int end, int code)
    {
        m_place.Set(begin, end);
        return code;
    }

    void Mark(int begin, int end, Action first)
    {
        m_action[begin] = first;
        std::memset(m_action + begin + 1, first == kSignStart ? kSignPart : kDrop, static_cast<size_t>(end - begin - 1));
    }

    bool InSign(int i) const { return m_action[i] == kSignStart || m_action[i] == kSignPart; }

    // The reaction sign that starts at i, 0 for none: the sign of a charge
    // before ">" is no arrow.
    Sign SignHere(int i) const
    {
        if (m_text[i] == '-' && IsChargeSign(m_text, m_text + i))
            return {0, false};
        return SignAt(m_text + i);
    }

    // The sign, and a condition between two equals signs or two like arrows
    // ("→点燃→", "->MnO2->"). Signs that cannot stand together (an arrow
    // beside a different sign, "====") each become one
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
        // "→" or "->" twice, the condition between them, as worksheets print the 文字表达式.
        const auto run = [this, &begin, &end](int k) {
            return std::string_view(m_text + begin[k], static_cast<std::size_t>(end[k] - begin[k]));
        };
        const bool likeArrows = arrows && runs == 2 && (run(0) == "->" || run(0) == "\u2192") && run(0) == run(1);
        if (tooLong || (arrows && runs > 1 && !likeArrows)) {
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
        // What stands between two signs and is a term of the equation, or
        // begins with a digit, is no condition: the second sign is refused.
        if (runs == 2 && !IsCondition(end[0], begin[1], begin[0], end[1])) {
            Mark(begin[0], end[0], kSignStart);
            Mark(begin[1], end[1], kSignStart);
            return 0;
        }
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

    // Whether text [begin, end), between the signs [signBegin, signEnd), can
    // be a condition: it does not begin with a digit, and it is not one of
    // the terms outside the signs.
    bool IsCondition(int begin, int end, int signBegin, int signEnd) const
    {
        auto trim = [this](int& from, int& to) {
            while (from < to && BlankLength(m_text + from) > 0)
                from += BlankLength(m_text + from);
            while (to > from && (BlankLength(m_text + to - 1) == 1 || (to - from >= 3 && BlankLength(m_text + to - 3) == 3)))
                to -= BlankLength(m_text + to - 1) == 1 ? 1 : 3;
        };
        trim(begin, end);
        // A coefficient before a formula ("=2O="), not a temperature ("=500℃=").
        int digits = begin;
        while (digits < end && IsDigit(m_text[digits]))
            ++digits;
        if (digits > begin && (digits == end || IsLetter(m_text[digits]) || IsOpening(m_text[digits])))
            return false;
        const int sides[2][2] = {{0, signBegin}, {signEnd, m_length}};
        for (const auto& side : sides) {
            for (int from = side[0]; from <= side[1];) {
                int to = static_cast<int>(FindSeparator(m_text + from, m_text + side[1], '+') - m_text);
                const int next = to + 1;
                trim(from, to);
                // An empty term ("Na++") is no condition of blanks; a term is
                // itself, or its formula without its annotations ("H2O(溶液)").
                int formulaEnd = to;
                for (int k = from; k < to; ++k)
                    if (const int annotation = AnnotationLength(m_text + k); annotation > 0 && OnlyAnnotations(k, to)) {
                        formulaEnd = k;
                        break;
                    }
                for (const int termEnd : {to, formulaEnd})
                    if (termEnd - from == end - begin && termEnd > from
                        && std::memcmp(m_text + from, m_text + begin, static_cast<size_t>(termEnd - from)) == 0)
                        return false;
                from = next;
            }
        }
        return true;
    }

    // Whether [at, end) is annotations alone, blanks between them allowed.
    bool OnlyAnnotations(int at, int end) const
    {
        while (at < end) {
            const int length = AnnotationLength(m_text + at) > 0 ? AnnotationLength(m_text + at) : BlankLength(m_text + at);
            if (length == 0)
                return false;
            at += length;
        }
        return true;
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
               || IsLossSign(m_text + at) || ArrowLength(m_text + at) > 0 || StateSymbolAt(m_text + at, length) != 0
               || AnnotationLength(m_text + at) > 0;
    }

    // An annotation at i, directly after a formula, its charge or another
    // annotation, and before the term ends: 0, or the refusal.
    int TakeAnnotation(int i, int length, int depth, int afterSuffix, int& annotations)
    {
        if (depth > 0)
            return Refuse(i, i + length, kErrAnnotationInGroup);
        annotations = i == m_lastAnnotationEnd ? annotations + 1 : 1;
        if (i == afterSuffix || !FollowsTerm(i) || !EndsTerm(i + length) || annotations > kMaxTermAnnotations)
            return Refuse(i, i + length, kErrMisplacedAnnotation);
        Mark(i, i + length, kAnnotationStart);
        m_lastAnnotationEnd = i + length;
        return 0;
    }

    int FindAnnotations()
    {
        int depth = 0;
        bool inBraces = false;   // a charge in braces: its text is the charge's, malformed or not
        int lastEnd = -1;        // where the latest arrow or state symbol ended
        int annotations = 0;     // in the latest run of annotations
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
            if (const int annotation = AnnotationLength(m_text + i); annotation > 0) {
                if (const int code = TakeAnnotation(i, annotation, depth, lastEnd, annotations); code != 0)
                    return code;
                i += annotation;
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

private:
    char* m_text;
    int m_length = 0;
    PrintedForms& m_forms;
    TextPlace& m_place;
    int m_lastAnnotationEnd = -1;
    char m_action[kEquationSize];
    char m_with[kEquationSize];   // what a kReplace byte reads as
};

// Whether the text is formulas and one "=" only, as most equations are
// typed: no byte that could begin another sign, an annotation or a loss.
// Sets `plusEndsTerm` as PrintedForms has it.
bool FormulasOnly(const char* text, bool& plusEndsTerm)
{
    int equals = 0;
    plusEndsTerm = false;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (static_cast<unsigned char>(c) >= 0x80 || c == '-' || c == '<' || c == '>' || (c == '(' && IsSmall(p[1]))
            || c == ' ' || c == '\t' || (c == '^' && p[1] == '{'))
            return false;
        equals += c == '=' ? 1 : 0;
        plusEndsTerm = plusEndsTerm || (c == '+' && (p[1] == '+' || p[1] == '=' || p[1] == '\0'));
    }
    return equals == 1;
}

}   // namespace

void ClearForms(PrintedForms& forms)
{
    forms.sign[0] = '\0';
    forms.suffixCount = 0;
    forms.lossCount = 0;
    forms.annotationCount = 0;
    forms.textsUsed = 0;
    forms.copied = false;
}

int MakeCopiedFormsPlain(char* text, int* characterOf, PrintedForms& forms, TextPlace& place)
{
    ClearForms(forms);
    forms.formulasOnly = FormulasOnly(text, forms.plusEndsTerm);
    if (forms.formulasOnly)
        return 0;
    Reader reader(text, forms, place);
    if (const int code = reader.FindSignAndCopiedForms(); code != 0)
        return code;
    if (forms.copied)
        reader.Compact(characterOf, true);
    const bool copied = forms.copied;
    ClearForms(forms);
    forms.copied = copied;
    return 0;
}

int TakeOutPrintedForms(char* text, int* characterOf, PrintedForms& forms, TextPlace& place)
{
    const bool copied = forms.copied;
    ClearForms(forms);
    // Formulas only, as the first pass found: the carets put before charges
    // typed without one change nothing of that.
    if (forms.formulasOnly) {
        std::memcpy(forms.sign, "=", 2);
        return 0;
    }
    // The annotations are read once the copied forms are plain.
    Reader reader(text, forms, place);
    if (const int code = reader.FindSignAndCopiedForms(); code != 0)
        return code;
    reader.Compact(characterOf);
    reader.Restart();
    if (const int code = reader.FindAnnotations(); code != 0)
        return code;
    reader.Compact(characterOf);
    forms.copied = forms.copied || copied;
    return 0;
}

}   // namespace korvel
