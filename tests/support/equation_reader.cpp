#include "equation_reader.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "chemistry/knownions.h"
#include "chemistry/substancenames.h"
#include "solve/exactbalance.h"

namespace {

// The documented limits, restated here rather than taken from the engine.
constexpr std::size_t kLongestText = 999;
constexpr std::size_t kLongestSide = 49;
constexpr std::size_t kMostTerms = 20;
constexpr std::int64_t kLargestNumber = 9999;
// Readings of caret-less plus signs tried before the question is left open.
constexpr std::size_t kMostCaretlessReadings = 4096;
// The engine tries every reading of up to six plus signs after digits, each
// read two ways, and 64 readings of more; past six, a balanceable reading
// may go unseen.
constexpr std::size_t kMostTwoWayPluses = 6;

constexpr std::string_view kByteOrderMark = "\uFEFF";
// Reaction signs other than runs of "=".
constexpr std::string_view kArrows[] = {"<=>", "->", "\u2192", "\u21CC", "\u21CB"};
// What may directly follow a term.
constexpr std::string_view kAnnotations[] = {"\u2191", "\u2193", "(s)", "(l)", "(g)", "(aq)"};

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

unsigned Byte(std::string_view text, std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; }

// The bytes of the well-formed UTF-8 sequence that starts text[i]; 0 where
// none does (a stray continuation byte, an overlong form, a surrogate, a
// truncated sequence or a code point past U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const unsigned lead = Byte(text, i);
    const auto inRange = [&text](std::size_t k, unsigned low, unsigned high) {
        return Byte(text, k) >= low && Byte(text, k) <= high;
    };
    if (lead <= 0x7F)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return inRange(i + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return inRange(i + 1, low, high) && inRange(i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return inRange(i + 1, low, high) && inRange(i + 2, 0x80, 0xBF) && inRange(i + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The code point of a sequence of SequenceLength's; a byte that is not
// UTF-8 stands for itself.
char32_t CodePoint(std::string_view text, std::size_t i, std::size_t length)
{
    if (length == 1)
        return Byte(text, i);
    char32_t code = Byte(text, i) & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (Byte(text, i + k) & 0x3F);
    return code;
}

// Characters, not bytes, of well-formed UTF-8: a continuation byte adds none.
std::size_t Characters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text with the full-width forms U+FF01 to U+FF5E as ASCII; bytes that
// are not UTF-8 stay as they are.
std::string FullWidthAsAscii(std::string_view text)
{
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::max<std::size_t>(SequenceLength(text, i), 1);
        const char32_t code = CodePoint(text, i, length);
        if (code >= 0xFF01 && code <= 0xFF5E)
            ascii += static_cast<char>(code - 0xFEE0);
        else
            ascii += text.substr(i, length);
        i += length;
    }
    return ascii;
}

bool StartsWith(std::string_view text, std::size_t i, std::string_view prefix)
{
    return text.substr(i, prefix.size()) == prefix;
}

// The bytes of the hydrate dot that starts text[i]: "·", "•", "*" or ".".
std::size_t DotAt(std::string_view text, std::size_t i)
{
    if (text.substr(i, 1) == "*" || text.substr(i, 1) == ".")
        return 1;
    if (StartsWith(text, i, "\u00B7"))
        return 2;
    if (StartsWith(text, i, "\u2022"))
        return 3;
    return 0;
}

// Whether text[i] is the "+" or "-" of a charge: after "^" or "{" and an
// optional count.
bool IsChargeSign(std::string_view text, std::size_t i)
{
    if (text[i] != '+' && text[i] != '-')
        return false;
    while (i > 0 && IsDigit(text[i - 1]))
        --i;
    return i > 0 && (text[i - 1] == '^' || text[i - 1] == '{');
}

// A digit run by value; any run above the limit reads as one more than it.
std::int64_t ValueOf(std::string_view digits)
{
    std::int64_t value = 0;
    for (char c : digits)
        value = std::min(value * 10 + (c - '0'), kLargestNumber + 1);
    return value;
}

// One element symbol of a term with its count as it reads once the groups
// around it are multiplied out: a typed count becomes the product, a symbol
// without one takes the group's multiplier as typed.
struct Atom {
    std::string symbol;
    std::string count;   // empty: no count, which means 1
};

// Reads one term:
//   term    := "e" charge | formula { dot [number] formula } [charge]
//   formula := item+ ; item := symbol [count] | "(" item+ ")" [multiplier] | "[" item+ "]" [multiplier]
//   charge  := "^" [count] sign | "{" [count] sign "}"
class TermReader {
public:
    explicit TermReader(std::string_view term) : m_text(term) {}

    bool Read(std::vector<Atom>& atoms, std::int64_t& charge, std::string& problem)
    {
        charge = 0;
        if (m_text.size() > 1 && m_text[0] == 'e' && (m_text[1] == '^' || m_text[1] == '{')) {
            m_pos = 1;
            if (!ReadCharge(charge))
                return Fail(problem);
            if (charge != -1) {
                m_problem = "an electron whose charge is not -1";
                return Fail(problem);
            }
            ++m_chargeLength;   // the "e" stays too
        } else {
            if (!ReadItems(atoms, 0))
                return Fail(problem);
            while (m_pos < m_text.size() && DotAt(m_text, m_pos) > 0) {
                m_pos += DotAt(m_text, m_pos);
                const std::size_t first = atoms.size();
                const std::string_view multiplier = Digits();
                if (!ReadItems(atoms, 0)) {
                    m_problem = "a hydrate dot with no formula after it";
                    return Fail(problem);
                }
                if (!Multiply(atoms, first, multiplier))
                    return Fail(problem);
            }
            if (m_pos < m_text.size() && (m_text[m_pos] == '^' || m_text[m_pos] == '{') && !ReadCharge(charge))
                return Fail(problem);
        }
        if (m_pos != m_text.size()) {
            m_problem = "something after the formula or its charge";
            return Fail(problem);
        }
        return true;
    }

    // The characters the term keeps once groups and hydrate parts are multiplied out.
    std::size_t KeptCharacters() const { return m_chargeLength; }

private:
    bool Fail(std::string& problem)
    {
        problem = m_problem;
        return false;
    }

    std::string_view Digits()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    bool ReadCharge(std::int64_t& charge)
    {
        const std::size_t start = m_pos;
        const char open = m_text[m_pos++];
        const std::string_view digits = Digits();
        const std::int64_t value = digits.empty() ? 1 : ValueOf(digits);
        const bool sign = m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-');
        const bool negative = sign && m_text[m_pos] == '-';
        m_pos += sign ? 1 : 0;
        const bool closed = open == '^' || (m_pos < m_text.size() && m_text[m_pos] == '}');
        m_pos += open == '{' && closed ? 1 : 0;
        if (!sign || !closed || value == 0) {
            m_problem = "a malformed charge";
            return false;
        }
        if (value > kLargestNumber) {
            m_problem = "a charge above 9999";
            return false;
        }
        charge = negative ? -value : value;
        m_chargeLength = m_pos - start;
        return true;
    }

    bool IsStop(std::size_t i) const
    {
        return m_text[i] == ')' || m_text[i] == ']' || m_text[i] == '^' || m_text[i] == '{' || DotAt(m_text, i) > 0;
    }

    bool ReadItems(std::vector<Atom>& atoms, int depth)
    {
        const std::size_t first = atoms.size();
        while (m_pos < m_text.size() && !IsStop(m_pos)) {
            const char c = m_text[m_pos];
            if (IsCapital(c)) {
                Atom atom;
                atom.symbol = c;
                ++m_pos;
                if (m_pos < m_text.size() && IsSmall(m_text[m_pos]))
                    atom.symbol += m_text[m_pos++];
                atom.count = Digits();
                atoms.push_back(atom);
            } else if (c == '(' || c == '[') {
                ++m_pos;
                if (!ReadGroup(atoms, depth + 1, c == '(' ? ')' : ']'))
                    return false;
            } else if (IsSmall(c)) {
                m_problem = "a small letter that does not follow a capital";
                return false;
            } else if (IsDigit(c)) {
                m_problem = "a coefficient inside the equation";
                return false;
            } else {
                m_problem = "a character out of place";
                return false;
            }
        }
        if (depth > 0 && m_pos < m_text.size() && m_text[m_pos] != ')' && m_text[m_pos] != ']') {
            m_problem = "a charge or a hydrate dot inside brackets";
            return false;
        }
        if (atoms.size() == first) {
            m_problem = depth == 0 ? "an empty term or part" : "an empty pair of brackets";
            return false;
        }
        return true;
    }

    // A group closes with its own kind of bracket: "[(])" crosses.
    bool ReadGroup(std::vector<Atom>& atoms, int depth, char close)
    {
        const std::size_t first = atoms.size();
        if (m_pos < m_text.size() && m_text[m_pos] == close) {
            m_problem = "an empty pair of brackets";
            return false;
        }
        if (!ReadItems(atoms, depth))
            return false;
        if (m_pos == m_text.size() || m_text[m_pos] != close) {
            m_problem = "an opening bracket without its closing one";
            return false;
        }
        ++m_pos;   // the closing bracket
        return Multiply(atoms, first, Digits());
    }

    // Applies a multiplier to atoms[first..]: a typed count becomes the
    // product, a symbol without one takes the multiplier as typed.
    bool Multiply(std::vector<Atom>& atoms, std::size_t first, std::string_view multiplier)
    {
        if (multiplier.empty())
            return true;
        const std::int64_t factor = ValueOf(multiplier);
        if (factor > kLargestNumber) {
            m_problem = "a multiplier above 9999";
            return false;
        }
        for (std::size_t a = first; a < atoms.size(); ++a) {
            Atom& atom = atoms[a];
            if (atom.count.empty()) {
                atom.count = multiplier;
                continue;
            }
            const std::int64_t count = ValueOf(atom.count);
            if (count > kLargestNumber || count * factor > kLargestNumber) {
                m_problem = "a count times its multipliers above 9999";
                return false;
            }
            atom.count = std::to_string(count * factor);
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_chargeLength = 0;
    std::string m_problem;
};


// Copied text: blanks, real subscripts and superscripts, dashes and
// annotations, read into the plain forms by rules stated here again.
std::size_t BlankAt(std::string_view text, std::size_t i)
{
    if (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        return 1;
    return StartsWith(text, i, "\u3000") ? 3 : 0;
}

bool IsIdeograph(std::string_view text, std::size_t i)
{
    const unsigned lead = Byte(text, i);
    return (lead == 0xE3 && Byte(text, i + 1) >= 0x90) || (lead >= 0xE4 && lead <= 0xE9);
}

// "(浓)", "(过量)": a bracket with Chinese text, no letter, bracket, caret,
// brace, "+" or "=". Its bytes, or 0.
std::size_t AnnotationAt(std::string_view text, std::size_t i)
{
    if (i >= text.size() || text[i] != '(')
        return 0;
    bool chinese = false;
    for (std::size_t k = i + 1; k < text.size(); ++k) {
        const char c = text[k];
        if (c == ')')
            return chinese ? k + 1 - i : 0;
        if (c == '(' || c == '+' || c == '=' || c == '^' || c == '{' || c == '}' || IsCapital(c) || IsSmall(c))
            return 0;
        chinese = chinese || IsIdeograph(text, k);
    }
    return 0;
}

// "(" small letters ")": a state symbol, known or not.
std::size_t StateLikeAt(std::string_view text, std::size_t i)
{
    if (i >= text.size() || text[i] != '(')
        return 0;
    std::size_t k = i + 1;
    while (k < text.size() && IsSmall(text[k]))
        ++k;
    return k > i + 1 && k < text.size() && text[k] == ')' ? k + 1 - i : 0;
}

bool ArrowAt(std::string_view text, std::size_t i) { return StartsWith(text, i, "\u2191") || StartsWith(text, i, "\u2193"); }

constexpr std::string_view kSubscripts[] = {"\u2080", "\u2081", "\u2082", "\u2083", "\u2084",
                                            "\u2085", "\u2086", "\u2087", "\u2088", "\u2089"};
constexpr std::string_view kSuperscripts[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074", "\u2075",
                                              "\u2076", "\u2077", "\u2078", "\u2079", "\u207A", "\u207B"};
constexpr std::string_view kDashes[] = {"\u2013", "\u2014", "\u2015", "\u2212"};

// The plain character and the bytes of a form in `table` at text[i], 0 for none.
std::size_t FormAt(std::string_view text, std::size_t i, const std::string_view* table, std::size_t size, std::size_t& index)
{
    for (index = 0; index < size; ++index)
        if (StartsWith(text, i, table[index]))
            return table[index].size();
    return 0;
}

struct PlainSide {
    std::string text;
    std::vector<std::size_t> annotationEnds;   // where an annotation in brackets stood in `text`
    bool copied = false;
    std::string problem;
};

// One side (`after` the sign or before it) in its plain forms.
PlainSide ReadPlainSide(std::string_view side, bool afterSign)
{
    PlainSide plain;
    std::string& out = plain.text;
    int depth = 0;
    int annotations = 0;
    std::size_t superscriptsEnd = std::string_view::npos;
    std::size_t subscriptsEnd = std::string_view::npos;
    auto fail = [&plain](std::string problem) {
        if (plain.problem.empty())
            plain.problem = std::move(problem);
    };
    // Whether the term ends at raw text[k]: what may follow a term.
    auto endsTerm = [&side](std::size_t k) {
        if (k >= side.size() || side[k] == '+' || ArrowAt(side, k) || StateLikeAt(side, k) > 0 || AnnotationAt(side, k) > 0)
            return true;
        std::size_t index = 0;
        const std::size_t dash = side[k] == '-' ? 1 : FormAt(side, k, kDashes, 4, index);
        if (dash == 0)
            return false;
        k += dash;
        while (k < side.size() && IsDigit(side[k]))
            ++k;
        std::size_t superscript = 0;
        return k + 1 < side.size() && side[k] == 'e'
               && (side[k + 1] == '^' || side[k + 1] == '{' || FormAt(side, k + 1, kSuperscripts, 12, superscript) > 0);
    };
    for (std::size_t i = 0; i < side.size();) {
        std::size_t index = 0;
        std::size_t n = 0;
        if ((n = AnnotationAt(side, i)) > 0) {
            plain.copied = true;
            std::size_t next = i + n;
            while (BlankAt(side, next) > 0)
                next += BlankAt(side, next);
            const char last = out.empty() ? '\0' : out.back();
            const bool followsFormula = IsCapital(last) || IsSmall(last) || IsDigit(last) || last == ')' || last == '}'
                                        || ((last == '+' || last == '-') && IsChargeSign(out, out.size() - 1));
            const bool afterSuffix =
                (out.size() >= 3 && (StartsWith(out, out.size() - 3, "\u2191") || StartsWith(out, out.size() - 3, "\u2193")))
                || (last == ')' && out.find_last_of('(') != std::string::npos
                    && StateLikeAt(out, out.find_last_of('(')) == out.size() - out.find_last_of('('));
            // Inside a charge ("^3(浓)", "{3(浓)+}") it is the charge's text.
            std::size_t digits = out.size();
            while (digits > 0 && IsDigit(out[digits - 1]))
                --digits;
            const bool inCharge = (digits > 0 && out[digits - 1] == '^')
                                  || out.find('{', out.find_last_of('}') == std::string::npos ? 0 : out.find_last_of('}'))
                                         != std::string::npos;
            ++annotations;
            if (inCharge)
                fail("an annotation inside a charge");
            else if (depth > 0)
                fail("an annotation inside brackets");
            else if (!followsFormula || afterSuffix || !endsTerm(next) || annotations > 3)
                fail("an annotation out of place");
            plain.annotationEnds.push_back(out.size());
            i += n;
            continue;
        }
        if (BlankAt(side, i) > 0) {
            plain.copied = true;
            std::size_t end = i;
            while (BlankAt(side, end) > 0)
                end += BlankAt(side, end);
            const char before = i > 0 ? side[i - 1] : '\0';
            const char next = end < side.size() ? side[end] : '\0';
            const bool edge = (i == 0 && !afterSign) || end == side.size();
            const bool afterSignHere = i == 0 && afterSign;
            const bool beforeSuffix = ArrowAt(side, end) || StateLikeAt(side, end) > 0 || AnnotationAt(side, end) > 0;
            const bool beside = before == '+' || before == '-' || next == '+' || next == '-';
            const bool separatorBefore =
                afterSignHere
                || (before == '+' && (i == 1 || BlankAt(side, i - 2) == 1 || (i >= 4 && BlankAt(side, i - 4) == 3)));
            const bool inPlaceOfTerm = separatorBefore && (next == '+' || (end == side.size() && !afterSign));
            if (inPlaceOfTerm)
                fail("a blank in place of a term");
            else if (before == '^' || before == '{')
                fail("a blank inside a charge");
            else if (!(edge || afterSignHere || (end == side.size()) || beforeSuffix || beside))
                fail("a blank inside a formula");
            i = end;
            continue;
        }
        annotations = 0;
        if ((n = FormAt(side, i, kSubscripts, 10, index)) > 0) {
            plain.copied = true;
            out += static_cast<char>('0' + index);
            i += n;
            subscriptsEnd = i;
            continue;
        }
        if ((n = FormAt(side, i, kSuperscripts, 12, index)) > 0) {
            plain.copied = true;
            if (i != superscriptsEnd && !(i > 0 && side[i - 1] == '^'))
                out += '^';
            out += index < 10 ? static_cast<char>('0' + index) : index == 10 ? '+' : '-';
            i += n;
            superscriptsEnd = i;
            continue;
        }
        if (side[i] == '^' && i + 1 < side.size() && side[i + 1] == '{') {
            plain.copied = true;
            ++i;
            continue;
        }
        if ((n = FormAt(side, i, kDashes, 4, index)) > 0) {
            const char before = i > 0 ? side[i - 1] : '\0';
            std::size_t k = i + n;
            while (k < side.size() && IsDigit(side[k]))
                ++k;
            const bool minus = i == superscriptsEnd || i == subscriptsEnd || IsCapital(before) || IsSmall(before)
                               || IsDigit(before) || before == ')' || before == ']' || before == '}' || before == '^'
                               || before == '{' || (k < side.size() && side[k] == 'e');
            if (minus) {
                plain.copied = true;
                out += '-';
                i += n;
                continue;
            }
        }
        depth += side[i] == '(' ? 1 : side[i] == ')' ? -1 : 0;
        out += side[i++];
    }
    return plain;
}

// Without its blanks at either end.
std::string_view Trimmed(std::string_view text)
{
    while (BlankAt(text, 0) > 0)
        text.remove_prefix(BlankAt(text, 0));
    for (bool blank = true; blank && !text.empty();) {
        blank = false;
        for (std::size_t n : {std::size_t{1}, std::size_t{3}})
            if (!blank && text.size() >= n && BlankAt(text, text.size() - n) == n) {
                text.remove_suffix(n);
                blank = true;
            }
    }
    return text;
}

// What stands between two runs of "=" is a condition unless it begins with a
// digit or is one of the terms of the sides, as typed.
bool CanBeCondition(std::string_view condition, const std::string_view* sides)
{
    condition = Trimmed(condition);
    // A coefficient before a formula ("=2O=") is no condition; a temperature ("=500℃=") is one.
    const std::size_t digits = std::min(condition.find_first_not_of("0123456789"), condition.size());
    if (digits > 0
        && (digits == condition.size() || IsCapital(condition[digits]) || IsSmall(condition[digits])
            || condition[digits] == '(' || condition[digits] == '['))
        return false;
    for (int side = 0; side < 2; ++side) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= sides[side].size(); ++i) {
            if (i < sides[side].size() && (sides[side][i] != '+' || IsChargeSign(sides[side], i)))
                continue;
            // The term as typed, or its plain form ("H₄" is the term "H4"); an
            // empty piece ("O++O") is no term a condition of blanks could be.
            const std::string_view term = Trimmed(sides[side].substr(start, i - start));
            if (!term.empty() && (term == condition || ReadPlainSide(term, side == 1).text == condition))
                return false;
            start = i + 1;
        }
    }
    return true;
}

// One term of a side as typed.
struct Piece {
    std::string formula;
    std::string annotation;
    bool loss = false;        // after a "-": an electron given off
    bool caretless = false;   // a "+" right after it stands before another separator or the sign
};

// Splits one side at its "+" and "-" separators: a "+" that is no charge
// sign, and a "-" that is none, which must come between a term and an
// electron. Empty pieces between "+" signs and at the sign are dropped; an
// annotation comes off the end of its term.
bool ReadSide(std::string_view side, const std::vector<std::size_t>& annotationEnds, std::vector<Piece>& pieces,
              std::size_t& separators, std::string& problem)
{
    struct Raw {
        std::string_view text;
        char before;      // the separator before it, '\0' at the start of the side
        char after;       // the separator after it, '\0' at the end of the side
        bool annotated;   // an annotation in brackets stood after it: a plus there separates
    };
    std::vector<Raw> raw;
    std::size_t start = 0;
    char before = '\0';
    for (std::size_t i = 0; i <= side.size(); ++i) {
        const bool end = i == side.size();
        if (!end && ((side[i] != '+' && side[i] != '-') || IsChargeSign(side, i)))
            continue;
        if (!end && side[i] == '-' && (i + 1 == side.size() || side[i + 1] != 'e')) {
            problem = "a minus sign that is neither a charge nor before an electron";
            return false;
        }
        const char after = end ? '\0' : side[i];
        const bool annotated = std::find(annotationEnds.begin(), annotationEnds.end(), i) != annotationEnds.end();
        raw.push_back({side.substr(start, i - start), before, after, annotated});
        before = after;
        start = i + 1;
        separators += end ? 0 : 1;
    }
    for (std::size_t k = 0; k < raw.size(); ++k) {
        if (raw[k].text.empty()) {
            if (raw[k].after == '-') {
                problem = "an electron given off after no term";
                return false;
            }
            continue;
        }
        Piece piece;
        piece.formula = raw[k].text;
        piece.loss = raw[k].before == '-';
        for (std::string_view annotation : kAnnotations)
            if (piece.formula.size() >= annotation.size()
                && std::string_view(piece.formula).substr(piece.formula.size() - annotation.size()) == annotation) {
                piece.annotation = annotation;
                piece.formula.resize(piece.formula.size() - annotation.size());
                break;
            }
        if (piece.formula.empty()) {
            problem = "an arrow or state symbol that follows no term";
            return false;
        }
        piece.caretless = piece.annotation.empty() && !raw[k].annotated && raw[k].after == '+' && k + 1 < raw.size()
                          && raw[k + 1].text.empty();
        pieces.push_back(std::move(piece));
    }
    return true;
}

ReadEquation Refused(ReadEquation reading, std::string problem)
{
    reading.valid = false;
    reading.problem = std::move(problem);
    reading.elements.clear();
    reading.counts.clear();
    reading.charges.clear();
    reading.charged = false;
    return reading;
}

// The atoms of one reading of a term by element column; false where it
// names an element the equation does not have.
bool ElementCounts(const std::vector<Atom>& atoms, const std::vector<std::string>& elements, std::vector<std::int64_t>& row)
{
    row.assign(elements.size(), 0);
    for (const Atom& atom : atoms) {
        const auto found = std::find(elements.begin(), elements.end(), atom.symbol);
        if (found == elements.end())
            return false;
        row[static_cast<std::size_t>(found - elements.begin())] += atom.count.empty() ? 1 : ValueOf(atom.count);
    }
    return true;
}

enum class Caretless { No, Yes, Undecided };

// The characters of each side as typed and once its groups are multiplied
// out, and of each term once multiplied out.
struct SideLengths {
    std::size_t typed[2] = {0, 0};
    std::size_t expanded[2] = {0, 0};
    std::vector<std::size_t> termExpanded;
};

// Whether the plus signs after `candidates`, read as charges, make a
// balanceable ionic equation. A term that ends in digits reads two ways:
// the digits as the charge ("Cu2+" as Cu^2+) or as its count ("NH4+" as
// NH4^+). Terms typed alike on one side are read alike up to how many take
// each way, which keeps repeated terms from multiplying the readings. Each
// plus gains its caret; a reading that makes a side too long is no equation
// the engine balances. Read as a charge, the digits no longer multiply a
// group, so each reading is measured on its own.
Caretless CaretlessCharges(const ReadEquation& reading, const std::vector<std::size_t>& candidates,
                           const SideLengths& lengths)
{
    struct Way {
        std::vector<std::int64_t> atoms;
        std::int64_t charge = 0;
        std::size_t expanded = 0;   // the term's characters once multiplied out
    };
    struct Group {
        std::vector<std::size_t> terms;
        std::vector<Way> ways;   // one or two
    };
    std::vector<Group> groups;
    std::map<std::pair<bool, std::string>, std::size_t> groupOf;
    for (std::size_t t : candidates) {
        const std::string& formula = reading.terms[t];
        const auto key = std::make_pair(static_cast<int>(t) < reading.reactants, formula);
        if (const auto found = groupOf.find(key); found != groupOf.end()) {
            groups[found->second].terms.push_back(t);
            continue;
        }
        Group group;
        group.terms.push_back(t);
        std::size_t digits = formula.size();
        while (digits > 0 && IsDigit(formula[digits - 1]))
            --digits;
        std::vector<std::string> texts{formula + "^+"};
        if (digits > 0 && digits < formula.size())
            texts.push_back(formula.substr(0, digits) + "^" + formula.substr(digits) + "+");
        for (const std::string& text : texts) {
            std::vector<Atom> atoms;
            Way way;
            std::string problem;
            TermReader reader(text);
            if (!reader.Read(atoms, way.charge, problem) || !ElementCounts(atoms, reading.elements, way.atoms))
                continue;
            way.expanded = reader.KeptCharacters();
            for (const Atom& atom : atoms)
                way.expanded += atom.symbol.size() + atom.count.size();
            group.ways.push_back(std::move(way));
        }
        if (group.ways.empty())
            return Caretless::No;   // a term with no reading as an ion
        groupOf.emplace(key, groups.size());
        groups.push_back(std::move(group));
    }

    std::size_t twoWayTerms = 0;
    for (const Group& group : groups)
        twoWayTerms += group.ways.size() == 2 ? group.terms.size() : 0;

    // How many terms of each group take the second way, counted like a number in mixed radix.
    std::size_t readings = 1;
    for (const Group& group : groups)
        readings = std::min(readings * (group.ways.size() == 2 ? group.terms.size() + 1 : 1), kMostCaretlessReadings + 1);
    std::vector<std::size_t> second(groups.size(), 0);
    std::vector<std::vector<std::int64_t>> columns = reading.counts;
    for (std::size_t t = 0; t < columns.size(); ++t)
        columns[t].push_back(reading.charges[t]);
    const int terms = static_cast<int>(columns.size());
    const int rows = static_cast<int>(reading.elements.size()) + 1;
    std::size_t carets[2] = {0, 0};
    for (std::size_t t : candidates)
        ++carets[static_cast<int>(t) < reading.reactants ? 0 : 1];
    for (std::size_t tried = 0; tried < std::min(readings, kMostCaretlessReadings); ++tried) {
        std::size_t expanded[2] = {lengths.expanded[0], lengths.expanded[1]};
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t k = 0; k < groups[g].terms.size(); ++k) {
                const std::size_t t = groups[g].terms[k];
                const Way& way = groups[g].ways[k < second[g] ? 1 : 0];
                columns[t] = way.atoms;
                columns[t].push_back(way.charge);
                std::size_t& side = expanded[static_cast<int>(t) < reading.reactants ? 0 : 1];
                // The sign is counted among the separators already.
                side = side - lengths.termExpanded[t] + way.expanded - 1;
            }
        bool room = true;
        for (int side = 0; side < 2; ++side)
            room = room && lengths.typed[side] + carets[side] <= kLongestSide && expanded[side] <= kLongestSide;
        CCoefficientSearch::Matrix matrix = {};
        for (std::size_t t = 0; t < columns.size(); ++t)
            for (std::size_t e = 0; e < columns[t].size(); ++e)
                matrix[t][e] = static_cast<std::int32_t>(columns[t][e]);
        if (room && CExactBalance(matrix, reading.reactants, terms, rows).Solve())
            return twoWayTerms > kMostTwoWayPluses ? Caretless::Undecided : Caretless::Yes;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].ways.size() < 2)
                continue;
            if (++second[g] <= groups[g].terms.size())
                break;
            second[g] = 0;
        }
    }
    return readings > kMostCaretlessReadings ? Caretless::Undecided : Caretless::No;
}

