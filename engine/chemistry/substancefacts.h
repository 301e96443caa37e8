#pragma once

#include <string_view>

#include "chemistry/compoundions.h"
#include "chemistry/electrolytes.h"
#include "chemistry/solubility.h"

namespace korvel {

enum class SubstanceKind {
    Water,
    Element,
    Oxide,
    Organic,
    StrongAcid,
    WeakAcid,
    StrongBase,
    WeakBase,   // WeakBase: NH3·H2O and the insoluble hydroxides
    Salt,
    Unknown,   // read as no known ions
};

// What the tables say of one substance, asked in the order the textbooks
// decide: water, 一水合氨, the acids, the strong bases, elements, oxides,
// then the compounds of known ions, then organic compounds.
struct SubstanceFacts {
    SubstanceKind kind = SubstanceKind::Unknown;
    Solubility solubility = Solubility::Unknown;   // of bases and salts; Soluble for acids
    bool gas = false;                              // at room conditions
    CompoundIons ions;                             // of acids, bases and salts, as written (HSO4⁻ whole)
    const AcidFacts* acid = nullptr;
};

SubstanceFacts DescribeSubstance(std::string_view formula);

// Whether the substance is an electrolyte whose ions the tables know.
bool IsElectrolyte(SubstanceKind kind);

}   // namespace korvel
