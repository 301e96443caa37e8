#pragma once

#include <string>
#include <vector>

#include "chemistry/electrontransfer.h"
#include "chemistry/equationterm.h"

namespace korvel {

// How a teacher balances the equation, in short Chinese lines: the five steps
// of 化合价升降法 with their numbers for a redox equation whose states are all
// decided and that both loses and gains electrons, otherwise 待定系数法 (a
// letter per term, an equation per element, the solution). `transfer` is
// the analysis of the same terms.
std::vector<std::string> BalancingSteps(EquationTerms terms, const ElectronTransfer& transfer);

// What the exam asks of the transfer, a line each: agents, products, 转移电子数,
// 被氧化 : 被还原, 歧化 and 归中, and the label of every arrow of the 双线桥.
std::vector<std::string> TransferSummary(EquationTerms terms, const ElectronTransfer& transfer);

// A change as the 双线桥 and the summary show it. Where its electrons are no
// whole number (Na2S4O6 to Na2SO4, 7/2), it stands for every change of its
// site to the same state, with their atoms and electrons summed (失去 14e⁻),
// and `toTerms` lists their products; else it is one change as it is.
struct BridgeChange {
    StateChange change;
    std::vector<int> toTerms;
};
std::vector<BridgeChange> BridgeChanges(const ElectronTransfer& transfer);

// The label of a 双线桥 arrow: "得到 2×5e⁻，化合价降低，被还原"; a "1×" or a
// "1" is dropped, and a fractional share per atom is given as the total.
std::string BridgeLabel(const StateChange& change);

// The balanced equation: each term after its coefficient when that is 2 or more.
std::string BalancedEquationText(EquationTerms terms);

}   // namespace korvel