ReadEquation ReadFormulas(ReadEquation reading, std::string_view text, bool caretless);

// A "+" or "-" (or a dash printed for it) typed without a caret that ends a
// term, and the ways its term reads as a known ion: how many bytes before
// the sign its charge's count starts, where the caret goes.
struct IonSign {
    std::size_t at = 0;
    std::vector<std::size_t> chargeDigits;
    bool electron = false;
};

bool IsFormulaByte(char c)
{
    return IsCapital(c) || IsSmall(c) || IsDigit(c) || c == '(' || c == ')' || c == '[' || c == ']';
}

// Where a term has ended, right after a sign: the text's end, another
// sign, the reaction sign, an arrow or an annotation, after any blanks.
bool TermEndsAt(std::string_view text, std::size_t i)
{
    // Blanks beside a sign are dropped before charges are read: what follows them decides.
    while (BlankAt(text, i) > 0)
        i += BlankAt(text, i);
    if (i >= text.size())
        return true;
    const char c = text[i];
    if (c == '+' || c == '=' || c == '-' || c == '<' || static_cast<unsigned char>(c) >= 0x80)
        return true;
    return c == '(' && i + 1 < text.size() && (IsSmall(text[i + 1]) || static_cast<unsigned char>(text[i + 1]) >= 0x80);
}

