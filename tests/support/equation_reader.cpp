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
    return IsCapital(c) || IsSmall(c) || IsDigit(c) || IsOperator(c) || c == '(' || c == ')';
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

// Reads one term: item := symbol [count] | "(" item+ ")" [multiplier].
class TermReader {
public:
    explicit TermReader(std::string_view term) : m_text(term) {}

    bool Read(std::vector<Atom>& atoms, std::string& problem)
    {
        if (!ReadItems(atoms, 0))
            return Fail(problem);
        if (m_pos != m_text.size()) {
            m_problem = "a closing bracket without an opening one";
            return Fail(problem);
        }
        return true;
    }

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

    bool ReadItems(std::vector<Atom>& atoms, int depth)
    {
        const std::size_t first = atoms.size();
        while (m_pos < m_text.size() && m_text[m_pos] != ')') {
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
            } else {
                m_problem = "a coefficient inside the equation";
                return false;
            }
        }
        if (atoms.size() == first) {
            m_problem = depth == 0 ? "an empty term" : "an empty pair of brackets";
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
        const std::string_view multiplier = Digits();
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
    std::string m_problem;
};

ReadEquation Refused(ReadEquation reading, std::string problem)
{
    reading.valid = false;
    reading.problem = std::move(problem);
    reading.elements.clear();
    reading.counts.clear();
    return reading;
}

}  // namespace

void ReadEquation::FillMatrix(CCoefficientSearch::Matrix& matrix) const
{
    for (auto& row : matrix)
        std::fill(std::begin(row), std::end(row), 0);
    for (std::size_t t = 0; t < counts.size() && t < korvel::kMaxTerms; ++t)
        for (std::size_t e = 0; e < counts[t].size() && e < korvel::kMaxElements; ++e)
            matrix[t][e] = static_cast<std::int32_t>(counts[t][e]);
}

ReadEquation ReadEquationText(std::string_view text)
{
    ReadEquation reading;

    // The typed terms and the sides come first: the result text is checked
    // against them even where the rules refuse the equation.
    const std::size_t equals = text.find('=');
    const auto addPieces = [&reading](std::string_view side) {
        int pieces = 0;
        std::size_t start = 0;
        while (start <= side.size()) {
            const std::size_t stop = std::min(side.find('+', start), side.size());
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
    if (!std::all_of(text.begin(), text.end(), IsAllowed))
        return Refused(reading, "a character that is not allowed");
    if (std::count(text.begin(), text.end(), '=') != 1)
        return Refused(reading, "not exactly one equals sign");
    if (IsOperator(text.front()) || IsOperator(text.back()))
        return Refused(reading, "an operator at either end");
    if (left.size() > kLongestSide || right.size() > kLongestSide)
        return Refused(reading, "a side over 49 characters as typed");
    if (reading.terms.size() > kMostTerms)
        return Refused(reading, "more than 20 terms");
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (IsOperator(text[i]) && IsDigit(text[i + 1]))
            return Refused(reading, "a coefficient before a term");

    std::vector<std::vector<Atom>> atoms(reading.terms.size());
    for (std::size_t t = 0; t < reading.terms.size(); ++t) {
        std::string problem;
        if (!TermReader(reading.terms[t]).Read(atoms[t], problem))
            return Refused(reading, problem + " in " + reading.terms[t]);
    }

    // Each side as it reads once every group is multiplied out; the "+" signs,
    // those between empty pieces too, stay.
    std::size_t expanded[2] = {
        static_cast<std::size_t>(std::count(left.begin(), left.end(), '+')),
        static_cast<std::size_t>(std::count(right.begin(), right.end(), '+')),
    };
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
