// The largest subsets of extra conditions that still allow a balance, on
// random families of balancing subsets (closed under taking subsets, as
// the families of augmented element matrices are), against counting every
// subset.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "balance/balancingsubsets.h"

namespace {

// A random family closed under taking subsets: the subsets of a few random
// largest ones, whose sizes lean to one end or the other so that both
// searching from above and from below meet long and short cases.
std::vector<bool> RandomFamily(std::mt19937& random, int rows)
{
    std::vector<bool> balances(std::size_t{1} << rows);
    const int largest = static_cast<int>(random() % static_cast<unsigned>(rows + 1));
    const int generators = 1 + static_cast<int>(random() % 4);
    for (int g = 0; g < generators; ++g) {
        unsigned top = 0;
        for (int r = 0; r < rows; ++r)
            if (static_cast<int>(random() % static_cast<unsigned>(rows)) < largest)
                top |= 1U << r;
        for (unsigned subset = top;; subset = (subset - 1) & top) {
            balances[subset] = true;
            if (subset == 0)
                break;
        }
    }
    return balances;
}

// Solves by either way alone: from above, every subset of the sizes above
// the largest and those of the largest up to its first balancing one; from
// below, every subset whose every subset one row smaller balances, up to a
// size at which none does.
int FromAboveAlone(const std::vector<bool>& balances, int rows)
{
    int solves = 0;
    for (int size = rows; size > 0; --size)
        for (unsigned subset = 0; subset < balances.size(); ++subset) {
            if (std::popcount(subset) != size)
                continue;
            ++solves;
            if (balances[subset])
                return solves;
        }
    return solves;
}

int FromBelowAlone(const std::vector<bool>& balances, int rows)
{
    int solves = 0;
    for (unsigned subset = 1; subset < balances.size(); ++subset) {
        bool candidate = true;
        for (int q = 0; q < rows && candidate; ++q)
            candidate = (subset >> q & 1U) == 0 || balances[subset & ~(1U << q)];
        solves += candidate ? 1 : 0;
    }
    return solves;
}

TEST(BalancingSubsets, FindTheLargestWithFewSolvesAndNoneTwice)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        const int rows = 1 + trial % 12;
        const std::vector<bool> balances = RandomFamily(random, rows);
        std::vector<int> solvedTimes(balances.size());
        CBalancingSubsets subsets(rows, [&](unsigned subset) {
            ++solvedTimes[subset];
            CBalancingSubsets::Solved solved;
            solved.balanced = balances[subset];
            solved.freedom = 1;
            return solved;
        });
        int largest = 0;
        for (unsigned subset = 0; subset < balances.size(); ++subset)
            if (balances[subset])
                largest = std::max(largest, std::popcount(subset));
        ASSERT_EQ(subsets.LargestSize(), largest) << "trial " << trial;
        EXPECT_LE(subsets.Solves(), 2 * std::min(FromAboveAlone(balances, rows), FromBelowAlone(balances, rows)) + 1)
            << "trial " << trial;
        // Asked only about subsets of at least some size: 0 below it.
        const int least = 1 + trial % (rows + 1);
        CBalancingSubsets floored(rows, [&](unsigned subset) {
            CBalancingSubsets::Solved solved;
            solved.balanced = balances[subset];
            return solved;
        });
        EXPECT_EQ(floored.LargestSize(least), largest >= least ? largest : 0) << "trial " << trial;
        for (unsigned subset = 0; subset < balances.size(); ++subset) {
            if (std::popcount(subset) == largest && largest > 0) {
                EXPECT_EQ(subsets.Balancing(subset) != nullptr, balances[subset]) << "trial " << trial;
            }
        }
        EXPECT_LE(*std::max_element(solvedTimes.begin(), solvedTimes.end()), 1) << "trial " << trial;
    }
}

}   // namespace
