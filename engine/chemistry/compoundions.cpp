/*
 * Reads a formula as a row of known ions by backtracking. At each position the known ions that
 * match the text are tried, with brackets and count, and the rest is read the same way. A reading
 * that reaches the end is kept if its charges cancel and it has fewer pieces than the best so far.
 * The pieces are one shared list, pushed before and popped after each deeper step.
 */
#include "chemistry/compoundions.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace korvel {

namespace {

// Bounds the depth of the recursion. A reading of exactly six pieces still counts, because Read
// tests for the end of the formula first.
constexpr std::size_t kMaxIons = 6;

class IonReading {
public:
    explicit IonReading(std::string_view formula) : m_formula(formula) {}

    std::optional<CompoundIons> Best()
    {
        Read(0);
        return m_best;
    }

private:
    // The count after an ion or a group: 1 without digits.
    std::int64_t Count(std::size_t& at) const
    {
        std::int64_t count = 0;
        std::size_t digits = 0;
        // Four digits at most keep the count within 9999. A written 0 is returned as 0, and Read
        // refuses it.
        while (at < m_formula.size() && std::isdigit(static_cast<unsigned char>(m_formula[at])) && digits < 4) {
            count = count * 10 + (m_formula[at++] - '0');
            ++digits;
        }
        return digits == 0 ? 1 : count;
    }

    // Whether an ion written without brackets may carry a count: one
    // element alone ("Cl" in "CaCl2"); digits after "SO4" or "O2" would be
    // the last element's.
    static bool TakesCount(std::string_view ion)
    {
        const auto capitals = std::count_if(ion.begin(), ion.end(),
                                            [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
        return capitals == 1 && !std::isdigit(static_cast<unsigned char>(ion.back()));
    }

    // Keeps an ion from ending inside a longer symbol: an S followed by "i" is silicon, not
    // sulfur.
    bool EndsSymbol(std::size_t at) const
    {
        return at >= m_formula.size() || !std::islower(static_cast<unsigned char>(m_formula[at]));
    }

    void Finish()
    {
        std::int64_t charge = 0;
        bool cation = false;
        bool anion = false;
        for (const IonCount& piece : m_pieces) {
            charge += piece.ion.charge * piece.count;
            (piece.ion.charge > 0 ? cation : anion) = true;
        }
        // Size is the number of pieces, not of ions: Fe2(SO4)3 has two, with 2*3 - 3*2 = 0. On a
        // tie the reading found first stays. An empty formula has no pieces and fails the cation
        // test.
        if (charge == 0 && cation && anion && (!m_best || m_best->size() > m_pieces.size()))
            m_best = m_pieces;
    }

    void Read(std::size_t at)
    {
        if (at == m_formula.size()) {
            Finish();
            return;
        }
        // Going on adds at least one piece, so a path already as long as the best cannot beat it.
        if (m_pieces.size() == kMaxIons || (m_best && m_best->size() <= m_pieces.size()))
            return;
        const bool group = m_formula[at] == '(';
        const std::size_t start = group ? at + 1 : at;
        for (const KnownIon& ion : KnownIons()) {
            if (m_formula.substr(start).substr(0, ion.formula.size()) != ion.formula)
                continue;
            std::size_t next = start + ion.formula.size();
            if (!EndsSymbol(next))
                continue;
            if (group) {
                if (next >= m_formula.size() || m_formula[next] != ')')
                    continue;
                ++next;
            } else if (!TakesCount(ion.formula) && next < m_formula.size()
                       && std::isdigit(static_cast<unsigned char>(m_formula[next]))) {
                continue;   // "HS2" is no (HS)2
            }
            const std::int64_t count = Count(next);
            if (count == 0)
                continue;
            m_pieces.push_back({ion, count});
            Read(next);
            m_pieces.pop_back();
        }
    }

    std::string_view m_formula;
    CompoundIons m_pieces;
    std::optional<CompoundIons> m_best;
};

}   // namespace

std::optional<CompoundIons> ReadCompoundIons(std::string_view formula) { return IonReading(formula).Best(); }

}   // namespace korvel
