#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The ions of the school syllabus as textbooks write them: the ions a
// charge typed without its caret may name ("Fe3+", "SO42-", "NH4+"), and
// the ions an ionic equation is written with.
namespace korvel {

struct KnownIon {
    std::string_view formula;   // as textbooks write it: "NH4", "CH3COO"
    std::int32_t charge;

    bool operator==(const KnownIon&) const = default;
};

// Whether `formula` with `charge` is one of the known ions.
bool IsKnownIon(std::string_view formula, std::int32_t charge);

// The whole table, in the order of the syllabus's lists.
std::span<const KnownIon> KnownIons();

// The ion in the tool's notation: "Fe^3+", "SO4^2-", "H^+".
std::string IonText(const KnownIon& ion);

}   // namespace korvel
