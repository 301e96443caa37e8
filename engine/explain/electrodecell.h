#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "explain/answerformats.h"
#include "explain/skeletoncompletion.h"

namespace korvel {

// 原电池 (fuel cells included) or 电解池 with inert electrodes.
enum class CellKind { Galvanic, Electrolytic };

// The kind named "galvanic" or "electrolytic"; false for another name.
bool ParseCellKind(std::string_view name, CellKind& kind);

// One electrode's half-reaction, in the textbook's form.
struct CellElectrode {
    std::unique_ptr<CChemEquation> chem;   // balanced, in lowest terms
    std::int64_t factor = 1;               // the cell writes every coefficient times this
    std::string text;                      // as the cell writes it: "2O2+8e^-+4H2O=8OH^-"
};

// The electrode equations of a cell, both carrying the same electrons, and
// the overall equation.
struct CellEquations {
    CellKind kind = CellKind::Galvanic;
    // The overall equation; m_error 25 or 26 when the cell cannot be written,
    // or the refusal of the overall equation typed.
    std::unique_ptr<CChemEquation> overall;
    CellElectrode oxidation;      // 负极 (galvanic) or 阳极 (electrolytic)
    CellElectrode reduction;      // 正极 or 阴极
    std::int64_t electrons = 0;   // on each electrode
};

// An electrode's equation as the cell writes it, in `format`.
std::string FormatElectrode(const CellElectrode& electrode, AnswerFormat format);

// Galvanic: `typed` is the overall reaction, or its reactants alone: a fuel
// and O2 (the medium from `medium`, which a fuel cell needs), Pb and PbO2
// (the lead-acid battery), or a metal with an acid or with a salt or ion of
// a less active metal (Zn+CuSO4). Electrolytic: `typed` is the electrolyte,
// one substance, with H2O for a solution or "(l)" after it for a melt
// (NaCl+H2O, CuSO4, NaCl(l)); the discharge orders decide the products, and
// the medium is `medium` or else the electrolyte's own (acid, base, salt).
// Refused with code 26 (galvanic) or 25 (electrolytic) when the rules cannot
// decide.
CellEquations WriteCell(const char* typed, CellKind kind, Medium medium);

// The names of the two electrodes: "负极"/"正极" or "阳极"/"阴极".
const char* OxidationElectrodeName(CellKind kind);
const char* ReductionElectrodeName(CellKind kind);

}   // namespace korvel
