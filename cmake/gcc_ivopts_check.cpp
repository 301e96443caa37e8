// Does this compiler drop a call that rewrites a table in its object?
// GCC 12 does at -O1 and above (GCC bug 110702): induction-variable
// optimisation rewrites the loads of `link` as references based on address 0
// (the object's address cancels out of the combined index). The pure/const
// analysis then takes them for null dereferences and stops reading the block
// before the store to `value`, and mod-ref comes to the same wrong summary on
// its own: either one alone marks Derive as writing nothing, and the call is
// removed. The engine's plain counter has this shape; see engine/CMakeLists.txt.
// Exit status 0: compiled right; 1: the call was dropped.
#include <cstdint>

struct Ratio {
    std::int64_t divisor;
    std::int64_t factor;
};

struct Counter {
    int reactants = 2;
    int terms = 3;
    std::int64_t value[20] = {1, 1, 2};
    Ratio link[20][20] = {};

    // Re-derives the linked values from the reactants' values.
    __attribute__((noinline)) void Derive(int from)
    {
        for (int i = from; i < reactants; ++i)
            for (int j = reactants; j < terms; ++j)
                if (link[i][j].divisor != 0)
                    value[j] = value[i] / link[i][j].divisor * link[i][j].factor;
    }
};

int main()
{
    static Counter counter;
    counter.link[1][2] = {1, 2};
    for (int step = 0; step < 3; ++step) {
        ++counter.value[1];
        counter.Derive(1);
    }
    return counter.value[2] == 2 * counter.value[1] ? 0 : 1;
}
