#pragma once

#include <string>

class CChemEquation;

namespace korvel {
struct CellEquations;
}

// Checks what the analysis says about a balanced equation against sums any
// teacher would check by hand: the states of every decided term add up to
// its charge; each change's electrons are its atoms times the step; where
// the transfer is decided, the electrons lost less those gained are the
// electrons the equation gives off, and in a full equation 转移电子数 is the
// electrons lost; and both pictures of the transfer lie within their own
// size. Empty when all hold; otherwise what failed.
std::string CheckAnalysis(const CChemEquation& chem);

// Checks the equations of a cell written (its overall m_error 0), read back
// by the independent reading: each electrode conserves atoms and charge
// with the coefficients it prints, has the electrons `cell.electrons` on
// its own side (given off at the oxidation's electrode, taken up at the
// other), and the overall equation passes CheckAnalysis and transfers that
// many electrons. Empty when all hold; otherwise what failed.
std::string CheckCell(const korvel::CellEquations& cell);
