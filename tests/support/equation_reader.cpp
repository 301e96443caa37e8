#include "equation_reader.h"

#include <algorithm>
#include <cstddef>

namespace {

// The documented limits, restated here rather than taken from the engine.
constexpr std::size_t kLongestText = 999;
constexpr std::size_t kLongestSide = 49;
constexpr std::size_t kMostTerms = 20;
constexpr std::int64_t kLargestNumber = 9999;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOperator(char c) { return c == '+' || c == '='; }
bool IsAllowed(char c)
{
    return IsCapital(c) || IsSmall(c) || IsDigit(c) || IsOperator(c) || c == '(' || c == ')' || c == '^' || c == '{'
        || c == '}' || c == '-' || c == '*' || c == '.';
}

// The bytes of the hydrate dot that starts text[i]: "·", "•", "*" or ".".
std::size_t DotAt(std::string_view text, std::size_t i)
{
    if (text.substr(i, 1) == "*" || text.substr(i, 1) == ".")
        return 1;
    if (text.substr(i, 2) == "\u00B7")
        return 2;
    if (text.substr(i, 3) == "\u2022")
        return 3;
    return 0;
}

bool IsSeparatorAt(std::string_view text, std::size_t i)
{
    return text[i] == '=' || (text[i] == '+' && !IsChargeSign(text, i));
}

// Characters, not bytes: a UTF-8 continuation byte adds none.
std::size_t Characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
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
//   formula := item+ ; item := symbol [count] | "(" item+ ")" [multiplier]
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
        return m_text[i] == ')' || m_text[i] == '^' || m_text[i] == '{' || DotAt(m_text, i) > 0;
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
            } else if (c == '(') {
                ++m_pos;
                if (!ReadGroup(atoms, depth + 1))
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
        if (depth > 0 && m_pos < m_text.size() && m_text[m_pos] != ')') {
            m_problem = "a charge or a hydrate dot inside brackets";
            return false;
        }
        if (atoms.size() == first) {
            m_problem = depth == 0 ? "an empty term or part" : "an empty pair of brackets";
            return false;
        }
        return true;
    }

    bool ReadGroup(std::vector<Atom>& atoms, int depth)
    {
        const std::size_t first = atoms.size();
        if (m_pos < m_text.size() && m_text[m_pos] == ')') {
            m_problem = "an empty pair of brackets";
            return false;
        }
        if (!ReadItems(atoms, depth))
            return false;
        if (m_pos == m_text.size()) {
            m_problem = "an opening bracket without a closing one";
            return false;
        }
        ++m_pos;   // the ")"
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

}  // namespace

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

bool IsChargeSign(std::string_view text, std::size_t i)
{
    if (text[i] != '+' && text[i] != '-')
        return false;
    while (i > 0 && IsDigit(text[i - 1]))
        --i;
    return i > 0 && (text[i - 1] == '^' || text[i - 1] == '{');
}

std::string AsciiForms(std::string_view text)
{
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&text](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
        // U+FF01..U+FF3F are EF BC 81..BF, U+FF40..U+FF5E are EF BD 80..9E.
        if (byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x81 && byte(i + 2) <= 0xBF) {
            ascii += static_cast<char>(byte(i + 2) - 0x60);
            i += 3;
        } else if (byte(i) == 0xEF && byte(i + 1) == 0xBD && byte(i + 2) >= 0x80 && byte(i + 2) <= 0x9E) {
            ascii += static_cast<char>(byte(i + 2) - 0x20);
            i += 3;
        } else if (text.substr(i, 3) == "\u2192") {
            ascii += '=';
            i += 3;
        } else {
            ascii += text[i++];
        }
    }
    // "->" after the full-width forms are ASCII.
    std::string result;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        if (ascii[i] == '-' && i + 1 < ascii.size() && ascii[i + 1] == '>') {
            result += '=';
            ++i;
        } else {
            result += ascii[i];
        }
    }
    return result;
}

