#pragma once

#include <cstdint>
#include <string_view>

namespace korvel {

// What the oxidation-state rules and the masses need to know of an element.
struct ElementFacts {
    const char* symbol;
    std::int8_t group;   // 1 to 18; 0 for the lanthanides and actinides
    bool metal;
    std::int16_t electronegativity;   // Pauling, in hundredths; 0 where none is listed
    std::int8_t lowestState;          // the range of oxidation states textbooks meet
    std::int8_t highestState;
    std::int32_t massTenths;   // relative atomic mass as textbooks print it, in tenths; 0 where none
};

// The facts of an element by its symbol; nullptr for a symbol that names no element.
const ElementFacts* FindElement(std::string_view symbol);

}   // namespace korvel