// The formula that ends just before byte `end`, in plain digits (real
// subscripts as the digits they are), with the byte of the text each of its
// characters starts at.
struct PlainFormula {
    std::string text;
    std::vector<std::size_t> at;
    std::size_t start = 0;
};

PlainFormula FormulaBefore(std::string_view text, std::size_t end)
{
    std::vector<std::pair<char, std::size_t>> backwards;
    std::size_t start = end;
    while (start > 0) {
        std::size_t index = 0;
        if (IsFormulaByte(text[start - 1])) {
            backwards.emplace_back(text[start - 1], start - 1);
            --start;
        } else if (start >= 3 && FormAt(text, start - 3, kSubscripts, 10, index) == 3) {
            backwards.emplace_back(static_cast<char>('0' + index), start - 3);
            start -= 3;
        } else if (const std::size_t dot = start > 0 && DotAt(text, start - 1) > 0    ? 1
                                           : start > 1 && DotAt(text, start - 2) == 2 ? 2
                                           : start > 2 && DotAt(text, start - 3) == 3 ? 3
                                                                                      : 0;
                   dot > 0) {
            backwards.emplace_back('.', start - dot);
            start -= dot;
        } else {
            break;
        }
    }
    PlainFormula formula;
    formula.start = start;
    for (auto it = backwards.rbegin(); it != backwards.rend(); ++it) {
        formula.text += it->first;
        formula.at.push_back(it->second);
    }
    return formula;
}

