#pragma once

#include <string>
#include <vector>

#include "explain/skeletoncompletion.h"

// The lines 讲解 opens with when a cell is chosen: the two electrode
// equations and the overall one, charges raised, or the cell's refusal.
// `cellLine` is the cell list's line: 0 (不是电池, no lines), 1 原电池, 2 电解池.
// `typed` is the equation as typed; an electrolysis is written from its
// reactants alone. `overallName` labels the overall equation.
std::vector<std::string> CellLines(const std::string& typed, int cellLine, korvel::Medium medium,
                                   const std::string& overallName);
