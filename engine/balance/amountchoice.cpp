/*
 * Turns the amount words typed after reactants into a choice among independent reactions. AmountOf
 * matches the whole annotation, brackets included, and its results reach ChooseByAmounts as one
 * entry a term. There each marked reactant ranks the reactions by its share of the reactant
 * coefficients, and only a reaction that is best for every mark can be chosen.
 */
#include "balance/amountchoice.h"

#include <array>

namespace korvel {

Amount AmountOf(std::string_view annotation)
{
    static constexpr std::array<std::string_view, 2> kLimiting = {"(少量)", "(不足)"};
    static constexpr std::array<std::string_view, 3> kExcess = {"(过量)", "(足量)", "(足)"};
    for (std::string_view word : kLimiting)
        if (annotation == word)
            return Amount::Limiting;
    for (std::string_view word : kExcess)
        if (annotation == word)
            return Amount::Excess;
    return Amount::Unsaid;
}

std::optional<std::size_t> ChooseByAmounts(std::span<const IndependentReaction> reactions, int reactants,
                                           std::span<const Amount> amounts)
{
    // The reactions each mark picks; the answer is the one all of them pick.
    std::vector<bool> picked(reactions.size(), true);
    bool marked = false;
    for (int m = 0; m < reactants; ++m) {
        const Amount amount = amounts[static_cast<std::size_t>(m)];
        if (amount == Amount::Unsaid)
            continue;
        marked = true;
        // Shares compared as fractions: a/b > c/d exactly when a*d > c*b.
        std::vector<std::size_t> best;
        CExactBalance::Integer bestPart, bestWhole;
        for (std::size_t r = 0; r < reactions.size(); ++r) {
            const IndependentReaction& reaction = reactions[r];
            const CExactBalance::Integer& part = reaction[static_cast<std::size_t>(m)];
            // Skipping these also keeps `whole` from being compared for a reaction the mark says
            // nothing about; if all are skipped, `best` stays empty and the final answer is
            // nullopt.
            if (part == 0)
                continue;
            CExactBalance::Integer whole = 0;
            for (int t = 0; t < reactants; ++t)
                whole += reaction[static_cast<std::size_t>(t)];
            if (!best.empty()) {
                // Cross products avoid rounding. A share of 1/3 against a best of 1/2 gives here =
                // 2 and there = 3: an excess mark keeps the old best, a limiting mark takes the
                // new one.
                const CExactBalance::Integer here = part * bestWhole, there = bestPart * whole;
                // Ties stay together, so that another mark can still decide between them.
                if (here == there) {
                    best.push_back(r);
                    continue;
                }
                if (amount == Amount::Excess ? here < there : here > there)
                    continue;
            }
            best.assign(1, r);
            bestPart = part;
            bestWhole = whole;
        }
        std::vector<bool> kept(reactions.size(), false);
        for (std::size_t r : best)
            kept[r] = picked[r];
        picked = std::move(kept);
    }
    if (!marked)
        return std::nullopt;
    std::optional<std::size_t> chosen;
    for (std::size_t r = 0; r < reactions.size(); ++r)
        if (picked[r]) {
            // A second survivor means the marks do not decide.
            if (chosen)
                return std::nullopt;
            chosen = r;
        }
    return chosen;
}

}   // namespace korvel