std::vector<IonSign> FindIonSigns(std::string_view text)
{
    std::vector<IonSign> signs;
    // No sign inside a condition, between the first two runs of "=" or two like arrows.
    std::size_t conditionBegin = text.find('=');
    std::size_t conditionEnd = std::string_view::npos;
    if (conditionBegin != std::string_view::npos) {
        conditionBegin = text.find_first_not_of('=', conditionBegin);
        if (conditionBegin != std::string_view::npos)
            conditionEnd = text.find('=', conditionBegin);
    }
    for (const std::string_view arrow : {std::string_view("\u2192"), std::string_view("->")}) {
        const std::size_t first = text.find(arrow);
        if (first == std::string_view::npos || (conditionEnd != std::string_view::npos && conditionBegin < first))
            continue;
        conditionBegin = first + arrow.size();
        conditionEnd = text.find(arrow, conditionBegin);
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (conditionEnd != std::string_view::npos && i >= conditionBegin && i < conditionEnd)
            continue;
        // A minus may be printed as a dash; the plain forms are read before the charges.
        std::size_t index = 0;
        const std::size_t dash = FormAt(text, i, kDashes, 4, index);
        const char c = dash > 0 ? '-' : text[i];
        const std::size_t length = dash > 0 ? dash : 1;
        if ((c != '+' && c != '-') || (dash == 0 && IsChargeSign(text, i)) || (c == '-' && StartsWith(text, i, "->")))
            continue;
        const PlainFormula plain = FormulaBefore(text, i);
        if (plain.text.empty() || plain.text.back() == '.' || !TermEndsAt(text, i + length))
            continue;
        const std::size_t start = plain.start;
        if (start > 0 && (text[start - 1] == '^' || text[start - 1] == '{' || text[start - 1] == '}'))
            continue;
        const std::string_view formula = plain.text;
        IonSign sign;
        sign.at = i;
        const std::size_t letters = formula.find_first_not_of("0123456789");
        if (c == '-' && letters != std::string_view::npos && formula.substr(letters) == "e") {
            sign.electron = true;
            sign.chargeDigits.push_back(0);
        } else {
            std::size_t digits = 0;
            while (digits < formula.size() && IsDigit(formula[formula.size() - 1 - digits]))
                ++digits;
            for (std::size_t k = 0; k <= digits && k <= 4; ++k) {
                std::string_view base = formula.substr(0, formula.size() - k);
                const std::string_view count = formula.substr(formula.size() - k);
                // A coefficient before the ion ("2Fe3+", in an answer or a checked equation).
                if (const std::size_t lead = base.find_first_not_of("0123456789/"); lead != std::string_view::npos)
                    base.remove_prefix(lead);
                if (base.empty() || (!count.empty() && count[0] == '0'))
                    continue;
                const std::int64_t value = count.empty() ? 1 : ValueOf(count);
                const bool complex = base.size() > 2 && base.front() == '[' && base.back() == ']' && k == digits;
                if (complex || korvel::IsKnownIon(base, static_cast<std::int32_t>(c == '-' ? -value : value)))
                    sign.chargeDigits.push_back(k == 0 ? 0 : i - plain.at[formula.size() - k]);
            }
        }
        if (!sign.chargeDigits.empty())
            signs.push_back(std::move(sign));
    }
    return signs;
}

