#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chemistry/equationterm.h"
#include "core/elementsymbol.h"
#include "core/fraction.h"
#include "chemistry/oxidationstates.h"

namespace korvel {

enum class ElectronKind {
    Gain,   // 得: the state falls, the element is reduced
    Loss,   // 失: the state rises, the element is oxidised
};

// Atoms of one element that change their state on the way from a reactant
// to a product, in the equation as balanced.
struct StateChange {
    ElementSymbol element = {};
    Fraction from;
    Fraction to;
    int fromTerm = 0;   // indices into the terms
    int toTerm = 0;
    std::int64_t atoms = 0;
    Fraction electronsPerAtom;   // |to - from|
    Fraction electrons;          // atoms times electronsPerAtom
    // The atoms whose state really changes: of an average, only the part
    // that does not keep its state (of 3Fe3O4 to 9Fe(NO3)3, the 3 Fe +2).
    std::int64_t changingAtoms = 0;
    ElectronKind kind = ElectronKind::Gain;
};

// A term in one role and how many of its formula units play it: of
// 16HCl with 2KMnO4, 10 are the reducing agent.
struct RoleShare {
    int term = 0;
    Fraction units;
    // Every site that plays the role holds one atom of its element per
    // formula unit, so that `units` counts formula units that change (HCl,
    // HNO3), not a share of their atoms (2H2O in 2Na+2H2O, one H of each).
    bool countable = true;
    // The formula units that act, as exams count them for 氧化剂与还原剂的物质的量之比:
    // every unit of a term whose sites change whole (Cl2 in 8NH3+3Cl2, 3),
    // one a changing atom where a site holds one (the oxidised HCl) and for
    // the hydrogen of water (2Na+2H2O, 2); 0 where they cannot be told.
    std::int64_t acting = 0;
};

struct ElectronTransfer {
    std::vector<std::vector<SiteState>> states;   // per term
    std::vector<StateChange> changes;
    // False when a state the answer depends on is undecided, or the
    // electrons lost and gained do not match the equation's electrons.
    bool decided = false;
    std::vector<std::string> undecided;         // the elements that leave it open
    Fraction lost;                              // by the elements that are oxidised
    Fraction gained;                            // by the elements that are reduced
    Fraction transferred;                       // 转移电子数 of the equation as balanced
    std::vector<RoleShare> oxidants;            // 氧化剂
    std::vector<RoleShare> reductants;          // 还原剂
    std::vector<RoleShare> oxidationProducts;   // 氧化产物
    std::vector<RoleShare> reductionProducts;   // 还原产物
    std::int64_t oxidisedAtoms = 0;             // 被氧化 : 被还原, in atoms that really change
    std::int64_t reducedAtoms = 0;
    bool disproportionation = false;   // 歧化: atoms of one state both rise and fall
    bool comproportionation = false;   // 归中: a lower and a higher state of one element meet

    bool IsRedox() const { return !changes.empty(); }
};

// The electron transfer of a balanced equation. Every state that occurs on
// both sides keeps as many atoms as it can (the sulfate of H2SO4, the acid
// part of HNO3); the rest of each element pairs lowest with lowest, so that
// states meet without crossing (H2S+H2SO4=S+SO2+2H2O: -2 to 0, +6 to +4).
// An average that does not change in sum is no transfer for a metal
// (Fe3O4+8HCl) and undecided for organic carbon.
ElectronTransfer AnalyseElectronTransfer(EquationTerms terms);

}   // namespace korvel
