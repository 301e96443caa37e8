// CLatticeBox against brute force: random small systems, each asked several
// questions (targets and boxes) so that its kept eliminations are reused,
// and every box walked in counting order for the first solution.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "solve/latticebox.h"

namespace {

// Generator draws a random System and, from it, one Question after another: a box with inclusive
// bounds and one target per equation. FirstByWalking decides each question by trying the box's
// points in order, and that result is the reference for CLatticeBox. The test loads a system's
// coefficients once, then passes each question through Ask before each of the two searches.
// FindFirst must return exactly the reference point, while FindAny may return a different point as
// long as it lies in the box and solves the equations. Describe writes a failing question out as
// text.
struct Question {
    std::vector<std::int64_t> low;
    std::vector<std::int64_t> high;
    std::vector<std::int64_t> target;
};

struct System {
    int unknowns = 0;
    std::vector<std::vector<std::int64_t>> rows;   // [equation][unknown]

    // Left side of equation e at point u. With the generator's ranges the sum stays small: at most
    // 3 * 90 * 47 = 12,690 in size, for three unknowns.
    std::int64_t Value(int e, const std::vector<std::int64_t>& u) const
    {
        std::int64_t sum = 0;
        for (int q = 0; q < unknowns; ++q)
            sum += rows[static_cast<std::size_t>(e)][static_cast<std::size_t>(q)] * u[static_cast<std::size_t>(q)];
        return sum;
    }
};

// The first solution in the box, unknown 0 the most significant; empty for none.
std::vector<std::int64_t> FirstByWalking(const System& system, const Question& question)
{
    // Needs low <= high for every unknown, since the carry below tests for equality with high.
    // Starting at the low corner and counting upwards makes the first hit the smallest point in
    // the order.
    std::vector<std::int64_t> u = question.low;
    for (;;) {
        bool solves = true;
        for (std::size_t e = 0; e < system.rows.size() && solves; ++e)
            solves = system.Value(static_cast<int>(e), u) == question.target[e];
        if (solves)
            return u;
        // Counts like an odometer with the last unknown fastest: for bounds [0,1][0,2] the points
        // run 0 0, 0 1, 0 2, 1 0. An unknown at its high bound goes back to low and carries to the
        // one on its left.
        int q = system.unknowns - 1;
        while (q >= 0 && u[static_cast<std::size_t>(q)] == question.high[static_cast<std::size_t>(q)]) {
            u[static_cast<std::size_t>(q)] = question.low[static_cast<std::size_t>(q)];
            --q;
        }
        // The carry ran past unknown 0, so every point has been tried.
        if (q < 0)
            return {};
        ++u[static_cast<std::size_t>(q)];
    }
}

std::string Describe(const System& system, const Question& question)
{
    // Two unknowns and one equation give, for example, "2 -1 = 5; [0,3][1,1]".
    std::string text;
    for (std::size_t e = 0; e < system.rows.size(); ++e) {
        for (std::int64_t c : system.rows[e])
            text += std::to_string(c) + " ";
        text += "= ";
        text += std::to_string(question.target[e]);
        text += "; ";
    }
    for (int q = 0; q < system.unknowns; ++q) {
        text += '[';
        text += std::to_string(question.low[static_cast<std::size_t>(q)]);
        text += ',';
        text += std::to_string(question.high[static_cast<std::size_t>(q)]);
        text += ']';
    }
    return text;
}

// All draws come from one seeded sequence, so a run repeats exactly; adding, removing or
// reordering a draw changes every system and question after it.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    // Gives 0 to bound - 1; bound must be positive.
    int Below(int bound) { return static_cast<int>(m_random() % static_cast<std::uint64_t>(bound)); }

    System NextSystem()
    {
        System system;
        system.unknowns = 1 + Below(9);
        const int equations = 1 + Below(3);
        // Coefficients from small (dense lattices) to large (sparse ones).
        const int largest = Below(2) == 0 ? 6 : 90;
        for (int e = 0; e < equations; ++e) {
            std::vector<std::int64_t> row;
            for (int q = 0; q < system.unknowns; ++q)
                row.push_back(Below(3) == 0 ? 0 : Below(2 * largest + 1) - largest);
            system.rows.push_back(row);
        }
        return system;
    }