bool Balances(const ReadEquation& reading)
{
    if (!reading.valid)
        return false;
    CCoefficientSearch::Matrix matrix;
    reading.FillMatrix(matrix);
    return CExactBalance(matrix, reading.reactants, static_cast<int>(reading.terms.size()),
                         static_cast<int>(reading.Conserved()[0].size()))
        .Solve();
}

// Charges typed without a caret where their terms name known ions: each way
// of reading them all is read with its carets in, and the one that balances
// is the equation, its terms as typed; none or several are refused. Signs of
// electrons alone read one way and stand or fall with the equation.
ReadEquation ReadIons(ReadEquation reading, const std::string& text)
{
    const std::vector<IonSign> signs = FindIonSigns(text);
    if (signs.empty())
        return ReadFormulas(reading, text, true);
    constexpr std::size_t kMostReadings = 64;
    std::size_t readings = 1;
    for (const IonSign& sign : signs)
        readings = std::min(readings * sign.chargeDigits.size(), kMostReadings + 1);
    const bool electrons = std::all_of(signs.begin(), signs.end(), [](const IonSign& s) { return s.electron; });
    ReadEquation chosen;
    std::string chosenText;
    std::vector<bool> chosenCarets;   // per byte of chosenText: a caret put in
    int balancing = 0;
    for (std::size_t r = 0; r < std::min(readings, kMostReadings) && balancing < 2; ++r) {
        std::string withCarets;
        std::vector<bool> put;
        std::size_t rest = r;
        std::size_t from = 0;
        for (const IonSign& sign : signs) {
            const std::size_t way = rest % sign.chargeDigits.size();
            rest /= sign.chargeDigits.size();
            const std::size_t caret = sign.at - sign.chargeDigits[way];
            withCarets.append(text, from, caret - from);
            put.resize(withCarets.size(), false);
            withCarets += '^';
            put.push_back(true);
            from = caret;
        }
        withCarets.append(text, from, std::string::npos);
        put.resize(withCarets.size(), false);
        ReadEquation read = ReadFormulas(reading, withCarets, false);
        if (electrons || Balances(read)) {
            ++balancing;
            chosen = std::move(read);
            chosenText = std::move(withCarets);
            chosenCarets = std::move(put);
        }
    }
    if (readings > kMostReadings || balancing != 1)
        return Refused(reading, "caret-less charges with no one reading that balances");
    // The answer writes the terms as typed: the carets put in come out
    // again, found by their place among all the carets of the text, which
    // stand in the terms and the sign in text order.
    // A run of real superscripts in a term reads with a caret of its own
    // ("H⁴" as "H^4"), which was typed, outside annotations; a typed "^{"
    // reads as "{".
    std::vector<bool> caretPut;
    const std::size_t signAt = chosenText.find(chosen.sign);
    std::size_t superscriptsEnd = std::string::npos;
    for (std::size_t i = 0; i < chosenText.size(); ++i) {
        std::size_t index = 0;
        const std::size_t superscript = FormAt(chosenText, i, kSuperscripts, 12, index);
        const bool inSign = signAt != std::string::npos && i >= signAt && i < signAt + chosen.sign.size();
        if (const std::size_t annotation = inSign ? 0 : AnnotationAt(chosenText, i); annotation > 0) {
            i += annotation - 1;   // "(熔⁹融)" is kept as typed
        } else if (superscript > 0 && !inSign) {
            if (i != superscriptsEnd && !(i > 0 && chosenText[i - 1] == '^'))
                caretPut.push_back(false);
            superscriptsEnd = i + superscript;
            i += superscript - 1;
        } else if (chosenText[i] == '^' && (inSign || chosenCarets[i] || chosenText[i + 1] != '{')) {
            caretPut.push_back(chosenCarets[i]);   // "^{2+}" reads as "{2+}", without it
        }
    }
    std::size_t next = 0;
    auto restore = [&](std::string& part) {
        std::string typed;
        for (char c : part) {
            if (c == '^' && next < caretPut.size() && caretPut[next++])
                continue;
            typed += c;
        }
        part = typed;
    };
    for (std::size_t t = 0; t < chosen.terms.size(); ++t) {
        if (static_cast<int>(t) == chosen.reactants) {
            std::string sign = chosen.sign;
            restore(sign);
        }
        restore(chosen.terms[t]);
    }
    return chosen;
}

}   // namespace

