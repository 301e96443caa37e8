#pragma once

#include <cstdint>
#include <memory>

#include "core/arithmetic.h"
#include "core/equationlimits.h"
#include "solve/latticebox.h"
#include "solve/searchstate.h"

// The first hit of a group of the counting order, found exactly. From the
// current vector on, the counter's candidates fall into groups, the
// innermost first: group p holds those in which free term p has advanced
// within its pass and the free terms after it run from their restart
// values, every term before it unchanged. Products linked to a reactant from
// p on are derived, and a derived product balances its link only where the
// reactant's value is a multiple of the link's ratio; so each free term's
// values that can hold a hit are the multiples of one unit, and a hit is a
// whole-number solution, within the box of those multiples, of the element
// rows with each linked product folded into its reactant. The first hit in
// counting order is the least such solution, which CLatticeBox finds. Boxes
// that cover many groups at once (the rest of a sub-search, whole sweeps)
// settle them together where they hold no solution at all.
class CBlockHit {
public:
    explicit CBlockHit(const korvel::SearchState& search);
    ~CBlockHit();
    CBlockHit(const CBlockHit&) = delete;
    CBlockHit& operator=(const CBlockHit&) = delete;

    enum class Answer { None, Found, Undecided };

    // Group `lead` of the current vector, of which the counter may still try
    // `limit` candidates: a hit after those does not count. On Found, `hit`
    // holds every term's value at the group's first hit and `before` how many
    // of the group's candidates the counter tries before it.
    Answer FirstInGroup(int lead, std::int64_t limit, std::int64_t* hit, std::int64_t& before);

    // Whether no group led by `lead` or a later free term holds a hit: one
    // question for them all, over a box that covers every one of their
    // candidates (the terms before the lead as they are, the lead from its
    // value to the end of its pass, each later free term over both its
    // current pass and its restart pass). False when it may hold one, or the
    // box cannot tell in a few hundred nodes, or has too many dimensions to
    // ask cheaply; the groups are then asked one at a time.
    bool NoneFrom(int lead);

    // Whether some balance has every free term within its values of the
    // sub-searches whose upper bounds reach at most `top`: from 1 to the
    // first multiple of its step at or above `top`, or its step where that
    // is larger. On None the sweeps up to `top` hold no hit. Undecided
    // after a few hundred nodes, or where NoneFrom would not ask.
    Answer BalanceUpTo(std::int64_t top);

    // Deliberate faults, for tests only: they must make the counter's answer
    // differ from the plain counter's. Set before a search starts; it holds
    // for every search on the thread until set back to None.
    enum class Fault {
        None,
        SkipHit,       // a group's first hit taken for none
        ShrinkBox,     // the lead's last value left out of the box
        Reverse,       // the last hit of the group taken for the first
        Miscount,      // the candidates before the hit counted one short
        NarrowCover,   // NoneFrom's box without the later terms' restart passes
        LowCeiling,    // BalanceUpTo's box one step short of its top
    };
    static void Break(Fault fault);

private:
    // The box of the groups led by `lead`, its targets set for the current
    // vector; `unknowns` gets the free terms from the lead on, in order.
    CLatticeBox& Box(int lead, int* unknowns, int& n);
    bool BoundInUnits(CLatticeBox& box, int k, int t, std::int64_t from, std::int64_t last) const;
    Answer QuickAny(CLatticeBox& box);
    bool Coverable(int lead) const;

    const korvel::SearchState& m_search;
    // Per free term: the values that can hold a hit are the multiples of
    // m_unit (0 when none fits), and one unit of it changes each element's
    // difference by m_column, the products it derives included.
    std::int64_t m_unit[korvel::kMaxTerms];
    korvel::Wide m_column[korvel::kMaxTerms][korvel::kMaxElements];
    int m_lastSource[korvel::kMaxTerms];
    // Atoms of each element in each term, products counted negative.
    std::int64_t m_weight[korvel::kMaxTerms][korvel::kMaxElements];
    // One box per lead: a group's equations depend on its lead alone.
    std::unique_ptr<CLatticeBox> m_box[korvel::kMaxTerms];
};