    // A box of at most about 60,000 points, some unknowns held at one value;
    // the targets those of a point in the box, or near them.
    Question NextQuestion(const System& system)
    {
        Question question;
        // Caps the values per side, because the walk costs their product: 40 * 40 * 40 = 64,000
        // points for three unknowns, 4 to the ninth = 262,144 for nine.
        const int widest = system.unknowns <= 3 ? 40 : system.unknowns <= 5 ? 8 : system.unknowns <= 7 ? 5 : 4;
        std::vector<std::int64_t> inside;
        for (int q = 0; q < system.unknowns; ++q) {
            const std::int64_t low = Below(12) - 3;
            const std::int64_t width = Below(5) == 0 ? 0 : Below(widest);
            question.low.push_back(low);
            question.high.push_back(low + width);
            inside.push_back(low + (width > 0 ? Below(static_cast<int>(width) + 1) : 0));
        }
        // Unshifted targets are met by the point inside, so a solution surely exists. About a
        // third are moved by -3 to 3, which may or may not leave one; only the walk tells.
        for (std::size_t e = 0; e < system.rows.size(); ++e)
            question.target.push_back(system.Value(static_cast<int>(e), inside) + (Below(3) == 0 ? Below(7) - 3 : 0));
        return question;
    }

private:
    std::mt19937_64 m_random;
};

// Leaves the coefficients alone, so one box can serve all questions of a system.
void Ask(CLatticeBox& box, const System& system, const Question& question)
{
    for (std::size_t e = 0; e < system.rows.size(); ++e)
        box.SetTarget(static_cast<int>(e), question.target[e]);
    for (int q = 0; q < system.unknowns; ++q)
        box.SetBounds(q, question.low[static_cast<std::size_t>(q)], question.high[static_cast<std::size_t>(q)]);
}

TEST(LatticeBox, FindsTheFirstSolutionOfEveryBoxOrProvesThereIsNone)
{
    Generator generator(5);
    int failures = 0;
    int found = 0;
    int none = 0;
    for (int s = 0; s < 1500 && failures < 10; ++s) {
        const System system = generator.NextSystem();
        CLatticeBox box;
        box.Reset(static_cast<int>(system.rows.size()), system.unknowns);
        for (std::size_t e = 0; e < system.rows.size(); ++e)
            for (int q = 0; q < system.unknowns; ++q)
                box.SetCoefficient(static_cast<int>(e), q, system.rows[e][static_cast<std::size_t>(q)]);
        // Nine questions give each of the three search settings three turns on the same box.
        for (int k = 0; k < 9 && failures < 10; ++k) {
            const Question question = generator.NextQuestion(system);
            const std::vector<std::int64_t> expected = FirstByWalking(system, question);
            std::vector<std::int64_t> first(static_cast<std::size_t>(system.unknowns));
            std::vector<std::int64_t> any(static_cast<std::size_t>(system.unknowns));
            // Each search alone, then both as the engine runs them.
            const CLatticeBox::Searches searches = k % 3 == 0   ? CLatticeBox::Searches::LatticeOnly
                                                   : k % 3 == 1 ? CLatticeBox::Searches::MeetingOnly
                                                                : CLatticeBox::Searches::Both;
            box.Use(searches);
            Ask(box, system, question);
            const CLatticeBox::Answer firstAnswer = box.FindFirst(first.data());
            // The question is set afresh so that FindAny does not depend on what FindFirst leaves
            // in the box.
            Ask(box, system, question);
            const CLatticeBox::Answer anyAnswer = box.FindAny(any.data());
            // An empty vector can only mean no solution, as a system has at least one unknown.
            const auto expectedAnswer = expected.empty() ? CLatticeBox::Answer::None : CLatticeBox::Answer::Found;
            bool right = firstAnswer == expectedAnswer && anyAnswer == expectedAnswer;
            if (right && !expected.empty()) {
                right = first == expected;
                for (int q = 0; q < system.unknowns && right; ++q)
                    right = any[static_cast<std::size_t>(q)] >= question.low[static_cast<std::size_t>(q)]
                            && any[static_cast<std::size_t>(q)] <= question.high[static_cast<std::size_t>(q)];
                for (std::size_t e = 0; e < system.rows.size() && right; ++e)
                    right = system.Value(static_cast<int>(e), any) == question.target[e];
            }
            // The count rises only for a wrong answer, and the tenth ends both loops.
            if (!right && ++failures <= 10)
                ADD_FAILURE() << Describe(system, question) << " (searches " << static_cast<int>(searches) << "): first "
                              << static_cast<int>(firstAnswer) << ", any " << static_cast<int>(anyAnswer) << ", expected "
                              << static_cast<int>(expectedAnswer);
            (expected.empty() ? none : found) += 1;
        }
    }
    // A full run asks 1500 * 9 = 13,500 questions; one cut short by failures may miss the minimum
    // counts below as well.
    EXPECT_EQ(failures, 0);
    // Both answers must stay common for the comparison to mean anything.
    EXPECT_GT(found, 1000);
    EXPECT_GT(none, 1000);
}

}   // namespace