std::vector<std::vector<std::int64_t>> ReadEquation::Conserved() const
{
    std::vector<std::vector<std::int64_t>> columns = counts;
    if (charged)
        for (std::size_t t = 0; t < columns.size(); ++t)
            columns[t].push_back(charges[t]);
    return columns;
}

void ReadEquation::FillMatrix(CCoefficientSearch::Matrix& matrix) const
{
    for (auto& row : matrix)
        std::fill(std::begin(row), std::end(row), 0);
    const std::vector<std::vector<std::int64_t>> columns = Conserved();
    for (std::size_t t = 0; t < columns.size() && t < korvel::kMaxTerms; ++t)
        for (std::size_t e = 0; e < columns[t].size() && e < korvel::kMaxElements; ++e)
            matrix[t][e] = static_cast<std::int32_t>(columns[t][e]);
}

std::string PlainAnswer(std::string_view answer)
{
    const std::string text = FullWidthAsAscii(answer);
    std::size_t begin = text.find('=');
    for (std::string_view arrow : kArrows)
        begin = std::min(begin, text.find(arrow));
    if (begin == std::string::npos)
        return text;
    std::size_t end = text.find_last_of('=');
    end = end == std::string::npos || end < begin ? begin : end;
    for (std::string_view arrow : kArrows)
        if (const std::size_t at = text.rfind(arrow); at != std::string::npos && at + arrow.size() - 1 >= end)
            end = at + arrow.size() - 1;   // "<=>" holds the last "=" itself
    // A plus that ends a known ion typed without a caret ("NH4++OH-") is its
    // charge: found in the side as typed (a blank before a plus makes it a
    // separator), and marked after it for the plain form.
    constexpr char kChargeMark = '\x01';
    std::string sides[2];
    for (int k = 0; k < 2; ++k) {
        std::string typedSide(k == 0 ? std::string_view(text).substr(0, begin) : std::string_view(text).substr(end + 1));
        const std::vector<IonSign> ions = FindIonSigns(typedSide);
        for (auto sign = ions.rbegin(); sign != ions.rend(); ++sign)
            if (!sign->electron && typedSide[sign->at] == '+')
                typedSide.insert(sign->at + 1, 1, kChargeMark);
        sides[k] = ReadPlainSide(typedSide, k == 1).text;
    }
    // The empty pieces a typed answer keeps, as the plain answer drops them.
    for (std::string& side : sides) {
        std::string kept;
        for (std::size_t i = 0; i < side.size(); ++i) {
            if (side[i] == kChargeMark)
                continue;
            const bool charge = i + 1 < side.size() && side[i + 1] == kChargeMark;
            const bool separator = side[i] == '+' && !IsChargeSign(side, i) && !charge;
            const std::size_t next = charge ? i + 2 : i + 1;
            if (separator && (kept.empty() || next == side.size() || side[next] == '+'))
                continue;
            kept += side[i];
        }
        side = kept;
    }
    return sides[0] + text.substr(begin, end + 1 - begin) + sides[1];
}

