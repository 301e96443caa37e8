#pragma once

#include "explain/answerformats.h"
#include "draw/drawlist.h"
#include "chemistry/electrontransfer.h"

class CChemEquation;

// The electron transfer of a balanced equation drawn as Chinese classrooms
// draw it, laid out once for the dialogs, the SVG file and the web page.
namespace korvel {

enum class BridgeKind {
    // 双线桥: an arrow from each oxidised element to the same element in its
    // product over the equation, labelled "失去 a×b e⁻，化合价升高，被氧化",
    // and one for each reduced element under it, labelled with 得到.
    Double,
    // 单线桥: within the reactants, from the element that loses electrons to
    // the one that gains them, labelled with the electrons ("10e⁻"). Where
    // several elements lose or gain, one arrow for each pair that electrons
    // pass between, taken in the order of the changes; the labels add up to
    // the electrons transferred.
    Single,
};

// Whether an equation has a bridge, and why not.
enum class BridgeStatus {
    Drawn,
    NoTransfer,   // no element changes its oxidation state
    Undecided,    // a state the transfer depends on is undecided, or the electrons do not add up
    OneSided,     // a 单线桥 needs electrons both lost and gained among the reactants (not a half-reaction)
};

struct Bridge {
    BridgeStatus status = BridgeStatus::NoTransfer;
    DrawList drawing;   // empty unless Drawn
};

// The picture of the balanced equation `answer`, whose terms `transfer` was
// worked out from, in the same order. The equation is set as textbooks print
// it: atom counts as subscripts, charges as superscripts, the sign and the
// annotations as typed, and a condition over a long equals sign. The
// oxidation states of the changing elements stand over them; the arrows rise
// from above the states (or drop from below the equation), run across in
// rows, and come back to their element, so that no arrow crosses a label.
Bridge LayoutBridge(const AnswerView& answer, const ElectronTransfer& transfer, BridgeKind kind);

// The same for a balanced equation (m_error 0) and its transfer.
Bridge LayoutBridge(const CChemEquation& chem, const ElectronTransfer& transfer, BridgeKind kind);
// The same, working out the transfer.
Bridge LayoutBridge(const CChemEquation& chem, BridgeKind kind);

}   // namespace korvel
