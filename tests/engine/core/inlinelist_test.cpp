// The inline list: the same entries whether they stand in place or on the
// heap, through copies, moves and appends across the boundary.
#include <gtest/gtest.h>

#include <numeric>
#include <utility>
#include <vector>

#include "core/inlinelist.h"

namespace {

using List = korvel::InlineList<int, 4>;

// Copies the entries out through the list's const iterators, so each comparison below also checks
// begin() and end().
std::vector<int> Entries(const List& list) { return {list.begin(), list.end()}; }

// Appends one entry at a time and writes through the reference emplace_back() returns. Counting(5)
// holds 0 to 4, the same as Iota(5).
List Counting(int count)
{
    List list;
    for (int i = 0; i < count; ++i)
        list.emplace_back() = i;
    return list;
}

std::vector<int> Iota(int count)
{
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

TEST(InlineList, KeepsItsEntriesInPlaceAndBeyond)
{
    // The counts stand on both sides of the list's parameter 4: 4 reaches it, 5 is the first past
    // it.
    for (int count : {0, 1, 4, 5, 9, 40}) {
        List list = Counting(count);
        EXPECT_EQ(Entries(list), Iota(count)) << count;
        const List copy = list;
        EXPECT_EQ(Entries(copy), Iota(count)) << count;
        List moved = std::move(list);
        EXPECT_EQ(Entries(moved), Iota(count)) << count;
        EXPECT_TRUE(list.empty());   // NOLINT(bugprone-use-after-move): a moved list is left empty
        moved = copy;
        EXPECT_EQ(Entries(moved), Iota(count)) << count;
        moved.emplace_back(count);
        EXPECT_EQ(Entries(moved), Iota(count + 1)) << count;
        // The copy is read again after `moved` was assigned from it and then grew; storage shared
        // between the two could show here.
        EXPECT_EQ(Entries(copy), Iota(count)) << count;
    }
}

TEST(InlineList, AppendsAcrossTheBoundary)
{
    List list = Counting(3);
    const std::vector<int> more = {3, 4, 5};
    list.append(more.data(), more.data() + more.size());
    EXPECT_EQ(Entries(list), Iota(6));
    // An empty range, begin equal to end, must add nothing.
    list.append(more.data(), more.data());
    EXPECT_EQ(list.size(), 6U);
    list.clear();
    EXPECT_TRUE(list.empty());
    // The first entry after clear() has to be the only one, with none of the six old ones back.
    list.push_back(7);
    EXPECT_EQ(Entries(list), std::vector<int>{7});
    list.reserve(10);
    EXPECT_EQ(Entries(list), std::vector<int>{7});
}

}   // namespace