namespace {

// A run of Chinese outside brackets names a substance in place of its
// formula, as the names table has it; between the first and the last
// character of the reaction sign it may be a condition ("点燃") and stays.
// Any other such run is an unknown name, and `problem` says so.
std::string NamesAsFormulas(std::string_view text, std::string& problem)
{
    auto isSign = [&](std::size_t i) {
        return text[i] == '=' || text[i] == '>' || StartsWith(text, i, "\u2192") || StartsWith(text, i, "\u21CC")
               || StartsWith(text, i, "\u21CB");
    };
    std::size_t first = std::string_view::npos;
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isSign(i)) {
            first = std::min(first, i);
            last = i;
        }
    std::string out;
    int depth = 0;
    int names = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '(' || text[i] == '[' || text[i] == '{')
            ++depth;
        if ((text[i] == ')' || text[i] == ']' || text[i] == '}') && depth > 0)
            --depth;
        std::size_t end = i;
        while (depth == 0 && end + 3 <= text.size() && IsIdeograph(text, end))
            end += 3;
        if (end == i) {
            out += text[i++];
            continue;
        }
        const std::string_view word = text.substr(i, end - i);
        const korvel::SubstanceName* entry = korvel::FindSubstanceByName(word);
        const std::string_view formula = entry != nullptr ? korvel::WrittenFormula(*entry) : std::string_view{};
        const bool known = !formula.empty() && formula.find(' ') == std::string_view::npos;
        if (!known && !(first != std::string_view::npos && i > first && i < last)) {
            problem = "a word that names no substance: " + std::string(word);
            return out;
        }
        if (known && ++names > 2 * korvel::kMaxTerms) {
            problem = "more names than the terms and a condition hold";
            return out;
        }
        out += known ? formula : word;
        i = end;
    }
    return out;
}

}   // namespace

ReadEquation ReadEquationText(std::string_view typed)
{
    ReadEquation reading;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < typed.size(); ++characters) {
        const std::size_t length = SequenceLength(typed, i);
        reading.notUtf8 = reading.notUtf8 || length == 0;
        i += std::max<std::size_t>(length, 1);
    }
    // The byte-order mark is a character of the text as typed, and nothing more.
    const std::string_view body = typed.substr(StartsWith(typed, 0, kByteOrderMark) ? kByteOrderMark.size() : 0);
    if (body.empty())
        return Refused(reading, "an empty equation");
    if (characters > kLongestText)
        return Refused(reading, "a text over 999 characters");
    std::string problem;
    const std::string mapped = NamesAsFormulas(FullWidthAsAscii(body), problem);
    if (!problem.empty())
        return Refused(reading, problem);
    return ReadIons(reading, mapped);
}

