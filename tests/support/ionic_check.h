#pragma once

#include <string>

class CChemEquation;

namespace korvel {
struct IonicEquation;
}

// Checks an ionic equation written for a balanced equation as a teacher
// marks it: the same atoms and the same charge on both sides, no species
// left on both sides, and no term split that the tables call weak,
// insoluble or a gas (but the strong acids, which are gases only when dry).
// Empty when all hold, or when no ionic equation was written; otherwise what failed.
std::string CheckIonic(const CChemEquation& chem, const korvel::IonicEquation& ionic);
