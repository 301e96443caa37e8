#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "solve/coefficientsearch.h"

// One generated equation with what its construction knows about it.
struct GeneratedEquation {
    enum class Kind {
        Balanceable,     // a positive balance is known: `balance`
        Unbalanceable,   // no positive balance: the balances are only zero, or one vector of mixed signs
    };

    std::string text;
    Kind kind = Kind::Balanceable;
    int reactants = 0;
    std::vector<std::string> elements;
    std::vector<std::vector<std::int64_t>> counts;   // atoms of each element in each term: [term][element]
    std::vector<std::int64_t> balance;               // for Balanceable: positive, balances every element and the charge
    // Of each term as it counts on its side (an electron written as a loss
    // counts +1); empty for an equation without charges.
    std::vector<std::int64_t> charges;

    // Copies the atom counts into an engine matrix; false, leaving it alone,
    // when the equation has more terms or elements than the engine takes.
    bool FillMatrix(CCoefficientSearch::Matrix& matrix) const
    {
        if (counts.size() > korvel::kMaxTerms || elements.size() > korvel::kMaxElements)
            return false;
        for (std::size_t t = 0; t < counts.size(); ++t)
            for (std::size_t e = 0; e < elements.size(); ++e)
                matrix[t][e] = static_cast<std::int32_t>(counts[t][e]);
        return true;
    }
};

// Random equations within the input limits, the same sequence for the same
// seed: formulas over a small element pool with bracket groups, some nested.
// Most are built from a chosen positive balance: reactants and coefficients
// first, then products that share out the reactants' atoms. The rest are
// made unbalanceable from such an equation, by changing one atom count or by
// moving a term to the other side, and kept only where an exact rank
// computation proves that no positive balance is left. Some are printed as
// textbooks print them: another reaction sign or a condition, an arrow or a
// state symbol after some terms.
class CEquationGenerator {
public:
    explicit CEquationGenerator(std::uint64_t seed) : m_random(seed), m_printing(seed ^ kPrintingStream) {}

    GeneratedEquation Next();
    // An equation with charges, built the same way: charges on some terms and
    // an electron term where the charges need one to balance, sometimes
    // written as a loss on the other side; now and then a hydrate dot,
    // charges in braces or full-width forms in the text.
    GeneratedEquation NextCharged();

    // A formula as typed: element symbols with counts, and groups of them
    // with a multiplier (1 when none is written).
    struct Part {
        std::string symbol;   // empty for a group
        int count = 1;        // of a symbol; 1 is not written
        std::vector<Part> group;
        int multiplier = 1;
    };
    using Formula = std::vector<Part>;

private:
    struct Draft {
        std::vector<Formula> terms;   // an electron is an empty formula
        int reactants = 0;
        std::vector<std::int64_t> balance;
        // How NextCharged writes it; all empty or off for Next.
        std::vector<std::int64_t> charges;
        std::vector<std::string> dots;   // the dot before a term's last group, "" for none
        std::vector<bool> braces;        // the charge in braces
        std::vector<bool> losses;        // an electron written as a loss: "-e^-"
        bool fullWidth = false;
        // Printed forms, for both.
        std::string sign = "=";
        std::vector<std::string> annotations;   // after each term, "" for none
    };

    // Printed forms come from a stream of their own, so that they change how
    // an equation is written and not which equations a seed gives.
    static constexpr std::uint64_t kPrintingStream = 0x9E3779B97F4A7C15u;

    int Below(int bound);   // 0 .. bound-1
    bool Chance(int percent);
    int PrintingBelow(int bound);

    Formula RandomFormula(const std::vector<int>& pool);
    Formula ProductFormula(std::vector<std::int64_t> atoms);
    bool BuildBalanced(Draft& draft);
    bool MakeUnbalanceable(Draft& draft);
    bool AddCharges(Draft& draft);
    void Print(Draft& draft);
    GeneratedEquation Classify(const Draft& draft, GeneratedEquation equation, bool spoilt, bool& keep) const;
    bool Finish(const Draft& draft, GeneratedEquation& equation) const;
    // Finishes and classifies a draft; false when it is not one to hand out.
    bool Complete(const Draft& draft, bool spoilt, GeneratedEquation& equation) const;

    std::mt19937_64 m_random;
    std::mt19937_64 m_printing;
};