ReadEquation ReadEquationText(std::string_view typed)
{
    ReadEquation reading;
    const std::string mapped = AsciiForms(typed);
    const std::string_view text = mapped;

    // The typed terms and the sides come first: the result text is checked
    // against them even where the rules refuse the equation.
    const std::size_t equals = text.find('=');
    const auto addPieces = [&reading](std::string_view side) {
        int pieces = 0;
        std::size_t start = 0;
        while (start <= side.size()) {
            std::size_t stop = start;
            while (stop < side.size() && !(side[stop] == '+' && !IsChargeSign(side, stop)))
                ++stop;
            if (stop > start) {
                reading.terms.emplace_back(side.substr(start, stop - start));
                ++pieces;
            }
            start = stop + 1;
        }
        return pieces;
    };
    const std::string_view left = text.substr(0, equals);
    const std::string_view right = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    reading.reactants = addPieces(left);
    addPieces(right);

    if (text.empty())
        return Refused(reading, "an empty equation");
    if (text.size() > kLongestText)
        return Refused(reading, "a text over 999 characters");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t dot = DotAt(text, i); dot > 1)
            i += dot - 1;
        else if (!IsAllowed(text[i]))
            return Refused(reading, "a character that is not allowed");
        else if (text[i] == '-' && !IsChargeSign(text, i))
            return Refused(reading, "a minus sign that is no charge");
    }
    if (std::count(text.begin(), text.end(), '=') != 1)
        return Refused(reading, "not exactly one equals sign");
    if (IsOperator(text.front()) || IsSeparatorAt(text, text.size() - 1))
        return Refused(reading, "an operator at either end");
    if (Characters(left) > kLongestSide || Characters(right) > kLongestSide)
        return Refused(reading, "a side over 49 characters as typed");
    if (reading.terms.size() > kMostTerms)
        return Refused(reading, "more than 20 terms");
    if (IsDigit(text.front()))
        return Refused(reading, "a coefficient before a term");
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (IsSeparatorAt(text, i) && IsDigit(text[i + 1]))
            return Refused(reading, "a coefficient before a term");

    std::vector<std::vector<Atom>> atoms(reading.terms.size());
    reading.charges.assign(reading.terms.size(), 0);
    std::size_t kept[2] = {0, 0};
    for (std::size_t t = 0; t < reading.terms.size(); ++t) {
        std::string problem;
        TermReader reader(reading.terms[t]);
        if (!reader.Read(atoms[t], reading.charges[t], problem))
            return Refused(reading, problem + " in " + reading.terms[t]);
        reading.charged = reading.charged || reading.charges[t] != 0;
        kept[t < static_cast<std::size_t>(reading.reactants) ? 0 : 1] += reader.KeptCharacters();
    }

    // Each side as it reads once every group is multiplied out; the "+" signs,
    // those between empty pieces too, and the charges stay.
    const auto separators = [](std::string_view side) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < side.size(); ++i)
            count += side[i] == '+' && !IsChargeSign(side, i) ? 1 : 0;
        return count;
    };
    std::size_t expanded[2] = {kept[0] + separators(left), kept[1] + separators(right)};
    for (std::size_t t = 0; t < atoms.size(); ++t)
        for (const Atom& atom : atoms[t])
            expanded[t < static_cast<std::size_t>(reading.reactants) ? 0 : 1] += atom.symbol.size() + atom.count.size();
    if (expanded[0] > kLongestSide || expanded[1] > kLongestSide)
        return Refused(reading, "a side over 49 characters once its groups are multiplied out");

    reading.counts.assign(atoms.size(), {});
    std::vector<bool> onSide[2];
    for (std::size_t t = 0; t < atoms.size(); ++t) {
        const int side = t < static_cast<std::size_t>(reading.reactants) ? 0 : 1;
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
            onSide[side][e] = true;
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

    reading.valid = true;
    return reading;
}