namespace {

ReadEquation ReadFormulas(ReadEquation reading, std::string_view text, bool caretless)
{
    // The reaction sign: an arrow, or runs of "=" with at most one condition
    // between two of them. An arrow is a sign wherever it stands, but for
    // "->" after a caret, whose "-" is a charge's sign ("^->").
    struct Mark {
        std::size_t begin;
        std::size_t end;
        bool arrow;
    };
    std::vector<Mark> marks;
    for (std::size_t i = 0; i < text.size();) {
        const auto arrow = std::find_if(std::begin(kArrows), std::end(kArrows), [&](std::string_view a) {
            return StartsWith(text, i, a) && !(a == "->" && i > 0 && text[i - 1] == '^');
        });
        if (arrow != std::end(kArrows)) {
            marks.push_back({i, i + arrow->size(), true});
            i += arrow->size();
        } else if (text[i] == '=') {
            const std::size_t begin = i;
            while (i < text.size() && text[i] == '=')
                ++i;
            marks.push_back({begin, i, false});
        } else {
            ++i;
        }
    }
    if (marks.empty())
        return Refused(reading, "no reaction sign");
    for (const Mark& mark : marks)
        if (!mark.arrow && mark.end - mark.begin > 3)
            return Refused(reading, "four or more equals signs in a row");
    const bool arrows = std::any_of(marks.begin(), marks.end(), [](const Mark& m) { return m.arrow; });
    // Two like arrows, "→" or "->", hold a condition as two runs of "=" do.
    const bool likeArrows = marks.size() == 2 && marks[0].arrow && marks[1].arrow
                            && text.substr(marks[0].begin, marks[0].end - marks[0].begin)
                                   == text.substr(marks[1].begin, marks[1].end - marks[1].begin)
                            && (StartsWith(text, marks[0].begin, "->") || StartsWith(text, marks[0].begin, "\u2192"));
    if (arrows && marks.size() > 1 && !likeArrows)
        return Refused(reading, "an arrow beside another sign");
    if (marks.size() > 2)
        return Refused(reading, "two conditions");
    if (marks.size() == 2) {
        const std::string_view condition = text.substr(marks[0].end, marks[1].begin - marks[0].end);
        if (condition.find('+') != std::string_view::npos)
            return Refused(reading, "a + in the condition");
        // Any text: the tab, the line breaks and the other control characters of ASCII are none.
        for (char c : condition)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return Refused(reading, "a control character in the condition");
    }
    reading.sign = text.substr(marks.front().begin, marks.back().end - marks.front().begin);
    const std::string_view typedSides[2] = {text.substr(0, marks.front().begin), text.substr(marks.back().end)};
    if (marks.size() == 2 && !CanBeCondition(text.substr(marks[0].end, marks[1].begin - marks[0].end), typedSides))
        return Refused(reading, "a second reaction sign: what stands between the two is a term or begins with a digit");
    const PlainSide plainSides[2] = {ReadPlainSide(typedSides[0], false), ReadPlainSide(typedSides[1], true)};
    for (const PlainSide& plain : plainSides)
        if (!plain.problem.empty())
            return Refused(reading, plain.problem);
    reading.copied = plainSides[0].copied || plainSides[1].copied;
    const std::string_view sides[2] = {plainSides[0].text, plainSides[1].text};
    if (sides[0].empty() || sides[1].empty() || sides[0].front() == '+'
        || (sides[1].back() == '+' && !IsChargeSign(sides[1], sides[1].size() - 1)))
        return Refused(reading, "a side with nothing on it, or a + at either end");

    std::vector<Piece> pieces;
    std::size_t separators[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        std::string problem;
        if (!ReadSide(sides[side], plainSides[side].annotationEnds, pieces, separators[side], problem))
            return Refused(reading, problem);
        if (side == 0)
            reading.reactants = static_cast<int>(pieces.size());
    }
    for (const Piece& piece : pieces) {
        reading.terms.push_back(piece.formula);
        reading.annotations.push_back(piece.annotation);
        reading.losses.push_back(piece.loss);
    }
    const auto sideOf = [&reading](std::size_t t) { return t < static_cast<std::size_t>(reading.reactants) ? 0 : 1; };

    // Annotations take no part in the limits.
    std::size_t typedLength[2] = {Characters(sides[0]), Characters(sides[1])};
    for (std::size_t t = 0; t < pieces.size(); ++t)
        typedLength[sideOf(t)] -= Characters(pieces[t].annotation);
    if (typedLength[0] > kLongestSide || typedLength[1] > kLongestSide)
        return Refused(reading, "a side over 49 characters as typed");
    if (reading.terms.size() > kMostTerms)
        return Refused(reading, "more than 20 terms");

    std::vector<std::vector<Atom>> atoms(reading.terms.size());
    reading.charges.assign(reading.terms.size(), 0);
    // Each side as it reads once every group is multiplied out; the
    // separators, those beside empty pieces too, and the charges stay.
    std::size_t expanded[2] = {separators[0], separators[1]};
    std::vector<std::size_t> termExpanded(reading.terms.size(), 0);
    for (std::size_t t = 0; t < reading.terms.size(); ++t) {
        std::string problem;
        TermReader reader(reading.terms[t]);
        if (!reader.Read(atoms[t], reading.charges[t], problem))
            return Refused(reading, problem + " in " + reading.terms[t]);
        if (reading.losses[t]) {
            if (!atoms[t].empty() || reading.charges[t] != -1)
                return Refused(reading, "a - before " + reading.terms[t] + ", which is no electron");
            reading.charges[t] = 1;
        }
        reading.charged = reading.charged || reading.charges[t] != 0;
        termExpanded[t] = reader.KeptCharacters();
        for (const Atom& atom : atoms[t])
            termExpanded[t] += atom.symbol.size() + atom.count.size();
        expanded[sideOf(t)] += termExpanded[t];
    }
    if (expanded[0] > kLongestSide || expanded[1] > kLongestSide)
        return Refused(reading, "a side over 49 characters once its groups are multiplied out");

    reading.counts.assign(atoms.size(), {});
    std::vector<bool> onSide[2];
    for (std::size_t t = 0; t < atoms.size(); ++t) {
        for (const Atom& atom : atoms[t]) {
            const std::int64_t count = atom.count.empty() ? 1 : ValueOf(atom.count);
            if (count > kLargestNumber)
                return Refused(reading, "an atom count above 9999");
            if (count == 0)
                return Refused(reading, "an atom count of zero");
            auto found = std::find(reading.elements.begin(), reading.elements.end(), atom.symbol);
            const std::size_t e = static_cast<std::size_t>(found - reading.elements.begin());
            if (found == reading.elements.end()) {
                reading.elements.push_back(atom.symbol);
                onSide[0].push_back(false);
                onSide[1].push_back(false);
            }
            onSide[sideOf(t)][e] = true;
            if (reading.counts[t].size() <= e)
                reading.counts[t].resize(e + 1, 0);
            reading.counts[t][e] += count;
        }
    }
    for (std::size_t e = 0; e < reading.elements.size(); ++e)
        if (!onSide[0][e] || !onSide[1][e])
            return Refused(reading, "the element " + reading.elements[e] + " on one side only");
    for (auto& row : reading.counts)
        row.resize(reading.elements.size(), 0);

    // A charge needs its caret: plus signs that read as charges of neutral
    // formulas, where that makes a balanceable ionic equation.
    std::vector<std::size_t> candidates;
    for (std::size_t t = 0; t < pieces.size(); ++t)
        if (pieces[t].caretless && reading.charges[t] == 0 && !atoms[t].empty())
            candidates.push_back(t);
    if (caretless && !candidates.empty()) {
        const SideLengths lengths{{typedLength[0], typedLength[1]}, {expanded[0], expanded[1]}, termExpanded};
        const Caretless caretless = CaretlessCharges(reading, candidates, lengths);
        if (caretless == Caretless::Yes)
            return Refused(reading, "plus signs that read as charges typed without ^ make a balanceable ionic equation");
        reading.caretlessUndecided = caretless == Caretless::Undecided;
    }

    reading.valid = true;
    return reading;
}

}   // namespace
