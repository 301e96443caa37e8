#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The 电离方程式 of one substance as 必修第一册 第一章 writes it: a strong
// electrolyte with "=" in one step (NaHSO4 into Na⁺, H⁺ and SO4²⁻ in
// solution, Na⁺ and HSO4⁻ when molten), a weak one with "⇌", a polyprotic
// weak acid one step per proton, a weak base in one step.
struct Ionization {
    int error = 0;                    // 0 or kErrNoIonization
    std::string reason;               // why none is written; empty when one is
    std::vector<std::string> steps;   // "H2CO3⇌H^++HCO3^-", "HCO3^-⇌H^++CO3^2-"
};

// `formula` as typed, with "(熔融)" after it for the molten substance.
Ionization IonizationEquation(std::string_view formula);

}   // namespace korvel
