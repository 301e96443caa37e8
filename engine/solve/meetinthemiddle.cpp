#include "solve/meetinthemiddle.h"

#include <algorithm>
#include <memory>

namespace korvel {

namespace {

constexpr int N = kLatticeUnknowns;
constexpr int kMaxRows = kMaxLatticeRows;
// The meeting in the middle runs where neither half of the box holds more
// value combinations than this: about as many steps as a lattice search of
// a box that small visits, and never more.
constexpr std::int64_t kMaxHalf = std::int64_t{1} << 15;

std::uint64_t Hash(const std::int64_t* sum, int rows)
{
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    for (int i = 0; i < rows; ++i) {
        h = (h ^ static_cast<std::uint64_t>(sum[i])) * 0xff51afd7ed558ccdu;
        h ^= h >> 32;
    }
    return h;
}

// Counts through the values of unknowns [from, to) in counting order, the
// last fastest, keeping sum[i] = the sum of column[q][i] * value[q] over them.
class Odometer {
public:
    Odometer(const std::int64_t* low, const std::int64_t* high, const std::int64_t* grain, const std::int64_t (*column)[4],
             int rows, int from, int to)
        : m_low(low), m_high(high), m_grain(grain), m_column(column), m_rows(rows), m_from(from), m_to(to)
    {
        for (int i = 0; i < rows; ++i) {
            sum[i] = 0;
            for (int q = from; q < to; ++q)
                sum[i] += column[q][i] * low[q];
        }
        for (int q = from; q < to; ++q)
            value[q] = low[q];
    }

    // False after the last combination.
    bool Next()
    {
        for (int q = m_to - 1; q >= m_from; --q) {
            if (value[q] < m_high[q]) {
                value[q] += m_grain[q];
                for (int i = 0; i < m_rows; ++i)
                    sum[i] += m_column[q][i] * m_grain[q];
                return true;
            }
            for (int i = 0; i < m_rows; ++i)
                sum[i] -= m_column[q][i] * (value[q] - m_low[q]);
            value[q] = m_low[q];
        }
        return false;
    }

    std::int64_t value[N];
    std::int64_t sum[4];

private:
    const std::int64_t* m_low;
    const std::int64_t* m_high;
    const std::int64_t* m_grain;
    const std::int64_t (*m_column)[4];
    int m_rows;
    int m_from;
    int m_to;
};

}   // namespace

int MeetingSplit(const MeetingRows& system, const MeetingBox& box, std::int64_t& cost)
{
    if (system.rows < 0)
        return -1;
    const auto width = [&](int q) { return box.grain[q] == 0 ? Wide{1} : (box.high[q] - box.low[q]) / box.grain[q] + 1; };
    // The table holds exact 64-bit sums.
    constexpr Wide kCap = Wide{1} << 62;
    for (int i = 0; i < system.rows; ++i) {
        Wide most = Abs(system.target[system.row[i]]);
        for (int q = 0; q < system.unknowns && most < kCap; ++q) {
            const Wide largest = std::max(Abs(box.low[q]), Abs(box.high[q]));
            Wide product = 0;
            if (!MultiplyInRange(Abs(system.coefficient[system.row[i]][q]), largest, product))
                return -1;
            most += product;
        }
        if (most >= kCap)
            return -1;
    }
    Wide suffix[N + 1];
    suffix[system.unknowns] = 1;
    for (int q = system.unknowns - 1; q >= 0; --q)
        suffix[q] = std::min(kCap, suffix[q + 1] * std::min(kCap, width(q)));
    Wide prefix = 1;
    int best = -1;
    Wide bestSize = kMaxHalf + 1;
    for (int split = 0; split <= system.unknowns; ++split) {
        const Wide size = std::max(prefix, suffix[split]);
        if (size < bestSize) {
            bestSize = size;
            best = split;
            cost = static_cast<std::int64_t>(prefix + suffix[split]);
        }
        if (split < system.unknowns)
            prefix = std::min(kCap, prefix * std::min(kCap, width(split)));
    }
    return best;
}

// Meets in the middle: a table of the sums that the unknowns from `split` on
// reach, each with the first of their combinations in counting order; then
// the combinations of the unknowns before `split`, in counting order, until
// one meets the table. That one, with its partner, is the least solution.
LatticeAnswer MeetInTheMiddle(const MeetingRows& system, const MeetingBox& box, int split, std::int64_t* solution,
                              std::int64_t& nodes)
{
    static_assert(kMaxRows == 4);
    const int rows = system.rows;
    std::int64_t column[N][kMaxRows];
    std::int64_t low[N];
    std::int64_t high[N];
    std::int64_t grain[N];
    std::int64_t width[N];
    std::int64_t later = 1;
    for (int q = 0; q < system.unknowns; ++q) {
        for (int i = 0; i < rows; ++i)
            column[q][i] = static_cast<std::int64_t>(system.coefficient[system.row[i]][q]);
        low[q] = static_cast<std::int64_t>(box.low[q]);
        high[q] = static_cast<std::int64_t>(box.high[q]);
        grain[q] = static_cast<std::int64_t>(box.grain[q]);
        width[q] = grain[q] == 0 ? 1 : (high[q] - low[q]) / grain[q] + 1;
        if (q >= split)
            later *= width[q];
    }
    std::size_t capacity = 16;
    while (capacity < 2 * static_cast<std::size_t>(later))
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    // The table, open addressing: the sums of the later unknowns, `rows` to a
    // slot, each with the first combination of their values (in counting
    // order) that reaches it, -1 in a free slot. Scratch space, kept for the
    // thread's next meeting: a fresh table of this size costs more in page
    // faults than the meeting in steps.
    thread_local std::unique_ptr<std::int64_t[]> sums;
    thread_local std::unique_ptr<std::int32_t[]> first;
    thread_local std::size_t room = 0;
    if (room < capacity) {
        room = capacity;
        sums.reset(new std::int64_t[room * kMaxRows]);
        first.reset(new std::int32_t[room]);
    }
    std::fill(first.get(), first.get() + capacity, -1);
    std::int64_t* const table = sums.get();
    std::int32_t* const firstOf = first.get();
    // The slot of `sum`: where it stands, or the free slot where it would go.
    const auto slotOf = [&](const std::int64_t* sum) {
        std::size_t slot = Hash(sum, rows) & mask;
        for (; firstOf[slot] >= 0; slot = (slot + 1) & mask) {
            const std::int64_t* held = &table[slot * static_cast<std::size_t>(rows)];
            int i = 0;
            while (i < rows && held[i] == sum[i])
                ++i;
            if (i == rows)
                break;
        }
        return slot;
    };

    Odometer back(low, high, grain, column, rows, split, system.unknowns);
    std::int32_t index = 0;
    do {
        const std::size_t slot = slotOf(back.sum);
        if (firstOf[slot] < 0) {
            std::copy(back.sum, back.sum + rows, &table[slot * static_cast<std::size_t>(rows)]);
            firstOf[slot] = index;
        }
        ++index;
    } while (back.Next());
    nodes += index;

    Odometer front(low, high, grain, column, rows, 0, split);
    do {
        ++nodes;
        std::int64_t need[kMaxRows];
        for (int i = 0; i < rows; ++i)
            need[i] = static_cast<std::int64_t>(system.target[system.row[i]]) - front.sum[i];
        const std::size_t slot = slotOf(need);
        if (firstOf[slot] < 0)
            continue;
        std::copy(front.value, front.value + split, solution);
        std::int64_t rest = firstOf[slot];
        for (int q = system.unknowns - 1; q >= split; --q) {
            solution[q] = low[q] + grain[q] * (rest % width[q]);
            rest /= width[q];
        }
        return LatticeAnswer::Found;
    } while (front.Next());
    return LatticeAnswer::None;
}

}   // namespace korvel
